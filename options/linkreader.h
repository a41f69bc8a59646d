#pragma once

#include "settingsreading.h"

#include <string>
#include <string_view>

// A link's settings: the URL fragment after '#', "rows=3&header&text=%E8%A6%8B%E6%9C%AC".
// Names are the long options' names, values their values as percent-encoded UTF-8; a switch
// is its bare name. Read once, whole, by the same rules as the command line (settingsreading.h).

// Percent-decoding: %XX gives the byte XX, '+' a space (as forms write one), a '%' that
// starts no %XX stays as it is. The bytes are not checked for UTF-8 here.
std::string PercentDecoded(std::string_view text);

// Every parameter of `fragment`: the request it makes, the settings taken and one fault per
// parameter refused (unknown, a value where none is taken or none where one is needed, a value
// refused, or a rule between settings broken). The fault's message names the setting as a link
// writes it ("rows: ..."); faults of form (an unknown name, a value missing or where none is
// taken) come first, in the order of the link.
SettingsReading ReadLink(std::string_view fragment);
