#pragma once

// How this workstation shows the program, kept in the settings store's "Settings" section.

// Whether the main window shows the start page with the current client's figures, or only
// the plain background. Default on.
bool ShowStartPage();
void SetShowStartPage(bool show);
