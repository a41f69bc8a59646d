#include "linkreader.h"

#include "hexdigit.h"
#include "optionvalues.h"

#include <algorithm>
#include <set>

std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() &&
                   HexDigitValue(static_cast<unsigned char>(text[i + 1])) >= 0 &&
                   HexDigitValue(static_cast<unsigned char>(text[i + 2])) >= 0) {
            out += static_cast<char>(HexDigitValue(static_cast<unsigned char>(text[i + 1])) << 4 |
                                     HexDigitValue(static_cast<unsigned char>(text[i + 2])));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

SettingsReading ReadLink(std::string_view fragment) {
    std::vector<GivenSetting> given;
    std::vector<SettingFault> faults;
    // A link of thousands of the same wrong parameter says it once.
    std::set<std::string> said; // a set, not a hash table: 3 KB less of the module
    const auto fail = [&](const std::string &name, SettingFaultKind kind, std::string message,
                          std::string_view value = {}) {
        if (said.insert(name + '\x1F' + message).second)
            faults.push_back(
                {ShownValue(name), kind, ShownValue(value), std::move(message), nullptr, {}});
    };
    while (!fragment.empty()) {
        const std::size_t end = std::min(fragment.find('&'), fragment.size());
        const std::string_view parameter = fragment.substr(0, end);
        fragment.remove_prefix(std::min(end + 1, fragment.size()));
        if (parameter.empty())
            continue;
        const std::size_t equals = parameter.find('=');
        const bool hasValue = equals != std::string_view::npos;
        const std::string name = PercentDecoded(parameter.substr(0, equals));
        const TableOption *option = FindTableOption(name);
        // A refused form is still the last of its setting: an earlier value does not come back.
        if (option != nullptr)
            std::erase_if(given, [option](const GivenSetting &s) { return s.option == option; });
        if (option == nullptr) {
            fail(name, SettingFaultKind::Unknown, "unknown setting \"" + ShownValue(name) + "\"");
        } else if (option->isSwitch() && hasValue && equals + 1 < parameter.size()) {
            fail(name, SettingFaultKind::TakesNoValue,
                 name + ": takes no value; write " + name + " alone to turn it on",
                 PercentDecoded(parameter.substr(equals + 1)));
        } else if (!option->isSwitch() && !hasValue) {
            fail(name, SettingFaultKind::NeedsValue,
                 name + ": needs a value, as " + name + "=" + std::string(option->valueName));
        } else {
            // Decoded here, and only the last of a name is kept, so a link of a million
            // repeated pairs holds one value at a time.
            given.push_back({option, hasValue ? PercentDecoded(parameter.substr(equals + 1)) : ""});
        }
    }
    SettingsReading reading = ReadSettings(given, NameForm::Link);
    reading.faults.insert(reading.faults.begin(), faults.begin(), faults.end());
    return reading;
}
