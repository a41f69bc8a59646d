#pragma once

// What must hold before the application object exists, and the one harmless Qt notice
// that it keeps from the terminal.
void PrepareProcess();

// Points Qt's own settings files at /dev/null, so that nothing (the colour dialog's
// custom colours above all) is read from or written to the user's configuration.
// Call right after the application object exists.
void PreventQtSettingsFiles();
