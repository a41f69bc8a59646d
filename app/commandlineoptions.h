#pragma once

#include "gridsvg.h"
#include "tablegenerator.h"

#include <QString>
#include <QStringList>

// The command lines `marovel --html|--png|--svg [options]`: their options, their checks and how
// they map onto the generator's settings. The window's own mapping from its controls is
// TForm1::tableSettings; the two must give the same settings for the same choices.

enum class OutputEncoding { Utf8, Cp932 };

struct CommandLineRequest {
    enum class Action { PrintTable, PrintPng, PrintSvg, ShowHelp, ShowVersion, Fail };
    Action action = Action::Fail;
    TableSettings settings;                         // for PrintTable and the images
    OutputEncoding encoding = OutputEncoding::Utf8; // for PrintTable
    int cellSize = kDefaultCellSize;                // for the images: pixels per cell
    QString error; // for Fail: one line naming the option and what it accepts
};

// Reads the arguments that follow the program's name. Nothing is printed here.
CommandLineRequest ParseCommandLine(const QStringList &arguments);

// The text of `marovel --help`, ending in a line break.
QString CommandLineHelp();

// The table's text in the chosen encoding: CP932 as the generator makes it, or the same
// characters in UTF-8 (what the window's copy button puts on the clipboard).
QByteArray EncodeTable(const AnsiString &html, OutputEncoding encoding);
