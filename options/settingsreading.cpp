/*
 * Turns the settings a front end was given into one TableRequest. It keeps only the last of each
 * setting, refuses values the options table rejects, then refuses settings that break a rule
 * between settings. Each refusal becomes a fault, colours mapped into sRGB become notes, and the
 * request is rebuilt when a rule-breaker was dropped.
 */
#include "settingsreading.h"

#include "csscolor.h"
#include "optionvalues.h"

#include <algorithm>

namespace {

// Applies settings in order to a default request and ignores each returned fault; ReadSettings
// passes only settings that were already accepted once.
TableRequest requestOf(const std::vector<GivenSetting> &settings) {
    TableRequest request;
    for (const GivenSetting &s : settings)
        ApplyTableOption(*s.option, s.value, request);
    return request;
}

} // namespace

std::string ColorNoteText(const ColorNote &note) {
    return note.value + " is outside sRGB; written as " + note.written;
}

SettingsReading ReadSettings(const std::vector<GivenSetting> &given, NameForm form) {
    SettingsReading reading;
    // The last of each setting, in the order given.
    std::vector<const GivenSetting *> last;
    // A setting is kept only if no later entry names the same option, compared by address in the
    // one options table: rows=3, cols=x, rows=5 leaves cols=x then rows=5.
    for (std::size_t i = 0; i < given.size(); ++i) {
        const bool givenLater =
            std::any_of(given.begin() + static_cast<std::ptrdiff_t>(i) + 1, given.end(),
                        [&](const GivenSetting &s) { return s.option == given[i].option; });
        if (!givenLater)
            last.push_back(&given[i]);
    }
    std::vector<const GivenSetting *> taken;
    for (const GivenSetting *s : last) {
        std::string fault = ApplyTableOption(*s->option, s->value, reading.request);
        if (fault.empty()) {
            taken.push_back(s);
            continue;
        }
        // ApplyTableOption puts "--name: " before its fault; a link drops the dashes, giving
        // "rows: ..." instead.
        if (form == NameForm::Link && fault.starts_with("--"))
            fault.erase(0, 2);
        reading.faults.push_back({ShownValue(s->option->name),
                                  SettingFaultKind::NotAccepted,
                                  ShownValue(s->value),
                                  std::move(fault),
                                  nullptr,
                                  {}});
    }
    // The rules, against everything that was taken.
    std::vector<const GivenSetting *> kept;
    for (const GivenSetting *s : taken) {
        // Checked against the request holding every taken value, the rule-breakers included, so a
        // refused setting is found whichever of the two was given first.
        if (const SettingRule *rule = BrokenRule(s->option->name, reading.request)) {
            SettingFault fault{std::string(s->option->name),
                               SettingFaultKind::BreaksRule,
                               ShownValue(s->value),
                               BrokenRuleMessage(*rule, reading.request, form),
                               rule,
                               std::string(RuleGivenValue(*rule, reading.request))};
            reading.faults.push_back(std::move(fault));
        } else {
            kept.push_back(s);
        }
    }
    // The table's order, not the given order, decides the order of accepted and so of the notes.
    for (const TableOption &option : TableOptions())
        for (const GivenSetting *s : kept)
            if (s->option == &option)
                reading.accepted.push_back({s->option, WellFormedUtf8(s->value)});
    for (const GivenSetting &s : reading.accepted) {
        if (s.option->kind != ValueKind::Color && s.option->kind != ValueKind::TextColor)
            continue;
        const CssColorReading colour = ReadCssColor(s.value);
        // The colour is read once more to learn whether it was mapped into sRGB; the note writes
        // the colour the table got.
        if (colour.mapped && colour.color)
            reading.notes.push_back(
                {std::string(s.option->name), ShownValue(s.value), HexColorText(*colour.color)});
    }
    // A refused rule-breaker leaves its setting at the default: read again without it.
    if (kept.size() != taken.size())
        reading.request = requestOf(reading.accepted);
    return reading;
}
