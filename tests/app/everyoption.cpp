/*
 * Holds one fixture in two forms that must agree, in matching order: the argument list a user
 * would type, and the TableSettings those arguments should parse to.
 */
#include "everyoption.h"

QStringList everyOption() {
    return {"--rows",
            "3",
            "--cols",
            "7",
            "--top-left",
            "#12AB34",
            "--top-right",
            "#000000",
            "--bottom-left",
            "#ffffff",
            "--bottom-right",
            "#3b0000",
            "--text",
            "A&amp;&lt;",
            "--header",
            "--border",
            "0",
            "--width",
            "80%",
            "--height",
            "200px",
            "--spacing",
            "2",
            "--padding",
            "99"};
}

// The strings are built, not assigned from literals: GCC 12 warns wrongly (-Wrestrict) on a
// short literal assigned to a std::string.
TableSettings everySetting() {
    TableSettings all;
    all.rows = 3;
    all.cols = 7;
    all.topLeft = RGBToColor(0x12, 0xAB, 0x34);
    all.topRight = RGBToColor(0x00, 0x00, 0x00);
    all.bottomLeft = RGBToColor(0xFF, 0xFF, 0xFF);
    all.bottomRight = RGBToColor(0x3B, 0x00, 0x00);
    all.cellText = std::string("A&amp;&lt;");
    // The --header switch, given with no value, turns this on.
    all.UseHeaderCells = true;
    all.border = std::string("0");
    // The option's "80%" is held as the number without its sign, and the unit goes to widthUnit;
    // "200px" below is split the same way.
    all.width = std::string("80");
    all.widthUnit = SizeUnit::Percent;
    all.height = std::string("200");
    all.heightUnit = SizeUnit::Pixels;
    all.spacing = std::string("2");
    all.padding = std::string("99");
    return all;
}
