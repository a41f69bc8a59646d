#include "commandline.h"

#include "commandactions.h"
#include "optionvalues.h"
#include "settingsreading.h"

#include <optional>
#include <utility>

namespace {

// The actions are listed once, for the help and the manual page too.
using Action = CommandAction;
using ActionName = CommandActionName;
constexpr const auto &kActions = kCommandActions;

const ActionName *findAction(std::string_view name) {
    for (const ActionName &a : kActions)
        if (name == a.name || (!a.shortName.empty() && name == a.shortName))
            return &a;
    return nullptr;
}

// One argument read as an option: "--rows=3" is dashes 2, name "rows", value "3".
struct Word {
    int dashes = 0; // 0: not an option
    std::string_view name;
    std::optional<std::string_view> value; // written after "="
};

Word readWord(std::string_view arg) {
    Word w;
    if (arg.size() < 2 || arg[0] != '-')
        return w; // "-" alone is no option either
    w.dashes = arg[1] == '-' ? 2 : 1;
    std::string_view body = arg.substr(static_cast<std::size_t>(w.dashes));
    if (const std::size_t equals = body.find('='); equals != std::string_view::npos) {
        w.value = body.substr(equals + 1);
        body = body.substr(0, equals);
    }
    w.name = body;
    return w;
}

std::string dashed(std::string_view name) {
    std::string text = "--"; // appended, not added: GCC 12 warns wrongly on "--" + string
    text += name;
    return text;
}

// Which outputs an option changes, for the message that refuses it.
std::string_view outputsOf(const TableOption &option) {
    if (option.forHtml && option.forImages)
        return "--html, --png and --svg";
    return option.forHtml ? "--html" : "--png and --svg";
}

} // namespace

bool IsCommandLine(const std::vector<std::string_view> &arguments) {
    for (const std::string_view arg : arguments) {
        if (arg == "--")
            break;
        const Word w = readWord(arg);
        if (w.dashes == 0)
            continue;
        if (findAction(w.name) != nullptr || (w.dashes == 2 && FindTableOption(w.name)))
            return true;
    }
    return false;
}

CommandLineRequest ParseCommandLine(const std::vector<std::string_view> &arguments) {
    CommandLineRequest request;
    const auto fail = [&request](std::string error) {
        request.error = std::move(error);
        return request;
    };

    // First the words: every name known, every value present. A value option takes the next
    // argument whatever it looks like; "--" ends the options.
    bool actions[5] = {};
    std::vector<std::pair<const TableOption *, std::string_view>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--") {
            if (i + 1 < arguments.size())
                return fail("unexpected argument " + Quoted(arguments[i + 1]) +
                            ": settings are given as options, see marovel --help");
            break;
        }
        const Word w = readWord(arg);
        if (w.dashes == 0)
            return fail("unexpected argument " + Quoted(arg) +
                        ": settings are given as options, see marovel --help");
        if (const ActionName *action = findAction(w.name)) {
            if (w.value)
                return fail(dashed(action->name) + " takes no value");
            actions[static_cast<int>(action->action)] = true;
            continue;
        }
        const TableOption *option = FindTableOption(w.name);
        if (option == nullptr)
            return fail("unknown option " + Quoted(arg.substr(0, arg.find('='))) +
                        ": see marovel --help for the options");
        if (option->isSwitch()) {
            if (w.value)
                return fail(dashed(option->name) + " takes no value");
            given.emplace_back(option, std::string_view());
        } else if (w.value) {
            given.emplace_back(option, *w.value);
        } else if (i + 1 < arguments.size()) {
            given.emplace_back(option, arguments[++i]);
        } else {
            return fail(dashed(option->name) + " needs a value: give " + option->accepted);
        }
    }

    if (actions[static_cast<int>(Action::Help)]) {
        request.action = CommandLineRequest::Action::ShowHelp;
        return request;
    }
    if (actions[static_cast<int>(Action::Version)]) {
        request.action = CommandLineRequest::Action::ShowVersion;
        return request;
    }

    // Then the values, by the rules every front end reads settings by (the last of an option
    // counts); the first refusal is the command's fault.
    std::vector<GivenSetting> settings;
    for (const auto &[option, value] : given)
        settings.push_back({option, std::string(value)});
    SettingsReading reading = ReadSettings(settings, NameForm::CommandLine);
    if (!reading.faults.empty())
        return fail(std::move(reading.faults.front().message));
    request.table = std::move(reading.request);
    for (const ColorNote &note : reading.notes)
        request.notes.push_back("--" + note.name + ": " + ColorNoteText(note));

    const bool html = actions[static_cast<int>(Action::Html)];
    const bool png = actions[static_cast<int>(Action::Png)];
    const bool svg = actions[static_cast<int>(Action::Svg)];
    if (!html && !png && !svg)
        return fail(Quoted(arguments.empty() ? std::string_view() : arguments.front()) +
                    " given without --html, --png or --svg: marovel --html [options] prints "
                    "the table, marovel alone opens the window");
    if (int(html) + int(png) + int(svg) > 1)
        return fail("--html, --png and --svg exclude each other: give one");
    // An option that would not change what is printed is a mistake in the command, not a
    // setting to drop silently.
    const std::string_view chosen = html ? "--html" : png ? "--png" : "--svg";
    for (const auto &[option, value] : given) {
        if (html ? !option->forHtml : !option->forImages)
            return fail(dashed(option->name) + " has no effect on " + std::string(chosen) +
                        ": it changes " + std::string(outputsOf(*option)) + " only");
    }
    request.action = html  ? CommandLineRequest::Action::PrintTable
                     : png ? CommandLineRequest::Action::PrintPng
                           : CommandLineRequest::Action::PrintSvg;
    return request;
}
