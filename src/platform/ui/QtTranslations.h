#pragma once

// Qt's own texts (Yes/No/Cancel of message boxes, the file and print dialogs) in the interface
// language: German loads Qt's German translation, English leaves Qt's own English. Called at
// start-up and on every language switch. False when the translation is not installed (Debian
// package qt6-translations-l10n); Qt then stays English.
bool InstallQtTranslations(int sprache);
