/*
 * Picks the window's language from the locale variables. The first of LC_ALL, LC_MESSAGES and LANG
 * that is set decides whether any language is named at all, and only then may the LANGUAGE list
 * override it with its first usable entry.
 */
#include "languagechoice.h"

#include <QStringList>

namespace {

// "de_DE.UTF-8@euro" -> "de"; "C", "C.UTF-8" and "POSIX" name no language.
QString languageCode(const QString &locale) {
    // Cutting at '.', '@', '_' and '-' in turn leaves the bare code: "pt_BR.UTF-8" gives "pt",
    // "en-US" gives "en".
    const QString code = locale.section(QLatin1Char('.'), 0, 0)
                             .section(QLatin1Char('@'), 0, 0)
                             .section(QLatin1Char('_'), 0, 0)
                             .section(QLatin1Char('-'), 0, 0)
                             .toLower();
    if (code == QLatin1String("c") || code == QLatin1String("posix"))
        return {};
    return code;
}

} // namespace

LanguageEnvironment LanguageEnvironment::fromProcess() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QString ChooseLanguage(const LanguageEnvironment &environment) {
    const QString japanese = QStringLiteral("ja");
    QString messages = environment.lcAll;
    if (messages.isEmpty())
        messages = environment.lcMessages;
    if (messages.isEmpty())
        messages = environment.lang;
    const QString messagesCode = languageCode(messages);
    if (messagesCode.isEmpty())
        return japanese;
    // Empty, C and POSIX entries are skipped, so "C:fr_FR" gives "fr".
    for (const QString &wanted : environment.language.split(QLatin1Char(':'))) {
        if (const QString code = languageCode(wanted); !code.isEmpty())
            return code;
    }
    return messagesCode;
}
