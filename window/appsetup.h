#pragma once

#include <QString>

// Everything the program sets on the application object before its window
// exists: names, icon, style, the Japanese font, the texts in the desktop's
// language, and no settings files. Called by main() and by the window's tests alike.
void SetUpApplication();

// Installs the texts of a language chosen by ChooseLanguage: Qt's own catalogue of it,
// and unless it is Japanese, the window's English catalogue with the language's own on top.
void InstallTranslations(const QString &language);

// What must hold before the application object exists, and the one harmless Qt notice
// that it keeps from the terminal.
void PrepareProcess();

// Points Qt's own settings files at /dev/null, so that nothing (the colour dialog's
// custom colours above all) is read from or written to the user's configuration.
// Call right after the application object exists.
void PreventQtSettingsFiles();
