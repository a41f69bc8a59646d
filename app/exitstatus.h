#pragma once

#include <string_view>

// The exit statuses of a command (marovel --html and the others), each with what it means.
// The command returns them by name, and --help and the manual page list them from this table:
// a status cannot be returned without being listed in both.

enum class ExitStatus { Done, WriteFailed, BadCommand, TooLowContrast };

struct ExitStatusEntry {
    ExitStatus status;
    int code;
    std::string_view meaning; // one sentence, lower case, no full stop
};

inline constexpr ExitStatusEntry kExitStatuses[] = {
    {ExitStatus::Done, 0, "the table, image, help or version was printed"},
    {ExitStatus::WriteFailed, 1,
     "the output could not be written (a full disk, or standard output closed); a line on "
     "standard error says why"},
    {ExitStatus::BadCommand, 2,
     "an unknown option, a missing value, a value outside what the option accepts, or an "
     "option that does not change the chosen output: one line on standard error names the "
     "option and what it accepts, and nothing is printed on standard output"},
    {ExitStatus::TooLowContrast, 3,
     "the table was printed, but a cell's text contrast is below --min-contrast; a line on "
     "standard error names the worst cell"},
};

// consteval: a status left out of the table stops the build where it is returned.
consteval int ExitCode(ExitStatus status) {
    for (const ExitStatusEntry &entry : kExitStatuses)
        if (entry.status == status)
            return entry.code;
    throw "exit status missing from kExitStatuses";
}
