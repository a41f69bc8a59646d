#pragma once

#include <QString>

// The variables that name the desktop's language, in the order Qt and the C library
// read them.
struct LanguageEnvironment {
    QString language;   // LANGUAGE: a list of languages by preference, "en_GB:en"
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static LanguageEnvironment fromProcess();
};

// The language the window speaks, as a lower-case language code: "ja" for the texts as
// the code holds them, else the code of the first language asked for ("en", "de", ...),
// for which English stands in wherever no catalogue of its own has the text. A desktop
// that names no language (nothing set, C, POSIX) gets Japanese, and then, as in the C
// library, LANGUAGE is not read.
QString ChooseLanguage(const LanguageEnvironment &environment);
