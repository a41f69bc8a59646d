// makemanpage <template> <page>: the manual page, its option and exit status entries written
// from the tables that --help reads, so the page cannot fall behind the program. The template
// is roff with directives in comment lines, so that it reads as a manual page itself:
//
//   .\" @OPTIONS        the entries of the actions and options replace everything up to @END;
//   .\" @ABOUT name     in there, the lines that follow, up to the next directive, are the
//                       hand-written text added under that option's or action's entry
//   .\" @END
//   .\" @OUTPUTS        which options --png and --svg take, and which --html does not
//   .\" @EXIT STATUS    one entry per exit status
#include "commandactions.h"
#include "exitstatus.h"
#include "tableoptions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kDirective = ".\\\" @";

// Text for roff: every hyphen as \- (a minus, which man pages use for options), a backslash as
// \e, and an option such as --min-contrast in bold.
std::string roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '(';
        if (wordStart && text.substr(i).starts_with("--")) {
            std::size_t end = i + 2;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-'))
                ++end;
            // \% keeps groff from breaking the name at a hyphen.
            out += "\\%\\fB\\-\\-" + roff(text.substr(i + 2, end - i - 2)) + "\\fR";
            i = end - 1;
        } else if (text[i] == '-') {
            out += "\\-";
        } else if (text[i] == '\\') {
            out += "\\e";
        } else {
            out += text[i];
        }
    }
    // A line starting with a dot or an apostrophe would be read as a request.
    if (out.starts_with('.') || out.starts_with('\''))
        out.insert(0, "\\&");
    return out;
}

// "rows, 1 to 30" becomes the sentence "Rows, 1 to 30."; a line that starts with a value
// ("rgb, oklab or oklch") keeps that value as it is typed.
std::string sentence(std::string_view text, std::string_view values = {}) {
    std::string out = roff(text);
    const std::string_view first = text.substr(0, text.find_first_of(" ,:;"));
    bool isValue = false;
    for (std::size_t at = 0; at < values.size();) {
        const std::size_t end = std::min(values.find(' ', at), values.size());
        isValue = isValue || values.substr(at, end - at) == first;
        at = end + 1;
    }
    if (!isValue && !out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out + ".\n";
}

std::string dashed(std::string_view name) {
    return "\\-\\-" + roff(name);
}

struct Entry {
    std::string name; // the long name, which @ABOUT gives
    std::string text; // .TP, the option in bold, its one line
};

// In --help's order: the actions, with the table's options after --svg.
std::vector<Entry> entries() {
    std::vector<Entry> list;
    for (const CommandActionName &a : kCommandActions) {
        const std::string head = a.shortName.empty()
                                     ? ".B " + dashed(a.name)
                                     : ".BR \\-" + roff(a.shortName) + " \", \" " + dashed(a.name);
        list.push_back({std::string(a.name), ".TP\n" + head + "\n" + sentence(a.help)});
        if (a.action != CommandAction::Svg)
            continue;
        for (const TableOption &o : TableOptions()) {
            const std::string head =
                o.isSwitch() ? ".B " + dashed(o.name)
                             : ".BI " + dashed(o.name) + " \" " + roff(o.valueName) + "\"";
            list.push_back(
                {std::string(o.name), ".TP\n" + head + "\n" + sentence(o.help, o.choices)});
        }
    }
    return list;
}

// ".BR \-\-rows ,\n.BR \-\-cols \" and\"\n.BR \-\-hue ;\n": the options that pass `test`.
std::string optionList(const std::function<bool(const TableOption &)> &test,
                       std::string_view after) {
    std::vector<std::string_view> names;
    for (const TableOption &o : TableOptions())
        if (test(o))
            names.push_back(o.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view joint = i + 1 == names.size()   ? after
                                       : i + 2 == names.size() ? "\" and\""
                                                               : ",";
        text += ".BR " + dashed(names[i]) + " " + std::string(joint) + "\n";
    }
    return text;
}

std::string outputs() {
    return ".BR \\-\\-png \" and \" \\-\\-svg\ntake only\n" +
           optionList([](const TableOption &o) { return o.forImages; }, ";") +
           ".B \\-\\-html\ntakes every option but\n" +
           optionList([](const TableOption &o) { return !o.forHtml; }, ".");
}

std::string exitStatuses() {
    std::string text;
    for (const ExitStatusEntry &e : kExitStatuses)
        text += ".TP\n.B " + std::to_string(e.code) + "\n" + sentence(e.meaning);
    return text;
}

int fault(const std::string &where, const std::string &what) {
    std::cerr << "makemanpage: " << where << ": " << what << "\n";
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 3)
        return fault("usage", "makemanpage <template> <page>");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        return fault(argv[1], "cannot read it");

    std::string page = ".\\\" Made by makemanpage from packaging/marovel.1.in: edit that one.\n";
    std::map<std::string, std::string> about; // an entry's name -> its hand-written lines
    std::string *into = nullptr;              // the note being read, inside @OPTIONS
    bool inOptions = false, sawOptions = false, sawOutputs = false, sawStatuses = false;
    std::size_t optionsAt = 0; // where the entries go in `page`
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        if (!line.starts_with(kDirective)) {
            if (into != nullptr)
                *into += line + "\n";
            else if (inOptions && !line.starts_with(".\\\""))
                return fault(where, "text in @OPTIONS before any @ABOUT");
            else if (!inOptions)
                page += line + "\n";
            continue;
        }
        const std::string_view directive = std::string_view(line).substr(kDirective.size());
        if (directive == "OPTIONS" && !sawOptions && !inOptions) {
            inOptions = sawOptions = true;
            optionsAt = page.size();
        } else if (directive.starts_with("ABOUT ") && inOptions) {
            const std::string name(directive.substr(6));
            if (about.contains(name))
                return fault(where, "a second @ABOUT " + name);
            into = &about[name];
        } else if (directive == "END" && inOptions) {
            inOptions = false;
            into = nullptr;
        } else if (directive == "OUTPUTS" && !inOptions) {
            page += outputs();
            sawOutputs = true;
        } else if (directive == "EXIT STATUS" && !inOptions) {
            page += exitStatuses();
            sawStatuses = true;
        } else {
            return fault(where, "unknown or misplaced directive @" + std::string(directive));
        }
    }
    if (!sawOptions || inOptions || !sawOutputs || !sawStatuses)
        return fault(argv[1], "it needs @OPTIONS ... @END, @OUTPUTS and @EXIT STATUS");

    std::string options;
    for (const Entry &entry : entries()) {
        options += entry.text;
        if (const auto note = about.find(entry.name); note != about.end()) {
            options += note->second;
            about.erase(note);
        }
    }
    // Text about an option the program no longer has is out of date.
    if (!about.empty())
        return fault(argv[1], "@ABOUT " + about.begin()->first + ": no such option or action");
    page.insert(optionsAt, options);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::remove(argv[2]);
        return fault(argv[2], "cannot write it");
    }
    return 0;
}
