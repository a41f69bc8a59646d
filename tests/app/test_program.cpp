// The real program, for what only a process shows: its exit status, the bytes on standard
// output, a full disk, a closed standard output, and no display.
#include "ansistring.h"
#include "commandline.h"
#include "commandlinehelp.h"
#include "everyoption.h"
#include "gridsvg.h"
#include "tabledocument.h"
#include "tablegenerator.h"
#include "tableoptions.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

// Without any display: the command must not need one.
Run runProgram(const QStringList &arguments, const QString &program = MAROVEL_PROGRAM) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        qWarning("the program did not finish normally: %s", qPrintable(process.errorString()));
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QByteArray bytes(const std::string &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The window's output box shows the CP932 text as Unicode; the clipboard carries it as UTF-8.
QByteArray utf8(const AnsiString &cp932) {
    return QString::fromStdU16String(Utf16FromAnsi(cp932)).toUtf8();
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void printsTheTable();
    void printsImages();
    void refuses();
    void helpAndVersion();
    void checksContrast_data();
    void checksContrast();
    void saysGmailClip_data();
    void saysGmailClip();
    void unwritableOutput();
    void closedOutput();
    void windowWithQtOptionsWithoutDisplay_data();
    void windowWithQtOptionsWithoutDisplay();
};

// The default table as a user counts it, in both encodings.
void TestProgram::printsTheTable() {
    const AnsiString html = GenerateTable(TableSettings{}).html;
    const Run asUtf8 = runProgram({"--html"});
    QCOMPARE(asUtf8.err, QByteArray());
    QCOMPARE(asUtf8.exitCode, 0);
    QCOMPARE(asUtf8.out, utf8(html));
    QCOMPARE(asUtf8.out.size(), 918);
    QVERIFY(asUtf8.out.startsWith(
        "<TABLE border=\"1\">\r\n<TR>\r\n <TD bgcolor=\"#FFFF00\">☆</TD>\r\n"));
    QVERIFY(asUtf8.out.endsWith("☆</TD>\r\n</TR>\r\n</TABLE>"));
    QCOMPARE(asUtf8.out.count("\r\n"), 36);
    QCOMPARE(asUtf8.out.count('\n'), 36);

    const Run asCp932 = runProgram(QStringList{"--html", "--encoding", "cp932"} + everyOption());
    QCOMPARE(asCp932.err, QByteArray());
    QCOMPARE(asCp932.exitCode, 0);
    QCOMPARE(asCp932.out, bytes(GenerateTable(everySetting()).html));
}

// The SVG is the generator's text; the PNG, read back by Qt, has each cell's colour in
// every pixel of its square.
void TestProgram::printsImages() {
    TableSettings settings;
    settings.rows = 30;
    settings.cols = 2;
    settings.interpolation = Interpolation::Oklab;
    settings.topLeft = RGBToColor(0x3B, 0, 0);
    const int cellSize = 3;
    const QStringList arguments{"--rows", "30",         "--cols",  "2",           "--interpolation",
                                "oklab",  "--top-left", "#3B0000", "--cell-size", "3"};
    const GeneratedTable table = GenerateTable(settings);

    const Run svg = runProgram(QStringList{"--svg"} + arguments);
    QCOMPARE(svg.err, QByteArray());
    QCOMPARE(svg.exitCode, 0);
    QCOMPARE(svg.out, bytes(GridSvg(table, cellSize)));

    const Run png = runProgram(QStringList{"--png"} + arguments);
    QCOMPARE(png.err, QByteArray());
    QCOMPARE(png.exitCode, 0);
    QVERIFY(png.out.startsWith("\x89PNG\r\n\x1A\n"));
    const QImage image = QImage::fromData(png.out, "PNG");
    QCOMPARE(image.size(), QSize(table.cols * cellSize, table.rows * cellSize));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const TColor want = table.cellColor(y / cellSize, x / cellSize);
            const QRgb got = image.pixel(x, y);
            if (qAlpha(got) != 255 || RGBToColor(unsigned(qRed(got)), unsigned(qGreen(got)),
                                                 unsigned(qBlue(got))) != want)
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(got, 8, 16)));
        }
    }
}

// A refusal is one line on standard error, nothing on standard output, exit status 2.
void TestProgram::refuses() {
    const Run run = runProgram({"--html", "--text", "a\nb"});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("marovel: --text: \"a\\x0Ab\" holds a line break or another "
                                 "control character (U+000A): the cell text is one line of "
                                 "HTML\n"));
    const Run noEffect = runProgram({"--png", "--encoding", "cp932"});
    QCOMPARE(noEffect.exitCode, 2);
    QCOMPARE(noEffect.out, QByteArray());
    QCOMPARE(noEffect.err, QByteArray("marovel: --encoding has no effect on --png: it changes "
                                      "--html only\n"));
}

void TestProgram::checksContrast_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    // Black text on #0000FF is 2.44:1 (luminance 0.0722); white text on #FFFF00 1.07:1
    // (luminance 0.9278).
    QTest::newRow("blue corner below 4.5")
        << QStringList{"--min-contrast", "4.5"} << 3
        << QByteArray("marovel: lowest text contrast 2.44:1 in row 5, column 1 (#000000 on "
                      "#0000FF), below 4.5:1\n");
    QTest::newRow("just under the lowest ratio passes")
        << QStringList{"--min-contrast", "2.44"} << 0 << QByteArray();
    QTest::newRow("white text on yellow, first cell")
        << QStringList{"--text-color", "#FFFFFF", "--min-contrast", "3"} << 3
        << QByteArray("marovel: lowest text contrast 1.07:1 in row 1, column 1 (#FFFFFF on "
                      "#FFFF00), below 3:1\n");
    QTest::newRow("auto text passes 4.5")
        << QStringList{"--text-color", "auto", "--min-contrast", "4.5"} << 0 << QByteArray();
}

// The table is printed either way; a cell below the least ratio is named and the status is 3.
void TestProgram::checksContrast() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    const Run run = runProgram(QStringList{"--html"} + arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
    std::vector<std::string> owned;
    for (const QString &a : QStringList{"--html"} + arguments)
        owned.push_back(a.toStdString());
    const CommandLineRequest request =
        ParseCommandLine(std::vector<std::string_view>(owned.begin(), owned.end()));
    QCOMPARE(run.out, utf8(GenerateTable(request.table.settings).html));
}

void TestProgram::saysGmailClip_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("clipped");
    const QString longText(40, QLatin1Char('x'));
    const QStringList large{"--rows",       "30",   "--cols", "30",
                            "--text-color", "auto", "--text", longText};
    QTest::newRow("email, about 105 KB") << QStringList{"--style", "email"} + large << true;
    QTest::newRow("classic, same settings") << QStringList{"--style", "classic"} + large << false;
    QTest::newRow("classic document, 30 more x") << QStringList{"--style",
                                                                "classic",
                                                                "--document",
                                                                "--rows",
                                                                "30",
                                                                "--cols",
                                                                "30",
                                                                "--text-color",
                                                                "auto",
                                                                "--text",
                                                                QString(70, QLatin1Char('x'))}
                                                 << true;
    QTest::newRow("html5, larger still: not for mail")
        << QStringList{"--style", "html5"} + large << false;
    QTest::newRow("email, the starting size") << QStringList{"--style", "email"} << false;
    QTest::newRow("email in CP932, two bytes a star")
        << QStringList{"--style",      "email", "--encoding", "cp932",
                       "--rows",       "30",    "--cols",     "30",
                       "--text-color", "auto",  "--text",     QString(22, QChar(0x2606))}
        << true;
}

// The whole table is printed and the status is 0; a mail style's table past Gmail's clip adds
// one line on standard error with its size, and any other nothing. The size is of the bytes
// printed, so that the clip is said of what is sent.
void TestProgram::saysGmailClip() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, clipped);
    const Run run = runProgram(QStringList{"--html"} + arguments);
    QCOMPARE(run.exitCode, 0);
    std::vector<std::string> owned;
    for (const QString &a : QStringList{"--html"} + arguments)
        owned.push_back(a.toStdString());
    const CommandLineRequest request =
        ParseCommandLine(std::vector<std::string_view>(owned.begin(), owned.end()));
    const std::string html = OutputHtml(request.table, GenerateTable(request.table.settings).html);
    QCOMPARE(run.out, bytes(html));
    QCOMPARE(html.size() > kGmailClipBytes && request.table.settings.style != OutputStyle::Html5,
             clipped);
    QCOMPARE(run.err, clipped ? QByteArray("marovel: ") + bytes(GmailClipNote(html.size())) + '\n'
                              : QByteArray());
}

void TestProgram::helpAndVersion() {
    const Run help = runProgram({"--html", "--rows", "99", "--help"}); // help wins
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.err, QByteArray());
    QCOMPARE(help.out, bytes(CommandLineHelp()));
    const Run version = runProgram({"-v"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.err, QByteArray());
    QCOMPARE(version.out, QByteArray("marovel " MAROVEL_VERSION "\n"));
}

// A full disk must not pass for success.
void TestProgram::unwritableOutput() {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(MAROVEL_PROGRAM), {"--html"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError(),
             QByteArray("marovel: cannot write to standard output: No space left on device\n"));
}

// `marovel --html >&-`: descriptor 1 is closed; nothing may take its place unnoticed.
void TestProgram::closedOutput() {
    for (const char *command : {"--html", "--png", "--help"}) {
        const Run run =
            runProgram({"-c", QStringLiteral("exec \"$0\" %1 >&-").arg(command), MAROVEL_PROGRAM},
                       QStringLiteral("/bin/sh"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("marovel: standard output is closed\n"));
    }
}

// Qt's own options, as a session manager starts the program, go to the window: without a
// display it gets as far as asking for one, and says why none answered.
void TestProgram::windowWithQtOptionsWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("-session -reverse -style fusion")
        << QStringList{"-session", "1a2b3c", "-reverse", "-style", "fusion"}
        << QByteArray("no graphical display (neither WAYLAND_DISPLAY nor DISPLAY is set)");
    // -display and -platform stand for DISPLAY and QT_QPA_PLATFORM in the reason too.
    QTest::newRow("-display") << QStringList{"-display", ":65000", "-style=fusion"}
                              << QByteArray("the display :65000 does not answer");
    QTest::newRow("-platform") << QStringList{"-platform", "nosuch", "-session", "x"}
                               << QByteArray("the Qt platform \"nosuch\" could not start");
}

void TestProgram::windowWithQtOptionsWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, reason);

    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "Marovel cannot start: " + reason + ".\n");
}

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
