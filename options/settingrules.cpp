/*
 * Rules that let a setting be given only while another setting has a given value; BrokenRule
 * checks one option against the request, and BrokenRuleMessage words the refusal for the command
 * line or for a link.
 */
#include "settingrules.h"

namespace {

constexpr SettingRule kRules[] = {
    // The hue's way round exists only in a cylindrical mix.
    {"hue", "interpolation", "oklch"},
};

std::string named(std::string_view name, std::string_view value, NameForm form) {
    std::string text;
    if (form == NameForm::CommandLine)
        ((text += "--") += name) += ' ';
    else
        (text += name) += '=';
    return text += value;
}

} // namespace

std::span<const SettingRule> SettingRules() {
    return kRules;
}

std::string_view RuleGivenValue(const SettingRule &rule, const TableRequest &request) {
    const TableOption *needs = FindTableOption(rule.needs);
    // An unknown needed option, or one with no current reader, gives empty text; this differs from
    // a nonempty rule value, so the rule counts as broken.
    return needs && needs->current ? needs->current(request) : std::string_view();
}

const SettingRule *BrokenRule(std::string_view option, const TableRequest &request) {
    for (const SettingRule &rule : kRules)
        if (rule.option == option && RuleGivenValue(rule, request) != rule.value)
            return &rule;
    return nullptr;
}

// For the hue rule on the command line the message reads "--hue works only with --interpolation
// oklch, not with --interpolation " followed by the value given.
std::string BrokenRuleMessage(const SettingRule &rule, const TableRequest &request, NameForm form) {
    std::string text = form == NameForm::CommandLine ? "--" : "";
    text += rule.option;
    text += " works only with " + named(rule.needs, rule.value, form) + ", not with " +
            named(rule.needs, RuleGivenValue(rule, request), form);
    return text;
}
