#pragma once

#include "settingrules.h"
#include "tableoptions.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the settings a front end was given (the command line's options, a link's parameters)
// into a request, by one set of rules for all of them: when a setting is given more than once
// the last one counts, as a later option overrides an earlier one; a value the options table
// refuses leaves its setting at the default; a setting that breaks a rule between settings is
// refused as well. Each refusal comes back as one fault; the other settings still apply.

enum class SettingFaultKind { Unknown, TakesNoValue, NeedsValue, NotAccepted, BreaksRule };

struct SettingFault {
    std::string name; // as it was given, as ShownValue shows it
    SettingFaultKind kind = SettingFaultKind::Unknown;
    std::string value;                 // the value given, shown the same way; empty for none
    std::string message;               // one line in the front end's words (NameForm)
    const SettingRule *rule = nullptr; // for BreaksRule
    std::string otherValue;            // for BreaksRule: the value the other setting has
};

struct GivenSetting {
    const TableOption *option = nullptr;
    std::string value; // UTF-8; empty for a switch
};

// A colour given outside sRGB and brought into it (csscolor.h), for a front end to say once.
struct ColorNote {
    std::string name;    // the setting, "top-left"
    std::string value;   // as given, as ShownValue shows it
    std::string written; // the sRGB colour the table has, "#RRGGBB"
};

// "oklch(70% 0.4 150) is outside sRGB; written as #00B86C".
std::string ColorNoteText(const ColorNote &note);

struct SettingsReading {
    TableRequest request;
    // What was taken, in the table's order, with the value as given (malformed UTF-8 as
    // U+FFFD, as the table shows it).
    std::vector<GivenSetting> accepted;
    std::vector<SettingFault> faults; // refused values in the order given, then broken rules
    std::vector<ColorNote> notes;     // colours of `accepted` that were mapped, in its order
};

SettingsReading ReadSettings(const std::vector<GivenSetting> &given, NameForm form);
