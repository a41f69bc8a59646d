#pragma once

#include "tableoptions.h"

#include <span>
#include <string>
#include <string_view>

// The rules between settings, each written once: a setting that means something only beside
// one value of another. The command line, the link, the page's controls and the window all
// ask these, so a setting is taken or refused, with the same reason, wherever it is given.

struct SettingRule {
    std::string_view option; // the setting the rule limits: "hue"
    std::string_view needs;  // the setting it depends on: "interpolation"
    std::string_view value;  // the value that one must have: "oklch"
};

std::span<const SettingRule> SettingRules();

// The rule that `option` breaks under the other settings of `request`; nullptr when none does
// (and for a setting no rule limits).
const SettingRule *BrokenRule(std::string_view option, const TableRequest &request);

// How a front end writes a setting's name and value in its messages.
enum class NameForm { CommandLine, Link };

// "--hue works only with --interpolation oklch, not with --interpolation rgb", or in a link's
// words "hue works only with interpolation=oklch, not with interpolation=rgb".
std::string BrokenRuleMessage(const SettingRule &rule, const TableRequest &request, NameForm form);

// The value the depended-on setting has in `request` ("rgb").
std::string_view RuleGivenValue(const SettingRule &rule, const TableRequest &request);
