#include "command.h"

#include "commandline.h"
#include "commandlinehelp.h"
#include "contrastcheck.h"
#include "exitstatus.h"
#include "gridimage.h"
#include "gridsvg.h"
#include "optionvalues.h"
#include "tabledocument.h"
#include "tablegenerator.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDone = ExitCode(ExitStatus::Done);
constexpr int kWriteFailed = ExitCode(ExitStatus::WriteFailed);
constexpr int kUsageError = ExitCode(ExitStatus::BadCommand);
constexpr int kTooLowContrast = ExitCode(ExitStatus::TooLowContrast);

// Qt Core 6 reads arguments as UTF-8 on every Unix locale; so does the options table.
std::vector<std::string_view> argumentsOf(int argc, char *argv[]) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

// Writes everything or reports why not; a full disk or a closed pipe must not pass for success.
int writeOut(std::string_view bytes) {
    errno = 0;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (written == bytes.size() && std::fflush(stdout) == 0)
        return kDone;
    const int cause = errno;
    std::fprintf(stderr, "marovel: cannot write to standard output: %s\n",
                 cause != 0 ? std::strerror(cause) : "write error");
    return kWriteFailed;
}

// "lowest text contrast 3.21:1 in row 2, column 5 (#000000 on #3B0EEA), below 4.5:1".
std::string contrastFault(const LowestContrast &lowest, double least) {
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "%g", least);
    return "lowest text contrast " + ContrastRatioText(lowest.ratio) + ":1 in row " +
           std::to_string(lowest.row + 1) + ", column " + std::to_string(lowest.col + 1) + " (" +
           HexColorText(lowest.text) + " on " + HexColorText(lowest.cell) + "), below " + wanted +
           ":1";
}

} // namespace

bool IsCommand(int argc, char *argv[]) {
    return IsCommandLine(argumentsOf(argc, argv));
}

int RunCommand(int argc, char *argv[]) {
    const CommandLineRequest request = ParseCommandLine(argumentsOf(argc, argv));
    if (request.action == CommandLineRequest::Action::Fail) {
        std::fprintf(stderr, "marovel: %s\n", request.error.c_str());
        return kUsageError;
    }
    // Checked before anything opens a file: a closed descriptor 1 would be handed to the next
    // one opened (Qt's own), and the table would be written there, or fail with a puzzling
    // "Invalid argument".
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        std::fputs("marovel: standard output is closed\n", stderr);
        return kWriteFailed;
    }

    for (const std::string &note : request.notes)
        std::fputs(("marovel: " + note + "\n").c_str(), stderr);

    const TableRequest &table = request.table;
    switch (request.action) {
    case CommandLineRequest::Action::PrintTable: {
        const GeneratedTable generated = GenerateTable(table.settings);
        const std::string html = OutputHtml(table, generated.html);
        if (const int status = writeOut(html); status != kDone)
            return status;
        // Said, not refused: the table is whole, and a person may mean to send it elsewhere.
        if (GmailClips(table.settings.style, html.size()))
            std::fputs(("marovel: " + GmailClipNote(html.size()) + "\n").c_str(), stderr);
        // Said, not refused: the table is made in CP932 on purpose, as the window makes it.
        if (table.textWithoutForm > 0)
            std::fputs(
                ("marovel: --text: " + TextWithoutFormNote(table.textWithoutForm) + "\n").c_str(),
                stderr);
        // The table is still printed: the line and the status are for a build or a mail
        // pipeline that must refuse an unreadable table.
        if (table.minContrast > 0) {
            const LowestContrast lowest = FindLowestContrast(table.settings, generated);
            if (lowest.ratio < table.minContrast) {
                std::fputs(("marovel: " + contrastFault(lowest, table.minContrast) + "\n").c_str(),
                           stderr);
                return kTooLowContrast;
            }
        }
        return kDone;
    }
    case CommandLineRequest::Action::PrintPng: {
        const QByteArray png = GridPng(GenerateTable(table.settings), table.cellSize);
        if (png.isEmpty()) {
            std::fputs("marovel: the PNG image could not be made\n", stderr);
            return kWriteFailed;
        }
        return writeOut(std::string_view(png.constData(), static_cast<size_t>(png.size())));
    }
    case CommandLineRequest::Action::PrintSvg:
        return writeOut(GridSvg(GenerateTable(table.settings), table.cellSize));
    case CommandLineRequest::Action::ShowHelp:
        return writeOut(CommandLineHelp());
    case CommandLineRequest::Action::ShowVersion:
        return writeOut("marovel " MAROVEL_VERSION "\n");
    case CommandLineRequest::Action::Fail:
        break;
    }
    return kUsageError;
}
