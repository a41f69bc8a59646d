#pragma once

#include <string_view>

// What a command does besides the table's settings: --html, --png, --svg, --help, --version.
// The command line reads them from here, and --help and the manual page list them from here.

enum class CommandAction { Html, Png, Svg, Help, Version };

struct CommandActionName {
    std::string_view name, shortName, help; // help: one line, lower case, no full stop
    CommandAction action;
};

// In the order --help and the manual page list them; the table's options follow --svg.
inline constexpr CommandActionName kCommandActions[] = {
    {"html", "", "print the table's HTML on standard output", CommandAction::Html},
    {"png", "", "print a PNG image of the colour grid instead", CommandAction::Png},
    {"svg", "", "print an SVG image of the colour grid instead", CommandAction::Svg},
    {"help", "h", "print a summary of the options", CommandAction::Help},
    {"version", "v", "print the version", CommandAction::Version},
};
