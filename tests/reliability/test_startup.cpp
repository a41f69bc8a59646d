/*
 * Checks start-up where a desktop falls short: the real program started with display settings that
 * reach no display, and the application set-up run without the IPAPGothic font, under several
 * locales and runtime folders. main() gives the test process a fresh home and points
 * FONTCONFIG_FILE at a generated set-up that rejects IPAPGothic, before QApplication exists, so
 * in-process tests see no such font. Child processes start from programEnvironment's cleaned
 * environment and add back only what their row needs. Started with --start-like-main, the same
 * binary runs StartLikeMain instead of the tests.
 */
#include "ansiqt.h"
#include "appsetup.h"
#include "displaycheck.h"
#include "processsetup.h"
#include "tab.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <unistd.h>

// Start-up where the desktop falls short: the real program without a display, and the
// program's set-up without its Japanese font, in other locales and outside a desktop session.
class TestStartup : public QObject {
    Q_OBJECT

public:
    // home is the temporary folder main() made; every child process gets it as HOME.
    explicit TestStartup(const QString &home)
        : m_home(home) {}

private slots:
    void noDisplaySaysSoAndExits_data();
    void noDisplaySaysSoAndExits();
    void missingFontWarnsAndWindowWorks();
    void programWithoutFontKeepsRunning();
    void startsWithoutNeedlessMessages_data();
    void startsWithoutNeedlessMessages();

private:
    // Built fresh for each child, so a variable one test sets never reaches another.
    QProcessEnvironment programEnvironment() const;

    QString m_home;
};

namespace {

// A fontconfig set-up that is the system's own, less the IPA P Gothic font.
const char kFontsWithoutIpa[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <pattern><patelt name="family"><string>IPAPGothic</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

// Compared exactly, trailing newline included, by three tests.
const QString kFontWarning =
    QStringLiteral("Marovel: the font IPAPGothic (Debian package fonts-ipafont-gothic) is "
                   "missing; another font stands in for it.\n");

// What a call writes to the process's stderr.
template <typename F> QString captureStderr(F call) {
    QTemporaryFile file;
    // The placeholder text will not match any expected output, so a test using it fails and shows
    // why.
    if (!file.open())
        return QStringLiteral("(cannot capture stderr)");
    // Flushing first keeps output buffered before the call out of the capture.
    std::fflush(stderr);
    // The saved descriptor puts the original stderr back afterwards.
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    call();
    // Flushing again pushes the call's buffered output into the file before stderr is restored.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

} // namespace

QProcessEnvironment TestStartup::programEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY"})
        env.remove(QString::fromLatin1(name));
    return env;
}

void TestStartup::noDisplaySaysSoAndExits_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("message");
    // A null string leaves the variable unset; an empty string sets it to empty, which the
    // "DISPLAY empty" row tests.
    const QString none;
    // No compositor listens at this name: XDG_RUNTIME_DIR is a fresh folder.
    const QString deadWayland = QStringLiteral("marovel-no-compositor");
    QTest::newRow("nothing set")
        << none << none << none
        << "no graphical display (neither WAYLAND_DISPLAY nor DISPLAY is set)";
    QTest::newRow("DISPLAY empty")
        << none << none << QString("")
        << "no graphical display (neither WAYLAND_DISPLAY nor DISPLAY is set)";
    QTest::newRow("xcb asked for, DISPLAY unset")
        << "xcb" << none << none << "no graphical display (DISPLAY is not set)";
    QTest::newRow("no server at :987") << none << none << ":987"
                                       << "the display :987 does not answer";
    QTest::newRow("Wayland display that does not answer")
        << none << deadWayland << none
        << "the Wayland display " + deadWayland + " does not answer and DISPLAY is not set";
    QTest::newRow("neither answers")
        << none << deadWayland << ":987"
        << "neither the Wayland display " + deadWayland + " nor the display :987 answers";
    // With no WAYLAND_DISPLAY set, the message names the default socket wayland-0.
    QTest::newRow("wayland asked for") << "wayland" << none << ":987"
                                       << "the Wayland display wayland-0 does not answer";
    QTest::newRow("a platform Qt does not have") << "nonesuch" << none << ":987"
                                                 << "the Qt platform \"nonesuch\" could not start";
}

void TestStartup::noDisplaySaysSoAndExits() {
    QFETCH(QString, platform);
    QFETCH(QString, wayland);
    QFETCH(QString, display);
    QFETCH(QString, message);
    // An X server's socket at :987 would answer, so those rows cannot test a dead display here.
    if (display == ":987" && QFile::exists("/tmp/.X11-unix/X987"))
        QSKIP("an X server runs at :987 on this machine");

    // A fresh, empty runtime folder holds no compositor socket, so no Wayland name can answer.
    QTemporaryDir runtime;
    QProcessEnvironment env = programEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    if (!platform.isNull())
        env.insert("QT_QPA_PLATFORM", platform);
    if (!wayland.isNull())
        env.insert("WAYLAND_DISPLAY", wayland);
    if (!display.isNull())
        env.insert("DISPLAY", display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MAROVEL_PROGRAM), {});
    QVERIFY2(program.waitForFinished(30000), "the program did not end");

    // One line of its own, none of Qt's plugin messages, and no abort.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Exit code 1 with a normal exit means the program reported the problem itself and did not
    // abort.
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             "Marovel cannot start: " + message + ".\n");
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

void TestStartup::missingFontWarnsAndWindowWorks() {
    // main() pointed fontconfig at the set-up without IPA P Gothic.
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")));
    // Runs the set-up again in this process, with fontconfig already using main()'s set-up.
    QCOMPARE(captureStderr([] { SetUpApplication(); }), kFontWarning);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!QFontInfo(form.font()).family().isEmpty());
    form.kari->setFocus(Qt::MouseFocusReason);
    // Ctrl+A selects what kari held, so the typed character replaces it and the cell holds exactly
    // 字.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QStringLiteral("字"), Qt::NoModifier);
    QVERIFY(ToQString(form.html_e->Text()).contains(QStringLiteral("\">字</TD>")));
}

void TestStartup::programWithoutFontKeepsRunning() {
    QProcessEnvironment env = programEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Passes on main()'s set-up without IPAPGothic.
    env.insert("FONTCONFIG_FILE", qEnvironmentVariable("FONTCONFIG_FILE"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MAROVEL_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    program.setReadChannel(QProcess::StandardError);
    QString said;
    // Collects standard error until the warning appears or 30 s pass with nothing more.
    while (!said.contains(kFontWarning) && program.waitForReadyRead(30000))
        said += QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(said.contains(kFontWarning), qPrintable("the program said: " + said));
    // The warning is not the last word: the program goes on with its window.
    QVERIFY2(!program.waitForFinished(1000),
             qPrintable("the program ended: " + program.readAllStandardError()));
    // The program does not end by itself, so it is killed and reaped.
    program.kill();
    program.waitForFinished();
}

void TestStartup::startsWithoutNeedlessMessages_data() {
    QTest::addColumn<QString>("lang");
    // A null row value leaves XDG_RUNTIME_DIR unset.
    QTest::addColumn<QString>("runtimeFolder"); // null: unset; "private", "shared": made here
    QTest::addColumn<bool>("withIpaFont");
    // A null expectation means standard error must stay empty; %1 is replaced by the runtime
    // folder's path.
    QTest::addColumn<QString>("said");
    const QString none;
    // The 0755 matches the "shared" folder the test makes: owner rwx, group and others r-x.
    const QString runtimeWarning = QStringLiteral("QStandardPaths: wrong permissions on runtime "
                                                  "directory %1, 0755 instead of 0700\n");
    // Fontconfig names the font "IPA Pゴシック" in Japanese locales only.
    for (const char *lang :
         {"C", "C.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.eucJP", "ja_JP.SJIS"})
        QTest::newRow(lang) << QString::fromLatin1(lang) << QStringLiteral("private") << true
                            << none;
    // A root shell outside a desktop session: Qt's notice about the missing runtime folder
    // asks nothing of anyone.
    QTest::newRow("C, no runtime folder") << "C" << none << true << none;
    QTest::newRow("ja_JP.UTF-8, no runtime folder") << "ja_JP.UTF-8" << none << true << none;
    // What a user must act on still shows.
    QTest::newRow("C, font missing") << "C" << none << false << kFontWarning;
    QTest::newRow("ja_JP.UTF-8, font missing") << "ja_JP.UTF-8" << none << false << kFontWarning;
    QTest::newRow("runtime folder open to others")
        << "C" << QStringLiteral("shared") << true << runtimeWarning;
}

// The start-up of main() in a process of its own (this program with --start-like-main),
// under the locale and session given; everything it says goes to standard error.
void TestStartup::startsWithoutNeedlessMessages() {
    QFETCH(QString, lang);
    QFETCH(QString, runtimeFolder);
    QFETCH(bool, withIpaFont);
    QFETCH(QString, said);

    QProcessEnvironment env = programEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Dropping these leaves LANG alone to choose the locale.
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "FC_LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert("LANG", lang);
    // Without FONTCONFIG_FILE the child uses the system's fontconfig set-up.
    if (withIpaFont)
        env.remove("FONTCONFIG_FILE");
    else
        env.insert("FONTCONFIG_FILE", qEnvironmentVariable("FONTCONFIG_FILE"));
    // Made for every row, but only handed to the child when the row asks for a runtime folder.
    QTemporaryDir runtime;
    if (!runtimeFolder.isNull()) {
        QVERIFY(QFile::setPermissions(runtime.path(),
                                      runtimeFolder == "private"
                                          ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
    }
    QProcess program;
    program.setProcessEnvironment(env);
    // Runs this same binary, whose main() sends the flag to StartLikeMain.
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-like-main")});
    QVERIFY2(program.waitForFinished(60000), "the start-up did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Exit code 0 means the window was exposed; 3 means it was not.
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString(said).replace(QLatin1String("%1"), runtime.path()));
}

// What main() does up to the shown window, then an end instead of the event loop.
int StartLikeMain(int argc, char *argv[]) {
    PrepareProcess();
    DisplayCheck displayCheck;
    QApplication app(argc, argv);
    displayCheck.end();
    SetUpApplication();
    TForm1 form;
    form.show();
    // 3 tells a window that never appeared apart from a crash or a set-up exit.
    return QTest::qWaitForWindowExposed(&form) ? 0 : 3;
}

int main(int argc, char *argv[]) {
    // Checked first, so the child skips the temporary home and font set-up and uses the
    // environment its parent gave it.
    if (argc == 2 && std::strcmp(argv[1], "--start-like-main") == 0)
        return StartLikeMain(argc, argv);
    // Removed when main() returns, together with everything the tests wrote into it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
    // Fontconfig reads its set-up once, when the application first looks for fonts.
    QTemporaryDir fonts;
    QFile conf(fonts.filePath("fonts.conf"));
    // Exit code 2 when the font set-up cannot be written, before any test runs.
    if (!conf.open(QIODevice::WriteOnly) || conf.write(kFontsWithoutIpa) < 0)
        return 2;
    conf.close();
    qputenv("FONTCONFIG_FILE", conf.fileName().toUtf8());

    // Created only after FONTCONFIG_FILE is set, since fontconfig reads its set-up at the first
    // font lookup.
    QApplication app(argc, argv);
    TestStartup test(home.path());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
