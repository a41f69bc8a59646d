/*
 * Checks SharedTextMimeData against a plain QMimeData and against the application clipboard. Each
 * test builds its own object from UTF-8 bytes, either the shared table or a data row. Comparing
 * constData() pointers shows that repeated reads hand back one stored buffer, where equal bytes
 * alone could come from encoding the text anew each time. Only throughTheClipboard passes an
 * object to the clipboard, which takes ownership of it.
 */
#include "sharedtextmimedata.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

// The clipboard text is encoded once: every reader gets that one buffer, and what the
// platforms and other programs see of it is what QMimeData::setText would have offered.
class TestSharedTextMimeData : public QObject {
    Q_OBJECT

private slots:
    void readsShareOneBuffer_data();
    void readsShareOneBuffer();
    void offersWhatSetTextOffers_data();
    void offersWhatSetTextOffers();
    void storedFormatsJoinTheText();
    void latin1AsQtMakesIt_data();
    void latin1AsQtMakesIt();
    void throughTheClipboard();
};

namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kUtf8Plain = QStringLiteral("text/plain;charset=utf-8");

// The table holds CRLF line ends and several non-ASCII characters, so its UTF-8 bytes differ from
// any Latin-1 form and multibyte sequences are exercised.
const QByteArray kTable = QStringLiteral("<TABLE BORDER=1>\r\n<TR>\r\n<TD BGCOLOR=\"#FFFF00\">"
                                         "☆ｶﾅ表</TD>\r\n</TR>\r\n</TABLE>\r\n")
                              .toUtf8();

} // namespace

void TestSharedTextMimeData::readsShareOneBuffer_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("storedByPlatform");

    // xcb renders UTF8_STRING and text/plain from "text/plain".
    QTest::newRow("text/plain") << kPlain << false;
    // Wayland stores "text/plain;charset=utf-8" with setData from "text/plain", and offers it.
    QTest::newRow("text/plain;charset=utf-8, stored") << kUtf8Plain << true;
    QTest::newRow("text/plain;charset=utf-8, asked") << kUtf8Plain << false;
}

void TestSharedTextMimeData::readsShareOneBuffer() {
    QFETCH(QString, format);
    QFETCH(bool, storedByPlatform);

    SharedTextMimeData data(kTable);
    // This stores the text/plain bytes under the row's format through setData. The reads below
    // must still return the shared buffer, not a separate stored copy.
    if (storedByPlatform)
        data.setData(format, data.data(kPlain));
    // Three reads, so a buffer made afresh on each request would show up as a different pointer.
    for (int request = 0; request < 3; ++request) {
        const QByteArray got = data.data(format);
        QCOMPARE(got, kTable);
        QCOMPARE(got.constData(), data.utf8().constData());
    }
}

void TestSharedTextMimeData::offersWhatSetTextOffers_data() {
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("a table") << kTable;
    QTest::newRow("ASCII") << QByteArray("<TD>g</TD>\r\n");
}

void TestSharedTextMimeData::offersWhatSetTextOffers() {
    QFETCH(QByteArray, text);

    SharedTextMimeData data(text);
    QMimeData reference;
    // setText is the yardstick: the format list, the text, and every other format's presence and
    // bytes must match what it offers.
    reference.setText(QString::fromUtf8(text));

    QCOMPARE(data.formats(), reference.formats());
    QCOMPARE(data.hasText(), reference.hasText());
    QCOMPARE(data.text(), reference.text());
    QCOMPARE(data.data(kPlain), reference.data(kPlain));
    for (const QString &other : {QStringLiteral("text/html"), QStringLiteral("text/uri-list"),
                                 QStringLiteral("application/x-qt-image")}) {
        QCOMPARE(data.hasFormat(other), reference.hasFormat(other));
        QCOMPARE(data.data(other), reference.data(other));
    }
    QCOMPARE(data.hasHtml(), reference.hasHtml());
    QCOMPARE(data.hasUrls(), reference.hasUrls());
    QCOMPARE(data.hasImage(), reference.hasImage());
}

void TestSharedTextMimeData::storedFormatsJoinTheText() {
    SharedTextMimeData data(kTable);
    // Once the utf-8 format is stored, formats lists both entries with text/plain first, and
    // text() is still the table.
    data.setData(kUtf8Plain, data.data(kPlain));

    QCOMPARE(data.formats(), QStringList({kPlain, kUtf8Plain}));
    QVERIFY(data.hasFormat(kUtf8Plain));
    QCOMPARE(data.text(), QString::fromUtf8(kTable));
}

void TestSharedTextMimeData::latin1AsQtMakesIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sharesUtf8");

    // sharesUtf8 holds only for ASCII and empty text, whose Latin-1 and UTF-8 bytes are identical,
    // so one buffer can serve both. Any character above U+007F needs a separate Latin-1 buffer.
    QTest::newRow("ASCII") << QStringLiteral("<TD>g</TD>\r\n") << true;
    QTest::newRow("Japanese") << QString::fromUtf8(kTable) << false;
    QTest::newRow("Latin-1 letters") << QStringLiteral("éÿ\u00A0x") << false;
    QTest::newRow("outside the basic plane") << QStringLiteral("a😀b") << false;
    // Made a piece at a time: characters of every length across the seams.
    QTest::newRow("long, mixed") << (QStringLiteral("é☆😀") + QString(1, u'x')).repeated(40000)
                                 << false;
    // The two-character prefix moves every repeated group by two units, so the seams fall inside
    // different characters than in the row above.
    QTest::newRow("long, mixed, shifted")
        << QStringLiteral("xy") + QStringLiteral("😀é☆").repeated(50000) << false;
    QTest::newRow("empty") << QString() << true;
}

void TestSharedTextMimeData::latin1AsQtMakesIt() {
    QFETCH(QString, text);
    QFETCH(bool, sharesUtf8);

    const SharedTextMimeData data(text.toUtf8());
    // The pointer is taken before the comparison, so the later latin1() call must return this same
    // storage rather than a new conversion.
    const char *first = data.latin1().constData();
    // What Qt's xcb clipboard makes of the text for STRING and TEXT, made once for all.
    QCOMPARE(data.latin1(), QString::fromUtf8(data.utf8()).toLatin1());
    QCOMPARE(data.latin1().constData(), first);
    QCOMPARE(first == data.utf8().constData(), sharesUtf8);
}

void TestSharedTextMimeData::throughTheClipboard() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *data = new SharedTextMimeData(kTable);
    clipboard->setMimeData(data);

    QCOMPARE(clipboard->text(), QString::fromUtf8(kTable));
    // A read through the clipboard's own mimeData() yields the object's utf8 buffer itself, not a
    // copy.
    QCOMPARE(clipboard->mimeData()->data(kPlain).constData(), data->utf8().constData());

    // Replacing the text frees the data: the clipboard owns it.
    QPointer<QMimeData> watched(data);
    clipboard->setText(QStringLiteral("next"));
    QVERIFY(watched.isNull());
}

QTEST_MAIN(TestSharedTextMimeData)
#include "test_sharedtextmimedata.moc"
