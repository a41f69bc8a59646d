#pragma once

#include "gridsvg.h"
#include "tabledocument.h"
#include "tablegenerator.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The settings a front end may set, each written once: its long option name, what it takes,
// its range and default (read from TableSettings{}, tablelimits.h and gridsvg.h) and its
// reader. The command line (--rows 3), its --help, and the web page's links (rows=3) all go
// through this table, so a name, a range or a message cannot differ between them.

enum class OutputEncoding { Utf8, Cp932 };

// Everything a front end may set: the generator's settings plus the output's encoding and the
// images' cell size.
struct TableRequest {
    TableSettings settings;
    OutputEncoding encoding = OutputEncoding::Utf8;
    int cellSize = kDefaultCellSize;
    double minContrast = 0; // the least text contrast a cell may have; 0: no check
    bool document = false;  // the HTML as a whole document of its style, not the table alone
    // The characters of the cell text given that CP932 lacks and that went in as "?", for the
    // front ends to say: the table is made in CP932 whatever its output's encoding.
    std::size_t textWithoutForm = 0;
};

// What kind of value an option takes, for a front end that says what it accepts in its own
// words (the web page's Japanese).
enum class ValueKind { Switch, WholeNumber, Length, Color, TextColor, Choice, Ratio, Text };

struct TableOption {
    std::string_view name;      // long option name: --name on the command line, name= in a link
    std::string_view valueName; // "N", "#RRGGBB", "W[%|px]", ...; empty for a switch (--header)
    std::string help;           // one line: what it sets (the window's control), range, default
    std::string accepted;       // what a value may be, as messages say it; empty for a switch
    ValueKind kind = ValueKind::Switch;
    std::string choices;     // a choice's names, separated by spaces; else empty
    std::string defaultText; // the value when not given; empty when nothing is written
    int min = 0, max = 0;    // a number's range; both 0 when the value is no number
    bool forHtml = true;     // changes the HTML
    bool forImages = false;  // changes the PNG and SVG images of the colour grid
    std::string_view unit;   // what a number counts: "px", "px %" (either), ":1"; else empty
    // Reads a value into request; "" when accepted, else the fault after "--name: ".
    std::string (*read)(const TableOption &option, std::string_view value,
                        TableRequest &request) = nullptr;

    // For a choice: the name of the value `request` holds, for the rules between settings.
    std::string_view (*current)(const TableRequest &request) = nullptr;

    bool isSwitch() const { return valueName.empty(); }
};

std::span<const TableOption> TableOptions();               // in --help order
const TableOption *FindTableOption(std::string_view name); // nullptr when unknown

// Applies one value (UTF-8 text; ignored for a switch, which it turns on) to `request`.
// Returns "" when accepted, else one line naming the option and what it accepts, e.g.
// "--rows: \"0\" is not a whole number from 1 to 30". On error `request` is left unchanged.
std::string ApplyTableOption(const TableOption &option, std::string_view value,
                             TableRequest &request);

// The generated CP932 html in the chosen encoding: as it is, or the same characters in UTF-8
// (what the window's copy button puts on the clipboard).
std::string EncodeTable(std::string_view cp932Html, OutputEncoding encoding);

// The HTML a front end puts out for `request`: the generated CP932 table, or the whole document
// around it when the request asks for one, in `encoding`; a document declares that encoding.
std::string OutputHtml(const TableRequest &request, std::string_view cp932Table,
                       OutputEncoding encoding);
inline std::string OutputHtml(const TableRequest &request, std::string_view cp932Table) {
    return OutputHtml(request, cp932Table, request.encoding);
}
