#include "ansistring.h"
#include "contrastcheck.h"
#include "tablegenerator.h"

#include <QtTest>

// Whether a cell text shows anything, from the table of cell texts the command line's test
// reads too (cell-texts.txt), and what the contrast check then reports.
class TestVisibleText : public QObject {
    Q_OBJECT
private slots:
    void cellTexts_data();
    void cellTexts();
};

void TestVisibleText::cellTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shows");
    QFile file(QStringLiteral(MAROVEL_CELL_TEXTS));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    int rows = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        QVERIFY2(tab > 0, line.constData());
        const QByteArray kind = line.left(tab);
        QVERIFY2(kind == "text" || kind == "none", line.constData());
        const QString text = QString::fromUtf8(line.mid(tab + 1));
        QTest::addRow("%s '%s'", kind.constData(), qPrintable(text)) << text << (kind == "text");
        ++rows;
    }
    QVERIFY(rows > 30);
}

void TestVisibleText::cellTexts() {
    QFETCH(QString, text);
    QFETCH(bool, shows);
    const AnsiString cp932 = AnsiFromUtf16(text.toStdU16String());
    QCOMPARE(HasVisibleText(cp932), shows);

    // Black text on blue cells is 2.44:1: below any least, unless there is no text.
    TableSettings settings;
    settings.cellText = cp932;
    settings.topLeft = settings.topRight = settings.bottomLeft = settings.bottomRight = clBlue;
    const LowestContrast lowest = FindLowestContrast(settings, GenerateTable(settings));
    QCOMPARE(lowest.hasText, shows);
    QCOMPARE(lowest.ratio < kReadableContrast, shows);
}

QTEST_GUILESS_MAIN(TestVisibleText)
#include "test_visibletext.moc"
