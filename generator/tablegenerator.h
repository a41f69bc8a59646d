#pragma once

#include "ansistring.h"
#include "oklch.h"
#include "tablelimits.h"
#include "tcolor.h"

#include <string_view>
#include <vector>

// The unit of the table's width or height: the window's unit box (haba_tani, takasa_tani)
// and the command line's "%" or "px". Pixels are written as the bare number.
enum class SizeUnit { Percent, Pixels };

// How the table is written. Classic is the original program's text; email keeps every classic
// attribute and repeats each cell's colour as CSS, for mail readers that honour only one of
// the two; html5 uses no obsolete attribute, only inline CSS.
enum class OutputStyle { Classic, Email, Html5 };

// How the cell colours are mixed from the corners: the original exact colour runs,
// bilinearly in OKLab, or in OKLCH with the hue going the chosen way.
enum class Interpolation { Rgb, Oklab, Oklch };

// The cell text's colour: none written, black or white by contrast per cell, or one colour.
enum class TextColorMode { None, Auto, Fixed };

// Everything the generator reads, as plain values.
struct TableSettings {
    TColor topLeft = clYellow, topRight = clFuchsia, bottomLeft = clBlue,
           bottomRight = clAqua;             // sc, tc1, tc2, ec
    int rows = 5, cols = 5;                  // tate_b and yoko_b values
    AnsiString border = "1";                 // keisen text
    AnsiString width, height;                // haba, takasa
    SizeUnit widthUnit = SizeUnit::Percent;  // haba_tani
    SizeUnit heightUnit = SizeUnit::Percent; // takasa_tani
    AnsiString spacing, padding;             // k_haba, yohaku
    AnsiString cellText = "\x81\x99";        // kari, "☆"
    bool UseHeaderCells = false;             // TH instead of TD
    OutputStyle style = OutputStyle::Classic;
    Interpolation interpolation = Interpolation::Rgb;
    HueDirection hue = HueDirection::Shorter; // for Interpolation::Oklch
    TextColorMode textColorMode = TextColorMode::None;
    TColor textColor = clBlack; // for TextColorMode::Fixed
};

struct GeneratedTable {
    AnsiString html;                // the whole text, CP932
    int rows = 0, cols = 0;         // the cell grid emitted; 0 x 0 when a count is 0 or below
    std::vector<TColor> cellColors; // rows * cols, row by row

    TColor cellColor(int row, int col) const { // 0-based
        return cellColors[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                          static_cast<std::size_t>(col)];
    }
};

GeneratedTable GenerateTable(const TableSettings &settings);

// Same, reusing out's buffers so repeated calls allocate nothing once they are large enough.
void GenerateTable(const TableSettings &settings, GeneratedTable &out);
