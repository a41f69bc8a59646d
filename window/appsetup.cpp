#include "appsetup.h"

#include "accessiblefactory.h"
#include "languagechoice.h"
#include "processsetup.h"
#include "quietselection.h"
#include "x11stringtargets.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStringList>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>
#include <malloc.h>

// The window icon's pixel art, compiled in: decoding a PNG would first load every image
// format plugin Qt has (GIF, ICO, JPEG and the JPEG library) to ask whether it reads PNG.
#include "mainicon-32.xpm"

void SetUpApplication() {
    // Every keystroke rebuilds the whole text in buffers of a few hundred kilobytes. With
    // glibc's defaults each of them is a fresh mapping whose pages the kernel zeroes and
    // faults in again, a quarter of the keystroke's time; from the heap they are reused.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    PreventQtSettingsFiles();
    QApplication::setApplicationName(QStringLiteral("Marovel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("marovel"));
    // The icon belongs in the task bar and the task switcher, not in the title bar. X11 task
    // bars take it from the window; a Wayland compositor takes it from the desktop entry
    // named above, and the window's icon would only show in the title bar that Qt draws
    // itself there.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QApplication::setWindowIcon(QIcon(QPixmap(mainicon_32)));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // What screen readers see. The QApplication installed Qt's own factory already, and
    // the last one installed is asked first.
    QAccessible::installFactory(ControlAccessibleFactory);
    InstallQuietSelection();
    // The copied table's STRING and TEXT forms on X11, made once and shared by every reader.
    new X11StringTargets(qApp);

    // The layout was drawn for "ＭＳ Ｐゴシック"; IPA P Gothic has the same metrics.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    // Ask for the one family rather than listing them all: listing loads every font's entry.
    // Fontconfig names a family in the desktop's language where the font has such a name: in a
    // Japanese locale the font is listed as "IPA Pゴシック" only.
    if (!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")) &&
        !QFontDatabase::hasFamily(QStringLiteral("IPA Pゴシック")))
        std::fprintf(stderr, "Marovel: the font IPAPGothic (Debian package fonts-ipafont-gothic) "
                             "is missing; another font stands in for it.\n");

    InstallTranslations(ChooseLanguage(LanguageEnvironment::fromProcess()));
}

void InstallTranslations(const QString &language) {
    // Qt's own texts (the colour dialog, the edit menus) from Qt's catalogue of the language.
    auto *qtTexts = new QTranslator(qApp);
    if (qtTexts->load(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    if (language == QLatin1String("ja"))
        return;
    // English under the language's own catalogue: the translator installed last is asked
    // first, and a text it lacks falls through to English rather than to Japanese.
    QStringList names{QStringLiteral("en")};
    if (language != QLatin1String("en"))
        names.append(language);
    for (const QString &name : names) {
        auto *texts = new QTranslator(qApp);
        if (texts->load(QStringLiteral("marovel_") + name, QStringLiteral(":/i18n")))
            QApplication::installTranslator(texts);
        else
            delete texts;
    }
}
