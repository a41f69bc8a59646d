#include "languagechoice.h"

#include <QtTest>

// Which language the window speaks for the variables a desktop sets: English (or the
// language's own catalogue over English) for every language but Japanese, Japanese where
// none is named.
class TestLanguageChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void fromProcessReadsTheVariables();
};

void TestLanguageChoice::choice_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("chosen");

    auto row = [](const char *name, const char *language, const char *lcAll, const char *lcMessages,
                  const char *lang, const char *chosen) {
        QTest::newRow(name) << QString(language) << QString(lcAll) << QString(lcMessages)
                            << QString(lang) << QString(chosen);
    };
    // The desktop's language alone, in LANG.
    row("en_US.UTF-8", "", "", "", "en_US.UTF-8", "en");
    row("de_DE.UTF-8", "", "", "", "de_DE.UTF-8", "de");
    row("fr_FR@euro", "", "", "", "fr_FR@euro", "fr");
    row("pt_BR", "", "", "", "pt_BR", "pt");
    row("ja_JP.UTF-8", "", "", "", "ja_JP.UTF-8", "ja");
    row("ja_JP.eucJP", "", "", "", "ja_JP.eucJP", "ja");
    row("ja", "", "", "", "ja", "ja");
    // No language named: the texts as the code holds them.
    row("nothing set", "", "", "", "", "ja");
    row("C", "", "", "", "C", "ja");
    row("C.UTF-8", "", "", "", "C.UTF-8", "ja");
    row("C.utf8", "", "", "", "C.utf8", "ja");
    row("POSIX", "", "", "", "POSIX", "ja");
    // LC_ALL over LC_MESSAGES over LANG.
    row("LC_ALL over LANG", "", "de_DE.UTF-8", "", "ja_JP.UTF-8", "de");
    row("LC_ALL=C over LANG", "", "C", "", "en_US.UTF-8", "ja");
    row("LC_MESSAGES over LANG", "", "", "ja_JP.UTF-8", "en_US.UTF-8", "ja");
    row("LC_ALL over LC_MESSAGES", "", "en_GB.UTF-8", "ja_JP.UTF-8", "", "en");
    // LANGUAGE is a list by preference, read only where a language is named at all.
    row("LANGUAGE first", "de:en", "", "", "ja_JP.UTF-8", "de");
    row("LANGUAGE Japanese first", "ja:en", "", "", "en_US.UTF-8", "ja");
    row("LANGUAGE empty entries", "::en_GB", "", "", "ja_JP.UTF-8", "en");
    row("LANGUAGE of C only", "C", "", "", "de_DE.UTF-8", "de");
    row("LANGUAGE under C", "en_US:en", "", "", "C.UTF-8", "ja");
    row("LANGUAGE with nothing set", "en", "", "", "", "ja");
}

void TestLanguageChoice::choice() {
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, chosen);
    QCOMPARE(ChooseLanguage({language, lcAll, lcMessages, lang}), chosen);
}

void TestLanguageChoice::fromProcessReadsTheVariables() {
    const char *names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = qgetenv(names[i]);
    qputenv("LANGUAGE", "fr:de");
    qputenv("LC_ALL", "en_GB.UTF-8");
    qputenv("LC_MESSAGES", "pt_BR.UTF-8");
    qputenv("LANG", "ja_JP.UTF-8");
    const LanguageEnvironment read = LanguageEnvironment::fromProcess();
    for (int i = 0; i < 4; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QCOMPARE(read.language, QStringLiteral("fr:de"));
    QCOMPARE(read.lcAll, QStringLiteral("en_GB.UTF-8"));
    QCOMPARE(read.lcMessages, QStringLiteral("pt_BR.UTF-8"));
    QCOMPARE(read.lang, QStringLiteral("ja_JP.UTF-8"));
}

QTEST_APPLESS_MAIN(TestLanguageChoice)
#include "test_languagechoice.moc"
