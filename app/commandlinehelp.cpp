/*
 * Builds the whole --help text as one string and prints nothing. A fixed usage block comes first,
 * then one aligned line per entry of kCommandActions, with every table option listed right after
 * the --svg line. Fixed notes follow, then a wrapped sentence naming which options each output
 * takes, and finally one entry per exit status from kExitStatuses. optionLine lines up the option
 * column, wrapped breaks generated sentences at spaces, and optionList turns a filter over
 * TableOptions() into an English list.
 */
#include "commandlinehelp.h"

#include "commandactions.h"
#include "exitstatus.h"
#include "tableoptions.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Only text that goes through wrapped is measured against this; the fixed literals are broken by
// hand to stay within it.
constexpr std::size_t kColumns = 80; // a terminal's width; the help never runs past it

std::string dashed(std::string_view name) {
    std::string text = "--"; // appended, not added: GCC 12 warns wrongly on "--" + string
    text += name;
    return text;
}

// "  --rows N               rows, 1 to 30 (縦 tate_b); default 5"
std::string optionLine(std::string left, std::string_view help) {
    // Pads the left part to 22 characters so every help text starts 25 characters in. A longer
    // left part is kept whole and pushes its help text right rather than being cut; "--rows N" (8
    // characters) gets 14 spaces.
    left.resize(std::max<std::size_t>(left.size(), 22), ' ');
    return "  " + left + " " + std::string(help) + "\n";
}

// The words of `text` in lines of at most kColumns, every line after the first indented by
// `indent` spaces; the first line starts after `first`. Only ASCII is wrapped here.
std::string wrapped(std::string first, std::string_view text, std::size_t indent) {
    std::string out;
    std::string line = std::move(first);
    bool lineHasWord = false;
    while (!text.empty()) {
        // Words are split at single spaces, so two spaces in a row give an empty word that is
        // kept. The last word has no space after it: npos makes substr take the rest and leaves
        // text empty, which ends the loop.
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        // A line is flushed only once it holds a word, so a word longer than kColumns sits alone
        // on its own line instead of looping. The first line's length includes the `first` prefix.
        // At 75 characters, adding "--svg;" gives 75 + 1 + 6 = 82 > 80, so that word starts the
        // next, indented line.
        if (lineHasWord && line.size() + 1 + word.size() > kColumns) {
            out += line + "\n";
            line.assign(indent, ' ');
            lineHasWord = false;
        }
        if (lineHasWord)
            line += ' ';
        line += word;
        lineHasWord = true;
    }
    // Empty text still gives `first` followed by a line break.
    return out + line + "\n";
}

// "--rows, --cols and --hue": the options that pass `test`, as a sentence names them.
template <typename Test> std::string optionList(Test test) {
    std::vector<std::string> names;
    for (const TableOption &o : TableOptions())
        if (test(o))
            names.push_back(dashed(o.name));
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

} // namespace

std::string CommandLineHelp() {
    std::string help =
        "Usage: marovel [Qt options]      open the window\n"
        "       marovel --html [options]   print the table's HTML on standard output\n"
        "       marovel --png [options]    print an image of the colour grid (PNG)\n"
        "       marovel --svg [options]    the same image as SVG\n"
        "\n"
        "--html prints exactly the text that the window's copy button (ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ)\n"
        "puts on the clipboard for the same settings: CR LF line breaks, no line break\n"
        "after the closing table tag. --png and --svg draw one flat square per cell, in\n"
        "that cell's colour, with no border and no text. Needs no display.\n"
        "\n"
        "Options, with the window's control in brackets:\n";
    for (const CommandActionName &a : kCommandActions) {
        std::string left;
        if (!a.shortName.empty())
            (left += '-').append(a.shortName).append(", ");
        help += optionLine(left + dashed(a.name), a.help);
        // The table options are placed after the --svg line, whatever comes before or after it in
        // kCommandActions. A switch has no value name, so no space is put before it.
        if (a.action == CommandAction::Svg)
            for (const TableOption &o : TableOptions())
                help += optionLine(
                    dashed(o.name) + (o.isSwitch() ? "" : " ") + std::string(o.valueName), o.help);
    }
    help += "\n"
            "The cell text is HTML and goes into every cell as it is: &nbsp; or <b>...</b>\n"
            "are meant. Write < as &lt; and & as &amp; to show them. It is one line: a line\n"
            "break or another control character is refused. Characters that CP932 lacks\n"
            "become ?, as in the window, and a line on standard error counts them.\n"
            "\n"
            "Width and height are pixels (80 or 80px) or percent (80%). Width, height,\n"
            "spacing and padding are left out of the table unless given.\n"
            "\n"
            "Styles: classic is the original <TD bgcolor=...> table; email keeps it and adds\n"
            "style=\"background-color:...\" to each cell, for mail readers that honour only\n"
            "one of the two; html5 has no obsolete attribute, only inline CSS. The window\n"
            "offers the style, the interpolation and the text colour in the context menu of\n"
            "its output box (出力形式, 補間, 文字色).\n"
            "\n";
    // Which options each output takes is the table's to say: a list typed here fell behind.
    help += wrapped({},
                    "An option that does not change the chosen output is refused: --png and "
                    "--svg take only " +
                        optionList([](const TableOption &o) { return o.forImages; }) +
                        "; --html takes every option but " +
                        optionList([](const TableOption &o) { return !o.forHtml; }) + ".",
                    0);
    help += "\n"
            "The window takes Qt's own options, written with one dash: -style fusion,\n"
            "-reverse, -platform offscreen, -display :1, -session ID and the like.\n"
            "\n"
            "Exit status:\n";
    for (const ExitStatusEntry &e : kExitStatuses)
        help += wrapped("  " + std::to_string(e.code) + "  ", e.meaning, 5);
    return help;
}
