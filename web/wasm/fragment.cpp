#include "fragment.h"

#include <algorithm>
#include <unordered_set>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Errors show a name of at most kShownName bytes, a message of at most kShownMessage and a
// value of at most kShownValue (a link may make a value any length).
constexpr std::size_t kShownName = 64;
constexpr std::size_t kShownMessage = 300;
constexpr std::size_t kShownValue = 200;

// The text cut to at most `most` bytes where a UTF-8 character starts, with "…" when cut.
std::string shortened(std::string text, std::size_t most) {
    if (text.size() <= most)
        return text;
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "\xE2\x80\xA6"; // "…"
}

// Control characters as \xNN: an error is one line, and the loader splits the errors at
// control characters.
std::string escaped(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string shownName(std::string_view name) {
    return shortened(escaped(name), kShownName);
}

// The options table's messages start "--name: " as the command line shows them; a link
// writes the name without dashes.
std::string linkMessage(const std::string &message) {
    return message.starts_with("--") ? message.substr(2) : message;
}

} // namespace

std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) << 4 | hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<FragmentError> ApplyFragment(std::string_view fragment, TableRequest &request) {
    std::vector<FragmentError> errors;
    std::unordered_set<std::string> said; // a parameter repeated the same wrong way is said once
    auto fail = [&](std::string_view name, FragmentFault fault, std::string_view message,
                    std::string_view value = {}) {
        FragmentError error{shownName(name), shortened(escaped(message), kShownMessage), fault,
                            shortened(escaped(value), kShownValue)};
        if (said.insert(error.name + '\x1F' + error.message).second)
            errors.push_back(std::move(error));
    };
    while (!fragment.empty()) {
        const std::size_t end = std::min(fragment.find('&'), fragment.size());
        const std::string_view parameter = fragment.substr(0, end);
        fragment.remove_prefix(std::min(end + 1, fragment.size()));
        if (parameter.empty())
            continue;
        const std::size_t equals = parameter.find('=');
        const bool hasValue = equals != std::string_view::npos;
        std::string name = PercentDecoded(parameter.substr(0, equals));
        const std::string value = hasValue ? PercentDecoded(parameter.substr(equals + 1)) : "";
        const TableOption *option = FindTableOption(name);
        if (option == nullptr) {
            fail(name, FragmentFault::Unknown, "unknown setting \"" + shownName(name) + "\"");
        } else if (option->isSwitch()) {
            if (!value.empty())
                fail(name, FragmentFault::TakesNoValue,
                     name + ": takes no value; write " + name + " alone to turn it on", value);
            else
                ApplyTableOption(*option, value, request);
        } else if (!hasValue) {
            fail(name, FragmentFault::NeedsValue,
                 name + ": needs a value, as " + name + "=" + std::string(option->valueName));
        } else if (std::string fault = ApplyTableOption(*option, value, request); !fault.empty()) {
            fail(name, FragmentFault::NotAccepted, linkMessage(fault), value);
        }
    }
    return errors;
}
