#pragma once

#include <string>

// The text of `marovel --help`, ending in a line break. Its option lines come from the options
// table and the actions, and its exit statuses from kExitStatuses, so none can be left out.
std::string CommandLineHelp();
