/*
 * Runs the command-line side of the program. RunHtmlCommand starts Qt Core, parses the arguments
 * after the program name into a request, and turns the request's action into bytes on standard
 * output. Every printed output goes through writeOut, so a failed write or flush ends with status
 * 1. A parse failure prints request.error on standard error and ends with status 2.
 */
#include "htmlcommand.h"

#include "commandlineoptions.h"
#include "gridimage.h"
#include "gridsvg.h"
#include "tablegenerator.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWriteFailed = 1;
constexpr int kUsageError = 2;

// Writes everything or reports why not; a full disk or a closed pipe must not pass for success.
int writeOut(const QByteArray &bytes) {
    // Cleared first, so that a failure that sets no errno is reported as "write error" rather than
    // with a stale cause.
    errno = 0;
    const size_t written =
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // fwrite may only fill the buffer, so a full disk or closed pipe can first show up at the
    // flush, which runs only after a complete write.
    if (written == static_cast<size_t>(bytes.size()) && std::fflush(stdout) == 0)
        return 0;
    const int cause = errno;
    std::fprintf(stderr, "marovel: cannot write to standard output: %s\n",
                 cause != 0 ? std::strerror(cause) : "write error");
    return kWriteFailed;
}

} // namespace

bool IsHtmlCommand(int argc, char *[]) {
    // Any argument at all, known or not, sends the run here instead of opening the window.
    return argc > 1;
}

int RunHtmlCommand(int argc, char *argv[]) {
    // Qt Core decodes the arguments from the locale; no GUI application, so no display.
    QCoreApplication app(argc, argv);
    const CommandLineRequest request = ParseCommandLine(QCoreApplication::arguments().mid(1));

    switch (request.action) {
    case CommandLineRequest::Action::PrintTable:
        return writeOut(EncodeTable(GenerateTable(request.settings).html, request.encoding));
    case CommandLineRequest::Action::PrintPng: {
        const QByteArray png = GridPng(GenerateTable(request.settings), request.cellSize);
        // An empty result counts as a failure: status 1, and nothing is written to standard
        // output.
        if (png.isEmpty()) {
            std::fputs("marovel: the PNG image could not be made\n", stderr);
            return kWriteFailed;
        }
        return writeOut(png);
    }
    case CommandLineRequest::Action::PrintSvg: {
        const AnsiString svg = GridSvg(GenerateTable(request.settings), request.cellSize);
        return writeOut(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    }
    case CommandLineRequest::Action::ShowHelp:
        return writeOut(CommandLineHelp().toLocal8Bit());
    case CommandLineRequest::Action::ShowVersion:
        return writeOut(QByteArrayLiteral("marovel " MAROVEL_VERSION "\n"));
    // Fail leaves the switch to reach the error report below.
    case CommandLineRequest::Action::Fail:
        break;
    }
    std::fputs(QStringLiteral("marovel: %1\n").arg(request.error).toLocal8Bit().constData(),
               stderr);
    return kUsageError;
}
