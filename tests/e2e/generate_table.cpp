// Prints the table the generator builds for the settings given as key=value
// arguments (colours as RRGGBB, texts as CP932 bytes), for the end-to-end test.
// With MAROVEL_PRINT_COLORS set it also lists "row col red green blue" on stderr.
#include "tablegenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads the text as hexadecimal and keeps the low 24 bits as red, green and blue. Text that is not
// hexadecimal gives 0, which is black.
TColor color(const std::string &rrggbb) {
    const unsigned long v = std::strtoul(rrggbb.c_str(), nullptr, 16);
    return RGBToColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

} // namespace

// Starts from the defaults of a TableSettings, and each argument overrides one field. A malformed
// argument or an unknown key stops the program with status 2 before anything is printed.
int main(int argc, char *argv[]) {
    TableSettings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "usage: %s key=value...\n", argv[0]);
            return 2;
        }
        // The text splits at the first '=', so a value may itself contain '='.
        const std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
        // Numbers go through atoi, so a value that is not a number becomes 0.
        if (key == "rows")
            s.rows = std::atoi(value.c_str());
        else if (key == "cols")
            s.cols = std::atoi(value.c_str());
        else if (key == "topLeft")
            s.topLeft = color(value);
        else if (key == "topRight")
            s.topRight = color(value);
        else if (key == "bottomLeft")
            s.bottomLeft = color(value);
        else if (key == "bottomRight")
            s.bottomRight = color(value);
        else if (key == "border")
            s.border = value;
        else if (key == "width")
            s.width = value;
        else if (key == "widthUnit")
            s.widthUnit = value == "\x81\x93" ? SizeUnit::Percent : SizeUnit::Pixels;
        else if (key == "height")
            s.height = value;
        else if (key == "heightUnit")
            s.heightUnit = value == "\x81\x93" ? SizeUnit::Percent : SizeUnit::Pixels;
        else if (key == "spacing")
            s.spacing = value;
        else if (key == "padding")
            s.padding = value;
        else if (key == "cellText")
            s.cellText = value;
        else if (key == "header")
            s.UseHeaderCells = value == "1";
        else {
            // The widthUnit and heightUnit settings become Percent only for the CP932 bytes of the
            // full-width percent sign, and header is on only for "1". Any other value quietly
            // gives Pixels or off, unlike an unknown key.
            std::fprintf(stderr, "unknown setting %s\n", key.c_str());
            return 2;
        }
    }
    const GeneratedTable table = GenerateTable(s);
    // The HTML bytes go to stdout unchanged, with no newline added.
    std::fwrite(table.html.data(), 1, table.html.size(), stdout);
    if (std::getenv("MAROVEL_PRINT_COLORS") != nullptr) {
        // The loops use the generated table's rows and cols, not the requested ones. Each line is
        // "row col red green blue", the form check_screenshot reads on its input.
        for (int r = 0; r < table.rows; ++r)
            for (int c = 0; c < table.cols; ++c) {
                const TColor cell = table.cellColor(r, c);
                std::fprintf(stderr, "%d %d %u %u %u\n", r, c, RedOf(cell), GreenOf(cell),
                             BlueOf(cell));
            }
    }
    return 0;
}
