// The clipboard keeps every format of the program's copy when a compositor puts a copy of
// only its first format in its place, and lets another program's copy be.
#include "clipboardkeeper.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

namespace {

using Formats = QList<std::pair<QString, QByteArray>>;

QMimeData *mimeOf(const Formats &formats) {
    auto *mime = new QMimeData;
    for (const auto &[format, bytes] : formats)
        mime->setData(format, bytes);
    return mime;
}

Formats clipboardFormats() {
    Formats held;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    for (const QString &format : mime->formats())
        held.append({format, mime->data(format)});
    return held;
}

const Formats image{{"image/png", "\x89PNG-grid"}, {"image/svg+xml", "<svg>grid</svg>"}};
const Formats text{{"text/plain", "<TABLE>"}, {"text/plain;charset=utf-8", "<TABLE>"}};

} // namespace

class TestClipboardKeeper : public QObject {
    Q_OBJECT

private slots:
    void offerReplaced_data();
    void offerReplaced();
    void notWatching();
};

void TestClipboardKeeper::offerReplaced_data() {
    QTest::addColumn<Formats>("copied");
    QTest::addColumn<Formats>("offered");
    QTest::addColumn<bool>("putBack");
    QTest::addColumn<bool>("keeping");
    // What Weston offers after it cancelled the program's offer: the first format, its bytes.
    QTest::newRow("image: the PNG alone") << image << Formats{image[0]} << true << true;
    QTest::newRow("text: text/plain alone") << text << Formats{text[0]} << true << true;
    QTest::newRow("the SVG alone") << image << Formats{image[1]} << true << true;
    // Qt adds its own image format to any offer of an image it can read.
    QTest::newRow("the PNG, as Qt reads the offer")
        << image << Formats{image[0], {"application/x-qt-image", "QImage"}} << true << true;
    // Another program's copies.
    QTest::newRow("other text") << text << Formats{{"text/plain", "other"}} << false << false;
    QTest::newRow("a PNG of its own")
        << image << Formats{{"image/png", "\x89PNG-other"}} << false << false;
    QTest::newRow("other formats")
        << text << Formats{{"text/plain", "<TABLE>"}, {"text/html", "<b>"}} << false << false;
    // All of it: nothing lost, nothing to put back.
    QTest::newRow("all formats") << image << image << false << true;
}

void TestClipboardKeeper::offerReplaced() {
    QFETCH(Formats, copied);
    QFETCH(Formats, offered);
    QFETCH(bool, putBack);
    QFETCH(bool, keeping);
    ClipboardKeeper keeper(true, nullptr);
    keeper.put(mimeOf(copied));
    QCOMPARE(clipboardFormats(), copied);
    QVERIFY(keeper.keeping());

    QGuiApplication::clipboard()->setMimeData(mimeOf(offered));
    QCOMPARE(keeper.restored(), putBack ? 1 : 0);
    QCOMPARE(clipboardFormats(), putBack ? copied : offered);
    QCOMPARE(keeper.keeping(), keeping);
    // Once another program's copy is there, a later part of the old copy is not put back.
    if (!keeping) {
        QGuiApplication::clipboard()->setMimeData(mimeOf(Formats{copied[0]}));
        QCOMPARE(keeper.restored(), 0);
    }
}

void TestClipboardKeeper::notWatching() {
    // Off Wayland the keeper only puts the copy on the clipboard.
    ClipboardKeeper keeper(false, nullptr);
    keeper.put(mimeOf(image));
    QGuiApplication::clipboard()->setMimeData(mimeOf(Formats{image[0]}));
    QCOMPARE(keeper.restored(), 0);
    QCOMPARE(clipboardFormats(), Formats{image[0]});
}

QTEST_MAIN(TestClipboardKeeper)
#include "test_clipboardkeeper.moc"
