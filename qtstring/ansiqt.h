#pragma once

#include "ansistring.h"

#include <QString>

#include <string_view>

// The boundary between the program's CP932 strings and Qt's Unicode widgets.
QString ToQString(std::string_view text);
// The first `characters` characters of what ToQString(text) gives, converting no more.
QString ToQString(std::string_view text, qsizetype characters);
AnsiString ToAnsiString(const QString &text);
// The same, adding to `withoutForm` the characters CP932 lacks, written as "?".
AnsiString ToAnsiString(const QString &text, size_t &withoutForm);
