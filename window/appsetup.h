#pragma once

// Everything the program sets on the application object before its window
// exists: names, icon, style, the Japanese font and Qt's Japanese texts, and no
// settings files. Called by main() and by the window's tests alike.
void SetUpApplication();

// What must hold before the application object exists, and the one harmless Qt notice
// that it keeps from the terminal.
void PrepareProcess();

// Points Qt's own settings files at /dev/null, so that nothing (the colour dialog's
// custom colours above all) is read from or written to the user's configuration.
// Call right after the application object exists.
void PreventQtSettingsFiles();
