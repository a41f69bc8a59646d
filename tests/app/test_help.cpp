// `marovel --help` as the program prints it, and the manual page as the build writes it, read
// back and held to the tables they are made from: every option with its value name and its
// line, every action, and every exit status, which the program's own runs return.
#include "commandactions.h"
#include "exitstatus.h"
#include "tableoptions.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(ExitStatus)

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QProcess::ExitStatus run(const QStringList &arguments, QByteArray *out, int *code,
                         const QString &outputFile = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(MAROVEL_PROGRAM), arguments);
    if (!process.waitForFinished(30000))
        return QProcess::CrashExit;
    if (out != nullptr)
        *out = process.readAllStandardOutput();
    *code = process.exitCode();
    return process.exitStatus();
}

// An entry's left side as --help writes it: "--rows N", "--header", "-h, --help".
QString optionLeft(const TableOption &o) {
    return QStringLiteral("--") + text(o.name) +
           (o.isSwitch() ? QString() : ' ' + text(o.valueName));
}
QString actionLeft(const CommandActionName &a) {
    return (a.shortName.empty() ? QString() : '-' + text(a.shortName) + QStringLiteral(", ")) +
           QStringLiteral("--") + text(a.name);
}

// A line of roff as a reader sees it: escapes and font changes taken out.
QString plain(QString roff) {
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    return roff.remove(font)
        .remove(QStringLiteral("\\%"))
        .replace(QStringLiteral("\\-"), QStringLiteral("-"))
        .replace(QStringLiteral("\\&"), QString())
        .replace(QStringLiteral("\\e"), QStringLiteral("\\"));
}

// ".BI \-\-rows " N"" -> "--rows N"; ".BR \-h ", " \-\-help" -> "-h, --help": a font macro's
// arguments, set one after the other.
QString macroText(const QString &line) {
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QString joined;
    auto it = argument.globalMatch(line.section(' ', 1));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        joined += m.hasCaptured(1) ? m.captured(1) : m.captured(2);
    }
    return plain(joined);
}

// The .TP entries of one section of the manual page: what is in bold, and the line after it.
QMap<QString, QString> manEntries(const QString &man, const QString &section) {
    QMap<QString, QString> entries;
    const qsizetype start = man.indexOf(QStringLiteral("\n.SH ") + section + '\n');
    if (start < 0)
        return entries;
    const qsizetype end = man.indexOf(QStringLiteral("\n.SH "), start + 1);
    const QStringList lines = man.mid(start, end < 0 ? -1 : end - start).split('\n');
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == QLatin1String(".TP") && lines[i + 1].startsWith('.'))
            entries.insert(macroText(lines[i + 1]), plain(lines[i + 2]));
    return entries;
}

// The page's line is the help's as a sentence: "Rows, 1 to 30." for "rows, 1 to 30" (a
// value such as "rgb, oklab or oklch" keeps its lower case).
bool sameSentence(const QString &man, const QString &line) {
    return man.mid(1) == (line + '.').mid(1) && man.left(1).toLower() == line.left(1).toLower();
}

// The exit statuses --help lists: "  3  the table was ..." with its lines joined.
QMap<int, QString> helpStatuses(const QString &help) {
    QMap<int, QString> statuses;
    const qsizetype at = help.indexOf(QStringLiteral("\nExit status:\n"));
    if (at < 0)
        return statuses;
    static const QRegularExpression first(QStringLiteral("^  (\\d+)  (\\S.*)$"));
    int code = -1;
    for (const QString &line : help.mid(at).split('\n').mid(2)) {
        if (const QRegularExpressionMatch m = first.match(line); m.hasMatch()) {
            code = m.captured(1).toInt();
            statuses.insert(code, m.captured(2));
        } else if (code >= 0 && line.startsWith(QStringLiteral("     "))) {
            statuses[code] += ' ' + line.trimmed();
        }
    }
    return statuses;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

    QString help, man;
    QMap<QString, QString> manOptions;

private slots:
    void initTestCase();
    void everyOption_data();
    void everyOption();
    void everyExitStatus_data();
    void everyExitStatus();
    void returnedStatusesAreListed_data();
    void returnedStatusesAreListed();
    void whichOutputsTakeWhich_data();
    void whichOutputsTakeWhich();
    void fitsATerminal();
};

void TestHelp::initTestCase() {
    QByteArray out;
    int code = -1;
    QCOMPARE(run({QStringLiteral("--help")}, &out, &code), QProcess::NormalExit);
    QCOMPARE(code, 0);
    help = QString::fromUtf8(out);
    QVERIFY(help.startsWith(QStringLiteral("Usage: marovel")));
    QFile page(QStringLiteral(MAROVEL_MAN_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), MAROVEL_MAN_PAGE);
    man = QString::fromUtf8(page.readAll());
    manOptions = manEntries(man, QStringLiteral("OPTIONS"));
}

// Each action and option: its left side ("--rows N") and its one line.
void TestHelp::everyOption_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("line");
    for (const CommandActionName &a : kCommandActions) {
        QTest::newRow(a.name.data()) << actionLeft(a) << text(a.help);
        if (a.action == CommandAction::Svg)
            for (const TableOption &o : TableOptions())
                QTest::newRow(o.name.data()) << optionLeft(o) << QString::fromStdString(o.help);
    }
}

void TestHelp::everyOption() {
    QFETCH(QString, left);
    QFETCH(QString, line);
    // In --help: "  --rows N   rows, 1 to 30 (縦 tate_b); default 5", however wide the gap.
    const QRegularExpression inHelp(
        QStringLiteral("\n  %1 +%2\n")
            .arg(QRegularExpression::escape(left), QRegularExpression::escape(line)));
    QVERIFY2(inHelp.match(help).hasMatch(), qPrintable(left + "  " + line));
    QVERIFY2(manOptions.contains(left), qPrintable(left));
    QVERIFY2(sameSentence(manOptions.value(left), line), qPrintable(manOptions.value(left)));
}

void TestHelp::everyExitStatus_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meaning");
    for (const ExitStatusEntry &e : kExitStatuses)
        QTest::addRow("%d", e.code) << e.code << text(e.meaning);
}

void TestHelp::everyExitStatus() {
    QFETCH(int, code);
    QFETCH(QString, meaning);
    const QMap<int, QString> inHelp = helpStatuses(help);
    QVERIFY2(inHelp.contains(code), qPrintable(help.mid(help.indexOf("Exit status"))));
    QCOMPARE(inHelp.value(code), meaning);
    // Nothing listed that the table lacks.
    QCOMPARE(inHelp.size(), qsizetype(std::size(kExitStatuses)));

    const QMap<QString, QString> inMan = manEntries(man, QStringLiteral("EXIT STATUS"));
    QVERIFY2(inMan.contains(QString::number(code)), qPrintable(QString::number(code)));
    QVERIFY2(sameSentence(inMan.value(QString::number(code)), meaning),
             qPrintable(inMan.value(QString::number(code))));
    QCOMPARE(inMan.size(), qsizetype(std::size(kExitStatuses)));
}

// What the program returns in each case is a status that --help and the page list.
void TestHelp::returnedStatusesAreListed_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // standard output goes here; empty: a pipe
    QTest::addColumn<ExitStatus>("status");
    QTest::newRow("printed") << QStringList{"--svg"} << QString() << ExitStatus::Done;
    QTest::newRow("disk full") << QStringList{"--html"} << QStringLiteral("/dev/full")
                               << ExitStatus::WriteFailed;
    QTest::newRow("bad value") << QStringList{"--html", "--rows", "0"} << QString()
                               << ExitStatus::BadCommand;
    QTest::newRow("contrast below")
        << QStringList{"--html", "--min-contrast", "21"} << QString() << ExitStatus::TooLowContrast;
}

void TestHelp::returnedStatusesAreListed() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(ExitStatus, status);
    int code = -1;
    QCOMPARE(run(arguments, nullptr, &code, output), QProcess::NormalExit);
    const auto entry = std::find_if(std::begin(kExitStatuses), std::end(kExitStatuses),
                                    [&](const ExitStatusEntry &e) { return e.status == status; });
    QVERIFY(entry != std::end(kExitStatuses));
    QCOMPARE(code, entry->code);
    QVERIFY2(helpStatuses(help).contains(code), qPrintable(QString::number(code)));
    QVERIFY2(manEntries(man, QStringLiteral("EXIT STATUS")).contains(QString::number(code)),
             qPrintable(QString::number(code)));
}

// The sentence on the options each output refuses names exactly the ones the table marks.
void TestHelp::whichOutputsTakeWhich_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("forImages");
    QTest::addColumn<bool>("forHtml");
    for (const TableOption &o : TableOptions())
        QTest::newRow(o.name.data())
            << QStringLiteral("--") + text(o.name) << o.forImages << o.forHtml;
}

void TestHelp::whichOutputsTakeWhich() {
    QFETCH(QString, option);
    QFETCH(bool, forImages);
    QFETCH(bool, forHtml);
    const QString flat = QString(help).replace('\n', ' ');
    static const QRegularExpression sentence(QStringLiteral(
        "--png and --svg take only ([^;]*); --html takes every option but ([^.]*)\\."));
    const QRegularExpressionMatch m = sentence.match(flat);
    QVERIFY2(m.hasMatch(), qPrintable(help));
    // Whole names only: --text is not --text-color.
    const QRegularExpression name(QRegularExpression::escape(option) + "(?![-\\w])");
    QCOMPARE(name.match(m.captured(1)).hasMatch(), forImages);
    QCOMPARE(name.match(m.captured(2)).hasMatch(), !forHtml);
}

// Every line fits a terminal of 80 columns; the Japanese characters take two each.
void TestHelp::fitsATerminal() {
    for (const QString &line : help.split('\n')) {
        int columns = 0;
        for (const QChar c : line)
            columns += c.unicode() >= 0x3000 && c.unicode() < 0xFF61 ? 2 : 1;
        QVERIFY2(columns <= 80, qPrintable(line));
    }
}

QTEST_APPLESS_MAIN(TestHelp)
#include "test_help.moc"
