#pragma once

#include "tableoptions.h"

#include <string>
#include <string_view>
#include <vector>

// A link's settings: the URL fragment after '#', "rows=3&header&text=%E8%A6%8B%E6%9C%AC",
// read through the options table. Names are the long options' names, values their values as
// percent-encoded UTF-8; a switch is its bare name.

// What is wrong with a parameter, for a page that says it in its own language.
enum class FragmentFault { Unknown, TakesNoValue, NeedsValue, NotAccepted };

struct FragmentError {
    std::string name;    // the parameter as the link wrote it (decoded, cut when very long)
    std::string message; // one line: what is wrong with it
    FragmentFault fault = FragmentFault::Unknown;
    std::string value; // the value given, cut and escaped as the name is; empty for no value
};

// Percent-decoding: %XX gives the byte XX, '+' a space (as forms write one), a '%' that
// starts no %XX stays as it is. The bytes are not checked for UTF-8 here.
std::string PercentDecoded(std::string_view text);

// Applies every parameter of `fragment` to `request` in order (a later one wins). A bad or
// unknown parameter leaves its setting as it was and gives one error; the rest still apply.
std::vector<FragmentError> ApplyFragment(std::string_view fragment, TableRequest &request);
