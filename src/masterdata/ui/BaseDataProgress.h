#pragma once

// Runs the base-data step for the current client with the progress window on screen while it
// loads.
void RunBaseDataStepShowingProgress();
