#pragma once

#include "tableoptions.h"

#include <string>
#include <string_view>
#include <vector>

// The command lines `marovel --html|--png|--svg [options]`, `--help` and `--version`: how the
// arguments are told from a window start, read through the options table, and checked.
// Standard library only; nothing is printed here.

struct CommandLineRequest {
    enum class Action { PrintTable, PrintPng, PrintSvg, ShowHelp, ShowVersion, Fail };
    Action action = Action::Fail;
    TableRequest table; // for PrintTable and the images
    std::string error;  // for Fail: one line naming the option and what it accepts
    // Said, not refused: "--top-left: oklch(70% 0.4 150) is outside sRGB; written as #00B86C"
    // for each colour brought into sRGB.
    std::vector<std::string> notes;
};

// Whether the arguments after the program's name ask for a command rather than the window:
// they hold an action (--html, --png, --svg, --help, --version, -h, -v, with one dash or two)
// or a table option written with two dashes (--rows). Anything else, such as Qt's own
// -session ID, -display :1 or -style fusion, is left to the window's QApplication.
bool IsCommandLine(const std::vector<std::string_view> &arguments);

// Reads the arguments (UTF-8) that follow the program's name.
CommandLineRequest ParseCommandLine(const std::vector<std::string_view> &arguments);
