#pragma once

// `marovel` followed by any argument is a command, not the window: it prints the table's
// HTML (--html) or an image of its colours (--png, --svg), the help or the version and ends, with
// Qt Core alone, so it needs no display and never connects to one.

bool IsHtmlCommand(int argc, char *argv[]);

// Returns the exit status: 0 done, 1 the output could not be written, 2 a bad option or value.
int RunHtmlCommand(int argc, char *argv[]);
