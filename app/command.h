#pragma once

// `marovel` with a command in its arguments (see IsCommandLine) prints the table's HTML
// (--html) or an image of its colours (--png, --svg), the help or the version and ends, with
// no display and no connection to one. Any other argument list opens the window.

bool IsCommand(int argc, char *argv[]);

// Returns the exit status: 0 done, 1 the output could not be written, 2 a bad option or value.
int RunCommand(int argc, char *argv[]);
