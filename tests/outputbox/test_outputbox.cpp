// The output box and its shown-part cache: a box that holds only the shown part of a
// long text must look, read, copy and edit exactly like one that holds the whole text.

#include "activewindow.h"
#include "ansiqt.h"
#include "outputbox.h"
#include "shownpart.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A 30 x 30 table's worth of lines with the given cell text.
QString Table(const QString &cell, int cells = 900) {
    QString html = QStringLiteral("<TABLE border=\"1\">\r\n<TR>\r\n");
    for (int i = 0; i < cells; ++i)
        html +=
            QStringLiteral(" <TD bgcolor=\"#%1\">").arg(i * 2731 % 0x1000000, 6, 16, QChar(u'0')) +
            cell + QStringLiteral("</TD>\r\n");
    return html + QStringLiteral("</TABLE>");
}

// Two boxes of the window's output size side by side: one written the fast way, one the
// plain way, and a third control to take the focus.
struct Boxes {
    QWidget window;
    OutputBox *fast = new OutputBox(&window);
    OutputBox *plain = new OutputBox(&window);
    TEdit *other = new TEdit(&window);

    Boxes() {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(12);
        window.setFont(font);
        for (TEdit *edit : std::initializer_list<TEdit *>{fast, plain, other})
            edit->setFixedSize(166, 20);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(fast);
        layout->addWidget(plain);
    }
    bool show() {
        if (!ShowActive(window))
            return false;
        other->setFocus();
        return true;
    }
    void write(const QString &text) { write(ToAnsiString(text)); }
    void write(const AnsiString &bytes) {
        fast->writeTextShowingStart(bytes);
        plain->SetText(bytes);
        plain->showStart();
    }
    bool lookAlike() const { return fast->grab().toImage() == plain->grab().toImage(); }
};

// A CP932 table whose cells hold `cell`, given as bytes: "<TABLE...", then the cells.
AnsiString ByteTable(const AnsiString &cell, int cells = 900) {
    AnsiString html = ToAnsiString(Table(QStringLiteral("@"), cells));
    AnsiString out;
    for (const char c : html)
        if (c == '@')
            out += cell;
        else
            out += c;
    return out;
}

} // namespace

class TestOutputBox : public QObject {
    Q_OBJECT

private slots:
    void copyBeyondTheClipboardIsRefused();
    void textTooLongToEditIsShownAndCopied();
    void partReachesFarPastTheEdge_data();
    void partReachesFarPastTheEdge();
    void keepsTheWholeUntilReleased();
    void looksAndReadsAsTheWhole_data();
    void looksAndReadsAsTheWhole();
    void writeAnnouncesTheWholeOnce();
    void focusHoldsTheWholeForEditing();
    void clickPlacesCursorAsInTheWhole();
    void copyTakesTheWhole_data();
    void copyTakesTheWhole();
    void wideningHoldsTheWhole();
    void bytesThatReadBackOtherwise_data();
    void bytesThatReadBackOtherwise();
    void sameTextInOtherBytesChangesNothing_data();
    void sameTextInOtherBytesChangesNothing();
    void textTooLongToEditKeptAsBytes();
    void handsBackAnEmptyBuffer_data();
    void handsBackAnEmptyBuffer();
    void anotherListenerChangesNothing();
    void writeThroughQtsOwnSetTextReplacesTheKept_data();
    void writeThroughQtsOwnSetTextReplacesTheKept();
};

void TestOutputBox::partReachesFarPastTheEdge_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");

    QTest::newRow("table, output box") << Table(QStringLiteral("☆")) << 166 << true;
    QTest::newRow("table, wide box") << Table(QStringLiteral("☆")) << 2000 << true;
    QTest::newRow("wider than the text") << Table(QStringLiteral("☆"), 30) << 20000 << false;
    QTest::newRow("short") << QString(511, u'x') << 10 << false;
    QTest::newRow("Greek far out") << QString(5000, u'x') + QStringLiteral("α") << 166 << false;
}

void TestOutputBox::partReachesFarPastTheEdge() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, cut);

    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    ShownPart shown;
    const qsizetype length = shown.length(text, font, width);

    QCOMPARE(length < text.size(), cut);
    if (cut) {
        const QFontMetricsF metrics(font);
        QVERIFY(metrics.horizontalAdvance(text.first(length)) >=
                2 * width + 4 * metrics.maxWidth());
    }
}

void TestOutputBox::keepsTheWholeUntilReleased() {
    ShownPart shown;
    QVERIFY(!shown.keeping());
    shown.keep(QStringLiteral("whole"), 166);
    QVERIFY(shown.keeping());
    QCOMPARE(shown.whole(), QStringLiteral("whole"));
    QVERIFY(shown.covers(166));
    QVERIFY(!shown.covers(167));
    QCOMPARE(shown.release(), QStringLiteral("whole"));
    QVERIFY(!shown.keeping());
    QVERIFY(shown.whole().isEmpty());
}

void TestOutputBox::looksAndReadsAsTheWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("partOnly");

    QTest::newRow("30 x 30 stars") << Table(QStringLiteral("☆")) << true;
    QTest::newRow("1,000-character cells") << Table(QString(1000, u'x')) << true;
    QTest::newRow("Japanese and tabs") << Table(QStringLiteral("見本\tｶﾅ かな")) << true;
    // Two-byte characters whose second byte is the backslash, and one-byte kana.
    QTest::newRow("trail bytes in ASCII") << Table(QStringLiteral("表示ソ十予ｶﾅ\\~")) << true;
    QTest::newRow("short: whole") << Table(QStringLiteral("☆"), 3) << false;
    // Scripts left out of the plain set are drawn from fonts of their own; the box then
    // holds the whole text, also when they stand far out of sight.
    QTest::newRow("Greek: whole") << Table(QStringLiteral("αβγ")) << false;
    QTest::newRow("Cyrillic far out: whole") << QString(5000, u'x') + QStringLiteral("Ж") << false;
}

void TestOutputBox::looksAndReadsAsTheWhole() {
    QFETCH(QString, text);
    QFETCH(bool, partOnly);

    Boxes b;
    QVERIFY(b.show());
    b.write(text);

    QCOMPARE(b.fast->holdsShownPartOnly(), partOnly);
    QCOMPARE(b.fast->wholeText(), text);
    QCOMPARE(b.fast->Text(), b.plain->Text());
    QCOMPARE(b.fast->property("text").toString(), text);
    QCOMPARE(b.fast->cursorPosition(), 0);
    QVERIFY(b.lookAlike());
}

void TestOutputBox::writeAnnouncesTheWholeOnce() {
    Boxes b;
    QVERIFY(b.show());
    QStringList seen;
    connect(b.fast, &TEdit::OnChange, b.fast, [&] { seen << b.fast->wholeText(); });
    const QString first = Table(QStringLiteral("☆"));
    const QString second = Table(QStringLiteral("★"));

    b.fast->writeTextShowingStart(ToAnsiString(first));
    b.fast->writeTextShowingStart(ToAnsiString(first)); // the same again: nothing
    b.fast->writeTextShowingStart(ToAnsiString(second));

    QCOMPARE(seen, (QStringList{first, second}));
    QVERIFY(b.fast->holdsShownPartOnly());
}

void TestOutputBox::focusHoldsTheWholeForEditing() {
    Boxes b;
    QVERIFY(b.show());
    const QString text = Table(QStringLiteral("☆"));
    b.write(text);
    QVERIFY(b.fast->holdsShownPartOnly());
    QSignalSpy changes(b.fast, &TEdit::OnChange);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // from `other` into `fast`

    QVERIFY(b.fast->hasFocus());
    QVERIFY(!b.fast->holdsShownPartOnly());
    QCOMPARE(b.fast->text(), text);
    QCOMPARE(b.fast->selectedText(), text); // keyboard focus selects all, as ever
    QCOMPARE(changes.count(), 0);
    QVERIFY(!b.fast->canUndoEdit());

    // Edits reach the real end of the text, and undo brings the program's text back.
    QTest::keyClick(b.fast, Qt::Key_End);
    QTest::keyClicks(b.fast, "!");
    QCOMPARE(b.fast->wholeText(), text + "!");
    QTest::keyClick(b.fast, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(b.fast->wholeText(), text);
}

void TestOutputBox::clickPlacesCursorAsInTheWhole() {
    Boxes b;
    QVERIFY(b.show());
    b.write(Table(QString(1000, u'x')));
    const QPoint inside(100, b.fast->height() / 2);

    QTest::mouseClick(b.fast, Qt::LeftButton, {}, inside);
    QTest::mouseClick(b.plain, Qt::LeftButton, {}, inside);

    QVERIFY(!b.fast->holdsShownPartOnly());
    QVERIFY(b.fast->cursorPosition() > 0);
    QCOMPARE(b.fast->cursorPosition(), b.plain->cursorPosition());
}

void TestOutputBox::copyTakesTheWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepsPart");

    // Up to a cheap length the copy selects all in the line edit, which then shows the end;
    // past it the whole goes to the clipboard without being laid out, and the box keeps
    // showing the start.
    QTest::newRow("30 x 30 stars: shows the end") << Table(QStringLiteral("☆")) << false;
    QTest::newRow("1,000-character cells: shows the start") << Table(QString(1000, u'x')) << true;
    QTest::newRow("Japanese cells: shows the start")
        << Table(QStringLiteral("表示ソ十予ｶﾅ☆").repeated(100)) << true;
}

void TestOutputBox::copyTakesTheWhole() {
    QFETCH(QString, text);
    QFETCH(bool, keepsPart);

    Boxes b;
    QVERIFY(b.show());
    b.write(text);
    QVERIFY(b.fast->holdsShownPartOnly());
    QApplication::clipboard()->setText(QStringLiteral("before"));

    for (int click = 0; click < 2; ++click) {
        b.fast->SelectAll();
        b.fast->CopyToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Other programs get UTF-8, the same bytes at every request.
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QCOMPARE(copied->data(QStringLiteral("text/plain")), text.toUtf8());
        QCOMPARE(copied->data(QStringLiteral("text/plain")).constData(),
                 copied->data(QStringLiteral("text/plain")).constData());
        QCOMPARE(b.fast->Text(), ToAnsiString(text));
        QCOMPARE(b.fast->holdsShownPartOnly(), keepsPart);
        QVERIFY(!b.fast->hasSelectedText());
    }
    if (!keepsPart) {
        b.plain->SelectAll();
        b.plain->CopyToClipboard();
    }
    QVERIFY(b.other->hasFocus());
    QVERIFY(b.lookAlike());

    // Reaching the box afterwards finds the whole text, with nothing selected.
    QTest::mouseClick(b.fast, Qt::LeftButton, {}, QPoint(5, b.fast->height() / 2));
    QVERIFY(!b.fast->holdsShownPartOnly());
    QCOMPARE(b.fast->text(), text);
    QVERIFY(!b.fast->hasSelectedText());
}

void TestOutputBox::wideningHoldsTheWhole() {
    Boxes b;
    QVERIFY(b.show());
    b.write(Table(QStringLiteral("☆")));
    QVERIFY(b.fast->holdsShownPartOnly());

    b.fast->setFixedWidth(3000);
    b.plain->setFixedWidth(3000);

    QVERIFY(!b.fast->holdsShownPartOnly());
    QVERIFY(b.lookAlike());
}

void TestOutputBox::bytesThatReadBackOtherwise_data() {
    QTest::addColumn<QByteArray>("bytes");

    // Such bytes are not kept: the box reads, shows and copies what the text is in UTF-16.
    QTest::newRow("second code of a character") // ≒ is 81 E0; 87 90 reads as it too
        << QByteArray::fromStdString(ByteTable("\x87\x90"));
    QTest::newRow("byte without a character") << QByteArray::fromStdString(ByteTable("\x80"));
    QTest::newRow("lead byte before a byte it cannot take")
        << QByteArray::fromStdString(ByteTable("\x81\x7f"));
    QTest::newRow("lead byte at the very end")
        << QByteArray::fromStdString(ByteTable("x") + "\x81");
}

void TestOutputBox::bytesThatReadBackOtherwise() {
    QFETCH(QByteArray, bytes);
    const AnsiString written = bytes.toStdString();

    Boxes b;
    QVERIFY(b.show());
    b.write(written);

    QVERIFY(b.fast->Text() != written);
    QCOMPARE(b.fast->Text(), b.plain->Text());
    QCOMPARE(b.fast->wholeText(), b.plain->wholeText());
    QVERIFY(b.lookAlike());
    b.fast->SelectAll();
    b.fast->CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), b.plain->wholeText());
}

void TestOutputBox::sameTextInOtherBytesChangesNothing_data() {
    QTest::addColumn<bool>("exactFirst");
    QTest::newRow("kept bytes, then other bytes") << true;
    QTest::newRow("other bytes, then exact ones") << false;
}

void TestOutputBox::sameTextInOtherBytesChangesNothing() {
    QFETCH(bool, exactFirst);
    const AnsiString exact = ByteTable("\x81\xe0");  // ≒
    const AnsiString second = ByteTable("\x87\x90"); // ≒ again, by its second code
    QCOMPARE(ToQString(second), ToQString(exact));

    Boxes b;
    QVERIFY(b.show());
    b.fast->writeTextShowingStart(exactFirst ? exact : second);
    QVERIFY(b.fast->holdsShownPartOnly());
    QSignalSpy changes(b.fast, &TEdit::OnChange);

    b.fast->writeTextShowingStart(exactFirst ? second : exact);

    QCOMPARE(changes.count(), 0);
    QCOMPARE(b.fast->Text(), exact);
    QVERIFY(b.fast->holdsShownPartOnly());
}

void TestOutputBox::textTooLongToEditKeptAsBytes() {
    // Characters not plain at the start: the box shows a long start of it, as a box that
    // was given the text in UTF-16.
    const AnsiString bytes = ByteTable("\x83\xbf") + AnsiString(TEdit::kEditableLength, 'x'); // α
    Boxes b;
    QVERIFY(b.show());
    QSignalSpy changes(b.fast, &TEdit::OnChange);
    b.write(bytes);

    QCOMPARE(changes.count(), 1);
    QVERIFY(b.fast->tooLongToEdit());
    QVERIFY(b.fast->holdsShownPartOnly());
    QCOMPARE(b.fast->text(), b.plain->text());
    QVERIFY(b.lookAlike());
    QCOMPARE(b.fast->Text(), bytes);
    b.fast->SelectAll();
    b.fast->CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), ToQString(bytes));
    QTest::mouseClick(b.fast, Qt::LeftButton, {}, QPoint(5, b.fast->height() / 2));
    QVERIFY(b.fast->holdsShownPartOnly()); // focused, for its menu, but no caret in a part
    QCOMPARE(b.fast->wholeText(), ToQString(bytes));
}

void TestOutputBox::textTooLongToEditIsShownAndCopied() {
    Boxes w;
    const QString text = QStringLiteral("<TABLE>") + QString(TEdit::kEditableLength, u'x');
    QVERIFY(w.show());
    w.other->setFocus();
    QSignalSpy spy(w.fast, &TEdit::OnChange);
    w.fast->setText(text);
    QCOMPARE(spy.count(), 1);
    QVERIFY(w.fast->tooLongToEdit());
    QVERIFY(w.fast->holdsShownPartOnly());
    QVERIFY(w.fast->text().size() < text.size());

    // Tab reaches it, for its menu and a copy; a click puts no caret into a text it cannot
    // hold (the keys: test_largeoutput).
    QTest::keyClick(w.other, Qt::Key_Tab);
    QVERIFY(w.fast->hasFocus());
    QTest::mouseClick(w.fast, Qt::LeftButton, {}, QPoint(20, 5));
    QVERIFY(w.fast->holdsShownPartOnly());

    QApplication::clipboard()->setText(QStringLiteral("before"));
    w.fast->SelectAll();
    w.fast->CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), text);
    QCOMPARE(w.fast->wholeText(), text);
    QCOMPARE(spy.count(), 1);

    // A shorter text makes it an ordinary box again.
    w.fast->setText(QStringLiteral("short"));
    w.other->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.fast->hasFocus());
}

void TestOutputBox::copyBeyondTheClipboardIsRefused() {
    // Three UTF-8 bytes a character: just past what the clipboard hands on.
    const qsizetype length = TEdit::kClipboardBytes / 3 + 1;
    Boxes w;
    w.fast->setText(QString(length, u'☆'));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QSignalSpy spy(w.fast, &TEdit::OnChange);

    w.fast->SelectAll();
    w.fast->CopyToClipboard();

    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(w.fast->wholeText().size(), length);
    QCOMPARE(spy.count(), 0);
    w.fast->setText(QString()); // hand the memory back before the next test
}

void TestOutputBox::handsBackAnEmptyBuffer_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    const QString stars = Table(QStringLiteral("☆"));
    QTest::newRow("short, then another") << QStringLiteral("a") << QStringLiteral("b");
    QTest::newRow("long kept, then another") << stars << Table(QStringLiteral("★"));
    QTest::newRow("long kept, then the same") << stars << stars;
    QTest::newRow("long kept, then short") << stars << QStringLiteral("x");
    QTest::newRow("long in UTF-16, then the same")
        << Table(QStringLiteral("〜")) << Table(QStringLiteral("〜"));
}

// The string handed back is a buffer to write the next text into, never a text.
void TestOutputBox::handsBackAnEmptyBuffer() {
    QFETCH(QString, first);
    QFETCH(QString, second);

    Boxes b;
    QVERIFY(b.show());
    for (const QString &text : {first, second}) {
        const AnsiString bytes = ToAnsiString(text);
        QVERIFY(b.fast->writeTextShowingStart(bytes).empty());
        QCOMPARE(b.fast->Text(), bytes);
    }
}

// Whoever else listens to the box, a write takes the same path and tells the same.
void TestOutputBox::anotherListenerChangesNothing() {
    Boxes b;
    QVERIFY(b.show());
    QStringList heard;
    connect(b.plain, &QLineEdit::textChanged, b.plain, [&](const QString &t) { heard << t; });
    QSignalSpy alone(b.fast, &TEdit::OnChange);
    QSignalSpy listened(b.plain, &TEdit::OnChange);
    const AnsiString table = ToAnsiString(Table(QStringLiteral("☆")));

    b.fast->writeTextShowingStart(table);
    b.plain->writeTextShowingStart(table);

    QVERIFY(b.fast->holdsShownPartOnly());
    QCOMPARE(b.plain->holdsShownPartOnly(), b.fast->holdsShownPartOnly());
    QCOMPARE(listened.count(), alone.count());
    QCOMPARE(alone.count(), 1);
    QVERIFY(heard.isEmpty()); // textChanged tells only of what the line edit holds
    QVERIFY(b.lookAlike());
    QCOMPARE(b.plain->Text(), table);
}

void TestOutputBox::writeThroughQtsOwnSetTextReplacesTheKept_data() {
    QTest::addColumn<QString>("kept");
    QTest::newRow("kept as bytes") << Table(QStringLiteral("☆"));
    QTest::newRow("kept in UTF-16") << Table(QStringLiteral("〜"));
}

// QLineEdit::setText, reached through a base pointer, is a write like any other: the box
// holds and reads back what it wrote, not the text it kept before.
void TestOutputBox::writeThroughQtsOwnSetTextReplacesTheKept() {
    QFETCH(QString, kept);
    Boxes b;
    QVERIFY(b.show());
    b.fast->writeTextShowingStart(ToAnsiString(kept));
    QVERIFY(b.fast->holdsShownPartOnly());
    QSignalSpy changes(b.fast, &TEdit::OnChange);

    static_cast<QLineEdit *>(b.fast)->setText(QStringLiteral("plain"));

    QCOMPARE(changes.count(), 1);
    QVERIFY(!b.fast->holdsShownPartOnly());
    QCOMPARE(b.fast->wholeText(), QStringLiteral("plain"));
    QCOMPARE(b.fast->Text(), AnsiString("plain"));
}

QTEST_MAIN(TestOutputBox)
#include "test_outputbox.moc"
