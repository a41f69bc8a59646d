/*
 * Drives a TForm1 window with real key, mouse and wheel events, then checks what it produces: the
 * HTML table in html_e, the preview image in mihon, the colour swatches and the clipboard. QtTest
 * runs init before each test function and cleanup after it, so every test starts from a newly
 * built, shown and active window. The clipboard and the home directory are the only things a test
 * can leave behind. The helpers act like a user: typeInto, clearBox and focusAway edit boxes and
 * leave them. html, rowsInHtml and cellsInFirstRow read the output, and markPreview paints a known
 * colour so a test can tell whether the preview was redrawn.
 */
#include "activewindow.h"
#include "ansiqt.h"
#include "syscolors.h"
#include "tab.h"
#include "tablegenerator.h"
#include "tcolordialog.h"
#include "windowtestmain.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDirIterator>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTimer>

#include <functional>

// Registers the std::function type with the meta-type system so it can be a column in a QTest data
// table, as the write column of sameTextWritesKeepCaretAndSelection_data is.
Q_DECLARE_METATYPE(std::function<void(TForm1 *)>)

// The window's behaviour through real key and mouse events: what regenerates,
// with which rows and preview, the colour dialog, the arrows and the copy.
class TestEvents : public QObject {
    Q_OBJECT

public:
    // Keeps the directory that nothingWrittenToHome later searches for any entry the window left
    // there.
    explicit TestEvents(const QString &home)
        : m_home(home) {}

private slots:
    void init();
    void cleanup();
    void rowsTypedFourThenFive();
    void zeroOrNegativeCounts_data();
    void zeroOrNegativeCounts();
    void loneSignCountsAsOne();
    void emptiedRowsBoxRegeneratesNothing();
    void emptiedBorder();
    void upDownWritesItsOwnPosition();
    void textOnlyChangesLeavePreview_data();
    void textOnlyChangesLeavePreview();
    void unitPickRegenerates();
    void headerCellsSurviveRepaint();
    void cancelledDialogChangesNothing();
    void confirmedUnchangedColourRegenerates();
    void eachButtonOpensWithItsSwatch();
    void confirmedColourReachesTable();
    void oneDialogServesEveryButton();
    void copyPutsWholeTextWithCrLf();
    void copyOfEmptiedBoxKeepsClipboard();
    void handTypedTextIsCopiedUntilExposed();
    void blinkingCaretNeverRegenerates();
    void longCellTextKeepsOutputExact();
    void sameTextWritesKeepCaretAndSelection_data();
    void sameTextWritesKeepCaretAndSelection();
    void wheelActsOnlyWithFocus_data();
    void wheelActsOnlyWithFocus();
    void nothingWrittenToHome();

private:
    void showActive();
    void typeInto(QWidget *control, const QString &keys);
    void clearBox(QWidget *control);
    void focusAway();
    int rowsInHtml() const;
    int cellsInFirstRow() const;
    QString html() const { return ToQString(m_form->html_e->Text()); }
    QColor previewPixel(int x, int y) const { return m_form->mihon->Image().pixelColor(x, y); }
    void markPreview();
    void runDialog(QObject *button, const std::function<void(QColorDialog *)> &inside);
    static void clickArrow(QWidget *updown, bool up);

    QString m_home;
    TForm1 *m_form = nullptr;
};

// Each test gets its own window, so values typed into boxes or colours picked by one test never
// reach the next.
void TestEvents::init() {
    m_form = new TForm1;
    showActive();
}

void TestEvents::cleanup() {
    delete m_form;
    m_form = nullptr;
}

// On failure QVERIFY returns only from this helper; the failure is still recorded for the test
// that called it.
void TestEvents::showActive() {
    QVERIFY(ShowActive(*m_form));
}

// Focus is set only if neither the control nor its focus proxy already holds it. The keys then go
// to whatever widget really has the focus, which for a composite control such as a spin box is its
// inner edit.
void TestEvents::typeInto(QWidget *control, const QString &keys) {
    if (!control->hasFocus() && !(control->focusProxy() && control->focusProxy()->hasFocus()))
        control->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

// Ctrl+A followed by Backspace empties the box the way a user would, so it goes through the same
// change handling as typing and not through a programmatic SetText.
void TestEvents::clearBox(QWidget *control) {
    control->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
}

// Leaving a count box is what corrects its value, as the tests check: a typed 45 becomes 30, and a
// 0 or -3 becomes 1.
void TestEvents::focusAway() {
    // The focus moves on to another control, as a click on a button would move it.
    m_form->CheckBox1->setFocus(Qt::MouseFocusReason);
}

// Counts one "<TR>" per table row, so it depends on the generator writing its tags in upper case.
int TestEvents::rowsInHtml() const {
    return html().count(QStringLiteral("<TR>"));
}

// Counts the "bgcolor" attributes between the first "<TR>" and the first "</TR>", so only coloured
// cells are counted. A table with no rows, such as "<TABLE border=\"1\">\r\n</TABLE>", gives 0.
int TestEvents::cellsInFirstRow() const {
    const QString h = html();
    const qsizetype start = h.indexOf("<TR>");
    const qsizetype end = h.indexOf("</TR>");
    if (start < 0 || end < 0)
        return 0;
    return h.mid(start, end - start).count(QStringLiteral("bgcolor"));
}

// The TColor 0x00123456 reads back as red 0x56, green 0x34, blue 0x12, so TColor holds red in its
// low byte. Tests later compare against this colour to show that nothing repainted the preview.
void TestEvents::markPreview() {
    TCanvas *canvas = m_form->mihon->Canvas();
    canvas->SetBrushColor(0x00123456);
    canvas->FillRect(0, 0, 150, 150);
    QCOMPARE(previewPixel(2, 2), QColor(0x56, 0x34, 0x12));
}

// The click opens the modal dialog, and its event loop blocks mouseClick. A zero-delay timer
// queued before the click fires inside that loop, finds the visible QColorDialog among the
// top-level widgets and hands it to inside. inside must accept or reject the dialog so that the
// click returns.
void TestEvents::runDialog(QObject *button, const std::function<void(QColorDialog *)> &inside) {
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QColorDialog *>(top); dialog && dialog->isVisible()) {
                seen = true;
                inside(dialog);
                return;
            }
        }
    });
    // If no dialog appears, seen stays false and the QVERIFY2 below fails the test.
    QTest::mouseClick(qobject_cast<QWidget *>(button), Qt::LeftButton);
    QVERIFY2(seen, "the colour dialog did not open");
}

void TestEvents::clickArrow(QWidget *updown, bool up) {
    // Aims at the horizontal middle, at a quarter of the height for up and three quarters for
    // down; on a 40-pixel-high up-down that is y=10 or y=30. The click goes to the child under
    // that point, in the child's own coordinates, or to the up-down itself if there is none.
    const QPoint at(updown->width() / 2, up ? updown->height() / 4 : updown->height() * 3 / 4);
    QWidget *target = updown->childAt(at) ? updown->childAt(at) : updown;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(updown, at));
}

// The window starts with 5 rows. Typing 4 then 5 shows 45 while the box has the focus, and only
// leaving the box clamps it.
void TestEvents::rowsTypedFourThenFive() {
    clearBox(m_form->tate_b);
    QCOMPARE(ToQString(m_form->tate_b->Text()), QString());
    QCOMPARE(rowsInHtml(), 5); // an empty box regenerates nothing
    typeInto(m_form->tate_b, "4");
    QCOMPARE(rowsInHtml(), 4);
    typeInto(m_form->tate_b, "5");
    QCOMPARE(m_form->tate_b->Value(), 45);
    QCOMPARE(rowsInHtml(), 4); // 45 is above 30: skipped
    focusAway();
    QCOMPARE(ToQString(m_form->tate_b->Text()), QStringLiteral("30"));
    QCOMPARE(rowsInHtml(), 30);
    QCOMPARE(previewPixel(2, 147), ResolveColor(0x00FF0000)); // row 30, bottom-left blue
}

// Each row names a spin box by its object name, which the test looks up with findChild.
void TestEvents::zeroOrNegativeCounts_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("rows 0") << "tate_b"
                            << "0";
    QTest::newRow("rows -3") << "tate_b"
                             << "-3";
    QTest::newRow("columns 0") << "yoko_b"
                               << "0";
    QTest::newRow("columns -3") << "yoko_b"
                                << "-3";
}

// While the box is focused, a zero or negative count gives a table with no rows and a preview
// filled with clBtnFace. Once the box is left it shows 1; the other count stays at its default 5,
// so the table has one row of five cells or five rows of one cell.
void TestEvents::zeroOrNegativeCounts() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    auto *spin = m_form->findChild<TSpinEdit *>(box);
    clearBox(spin);
    typeInto(spin, typed);
    QCOMPARE(html(), QStringLiteral("<TABLE border=\"1\">\r\n</TABLE>"));
    QCOMPARE(previewPixel(2, 2), ResolveColor(clBtnFace));
    focusAway();
    QCOMPARE(ToQString(spin->Text()), QStringLiteral("1"));
    if (box == "tate_b") {
        QCOMPARE(rowsInHtml(), 1);
        QCOMPARE(cellsInFirstRow(), 5);
    } else {
        QCOMPARE(rowsInHtml(), 5);
        QCOMPARE(cellsInFirstRow(), 1);
    }
}

// A lone "+" already regenerates one row, and leaving the box keeps the "+" as typed, unlike 0,
// which is rewritten to "1".
void TestEvents::loneSignCountsAsOne() {
    clearBox(m_form->tate_b);
    typeInto(m_form->tate_b, "+");
    QCOMPARE(rowsInHtml(), 1);
    focusAway();
    QCOMPARE(ToQString(m_form->tate_b->Text()), QStringLiteral("+"));
    QCOMPARE(rowsInHtml(), 1);
}

// kari is typed into first so that html differs from the start-up table. The emptied rows box
// neither regenerates nor gets corrected when left, and the next kari change builds the table with
// one row.
void TestEvents::emptiedRowsBoxRegeneratesNothing() {
    typeInto(m_form->kari, "x");
    const QString before = html();
    clearBox(m_form->tate_b);
    QCOMPARE(html(), before);
    focusAway();
    QCOMPARE(ToQString(m_form->tate_b->Text()), QString());
    typeInto(m_form->kari, "y");
    QCOMPARE(rowsInHtml(), 1);
}

void TestEvents::emptiedBorder() {
    typeInto(m_form->kari, "z");
    const QString before = html();
    clearBox(m_form->keisen);
    QCOMPARE(html(), before);
    typeInto(m_form->keisen, "3");
    QVERIFY(html().startsWith("<TABLE border=\"3\">\r\n"));
    // Another event regenerates with the border text as it stands, empty or not.
    clearBox(m_form->keisen);
    typeInto(m_form->kari, "w");
    QVERIFY(html().startsWith("<TABLE border=\"\">\r\n"));
}

// The up-down steps from its own position and not from the typed 50, so the first up click writes
// 1. Three down clicks from 2 reach 0, and the third changes nothing.
void TestEvents::upDownWritesItsOwnPosition() {
    typeInto(m_form->haba, "50");
    QVERIFY(html().contains("width=\"50%\""));
    clickArrow(m_form->haba_ud, true);
    QCOMPARE(ToQString(m_form->haba->Text()), QStringLiteral("1"));
    QVERIFY(html().contains("width=\"1%\""));
    clickArrow(m_form->haba_ud, true);
    QCOMPARE(ToQString(m_form->haba->Text()), QStringLiteral("2"));
    clickArrow(m_form->haba_ud, false);
    clickArrow(m_form->haba_ud, false);
    clickArrow(m_form->haba_ud, false); // at 0: nothing moves, nothing is written
    QCOMPARE(ToQString(m_form->haba->Text()), QStringLiteral("0"));
    QCOMPARE(m_form->haba_ud->Position(), 0);

    // An up-down never takes the focus: a typed 45 stays unclamped.
    clearBox(m_form->tate_b);
    typeInto(m_form->tate_b, "45");
    clickArrow(m_form->takasa_ud, true);
    QCOMPARE(ToQString(m_form->tate_b->Text()), QStringLiteral("45"));
    QCOMPARE(ToQString(m_form->takasa->Text()), QStringLiteral("1"));
}

// Each row pairs a box whose value appears only in the HTML text with the fragment that typing 7
// into it produces.
void TestEvents::textOnlyChangesLeavePreview_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("spacing") << "k_haba"
                             << " cellspacing=\"7\"";
    QTest::newRow("padding") << "yohaku"
                             << " cellpadding=\"7\"";
    QTest::newRow("cell text") << "kari"
                               << "7</TD>";
    QTest::newRow("width") << "haba"
                           << " width=\"7%\"";
    QTest::newRow("height") << "takasa"
                            << " height=\"7%\"";
}

// After markPreview, the preview must still hold the mark and redrawPreview() must report false:
// these boxes alter attributes and cell text but no colour or count.
void TestEvents::textOnlyChangesLeavePreview() {
    QFETCH(QString, box);
    QFETCH(QString, attribute);
    markPreview();
    auto *edit = m_form->findChild<TEdit *>(box);
    clearBox(edit);
    typeInto(edit, "7");
    QVERIFY2(html().contains(attribute), qPrintable(html().left(200)));
    QCOMPARE(previewPixel(2, 2), QColor(0x56, 0x34, 0x12));
    QCOMPARE(m_form->redrawPreview(), false);
}

// Typing "%" into the selected combo text picks the other item, and the width loses its percent
// sign: width="100%" becomes width="100". The count staying at 2 shows that no item was added.
void TestEvents::unitPickRegenerates() {
    typeInto(m_form->haba, "100");
    QVERIFY(html().contains("width=\"100%\""));
    m_form->haba_tani->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "%");
    QVERIFY(html().contains("width=\"100\""));
    QCOMPARE(m_form->haba_tani->count(), 2);
}

// The click at (6,8) lands near the check box's indicator. Header cells carry bgcolor #FFFF00, so
// the first preview pixel turns yellow.
void TestEvents::headerCellsSurviveRepaint() {
    markPreview();
    QTest::mouseClick(m_form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(m_form->CheckBox1->Checked());
    QVERIFY(m_form->useHeaderCells());
    QVERIFY(html().contains(" <TH bgcolor=\"#FFFF00\">"));
    QCOMPARE(previewPixel(2, 2), QColor(255, 255, 0));

    // The window's surface is exposed again: the table is rebuilt, still with TH.
    m_form->hide();
    // Marking the preview while the window is hidden means only a rebuild on the new expose can
    // paint yellow again; QTRY waits because the expose is handled later.
    markPreview();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QTRY_COMPARE(previewPixel(2, 2), QColor(255, 255, 0));
    QVERIFY(html().contains("</TH>"));
    QVERIFY(!html().contains("<TD"));

    QTest::mouseClick(m_form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(!m_form->useHeaderCells());
    QVERIFY(html().contains("</TD>"));
}

// Choosing a colour and then rejecting the dialog must leave tc2 at clBlue, the HTML as it was and
// the preview mark in place.
void TestEvents::cancelledDialogChangesNothing() {
    markPreview();
    const QString before = html();
    runDialog(m_form->tc2b, [](QColorDialog *d) {
        d->setCurrentColor(QColor(1, 2, 3));
        d->reject();
    });
    QCOMPARE(m_form->tc2->Color(), clBlue);
    QCOMPARE(html(), before);
    QCOMPARE(previewPixel(2, 2), QColor(0x56, 0x34, 0x12));
}

// The hand-typed "typed" in html_e is overwritten and the preview redrawn, although the dialog was
// accepted without any change and sc is still clYellow.
void TestEvents::confirmedUnchangedColourRegenerates() {
    markPreview();
    m_form->html_e->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    QCOMPARE(html(), QStringLiteral("typed"));
    runDialog(m_form->scb, [](QColorDialog *d) { d->accept(); });
    QCOMPARE(m_form->sc->Color(), clYellow);
    QVERIFY(html().startsWith("<TABLE"));
    QCOMPARE(previewPixel(2, 2), QColor(255, 255, 0));
}

void TestEvents::eachButtonOpensWithItsSwatch() {
    struct Corner {
        TButton *button;
        TPanel *swatch;
    };
    const Corner corners[] = {{m_form->scb, m_form->sc},
                              {m_form->tc1b, m_form->tc1},
                              {m_form->tc2b, m_form->tc2},
                              {m_form->ecb, m_form->ec}};
    // step makes each button choose a different colour: (0,0,0), then (10,20,30), (20,40,60) and
    // (30,60,90). Each dialog must open with its own swatch's colour as it was before the choice.
    int step = 0;
    for (const Corner &c : corners) {
        const QColor expected = ResolveColor(c.swatch->Color());
        QColor opened;
        const QColor chosen(10 * step, 20 * step, 30 * step);
        runDialog(c.button, [&](QColorDialog *d) {
            opened = d->currentColor();
            d->setCurrentColor(chosen);
            d->accept();
        });
        QCOMPARE(opened, expected);
        QCOMPARE(ResolveColor(c.swatch->Color()), chosen);
        ++step;
    }
    // Right after another button set a colour, each still opens with its own.
    QColor opened;
    // tc1b was step 1 and so set (10,20,30); it opens with that colour even though ecb set a
    // colour after it.
    runDialog(m_form->tc1b, [&](QColorDialog *d) {
        opened = d->currentColor();
        d->reject();
    });
    QCOMPARE(opened, QColor(10, 20, 30));
}

// The chosen (0x12,0x34,0x56) is stored as TColor 0x00563412. The output must equal a table
// generated from default TableSettings with only bottomRight changed, which shows that no other
// setting moved.
void TestEvents::confirmedColourReachesTable() {
    runDialog(m_form->ecb, [](QColorDialog *d) {
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d->accept();
    });
    QCOMPARE(m_form->ec->Color(), TColor(0x00563412));
    TableSettings settings;
    settings.bottomRight = 0x00563412;
    QCOMPARE(m_form->html_e->Text(), GenerateTable(settings).html);
    QCOMPARE(previewPixel(22, 22), QColor(0x12, 0x34, 0x56));
}

// One dialog object for the window's life: a dialog made and destroyed at each opening
// leaves some 4 KB behind in Qt every time.
void TestEvents::oneDialogServesEveryButton() {
    // scb appears both first and last, so a button is reopened after all the others have used the
    // dialog.
    const QList<QObject *> buttons = {m_form->scb, m_form->tc1b, m_form->tc2b, m_form->ecb,
                                      m_form->scb};
    QList<QPointer<QColorDialog>> opened;
    // confirm alternates between reject and accept, so the shared dialog is checked after both
    // outcomes.
    bool confirm = false;
    for (QObject *button : buttons) {
        runDialog(button, [&](QColorDialog *d) {
            opened << d;
            confirm ? d->accept() : d->reject();
        });
        confirm = !confirm;
    }
    QCOMPARE(opened.size(), buttons.size());
    // A QPointer turns null when its object is destroyed, which would catch a dialog deleted after
    // closing. Every pointer must be the first one, so only one dialog object ever served the
    // buttons.
    for (const QPointer<QColorDialog> &d : opened) {
        QVERIFY2(d != nullptr, "a dialog was destroyed after its opening");
        QCOMPARE(d.data(), opened.first().data());
    }
    QCOMPARE(m_form->findChildren<QColorDialog *>().size(), 1);
}

void TestEvents::copyPutsWholeTextWithCrLf() {
    // The clipboard is preset so that a copy which writes nothing still fails the comparison.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, html());
    QCOMPARE(copied.size(), 868); // 893 bytes, each of the 25 stars being two of them
    QVERIFY(copied.contains("\r\n<TR>\r\n"));
    // A selection in html_e after the copy is accepted only while html_e has the focus.
    QVERIFY(!m_form->html_e->hasSelectedText() || m_form->html_e->hasFocus());
}

// Copying an emptied output box leaves the clipboard's earlier content as it was instead of
// clearing it.
void TestEvents::copyOfEmptiedBoxKeepsClipboard() {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    clearBox(m_form->html_e);
    QCOMPARE(html(), QString());
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Text typed by hand is copied as it stands. Hiding and showing the window rebuilds the table,
// after which the copy again holds the 868-character generated table.
void TestEvents::handTypedTextIsCopiedUntilExposed() {
    clearBox(m_form->html_e);
    typeInto(m_form->html_e, "by hand");
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("by hand"));
    m_form->hide();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QTRY_VERIFY(html().startsWith("<TABLE")); // the expose arrives as an event of its own
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text().size(), 868);
}

// Waits through two caret blink periods plus 200 ms; if blink timer events regenerated the table,
// "caret" would be replaced.
void TestEvents::blinkingCaretNeverRegenerates() {
    clearBox(m_form->html_e);
    typeInto(m_form->html_e, "caret");
    QTest::qWait(2 * QApplication::cursorFlashTime() + 200);
    QCOMPARE(html(), QStringLiteral("caret"));
}

void TestEvents::longCellTextKeepsOutputExact() {
    // The output box keeps a long table as bytes while unfocused, and the window reuses
    // the buffer it hands back: every keystroke must still leave exactly the new table.
    m_form->tate_b->SetText("30");
    m_form->yoko_b->SetText("30");
    m_form->kari->SetText(ToAnsiString(QStringLiteral("表ｶx☆").repeated(25)));
    // An empty key string only moves the focus to kari, and end(false) places the caret after the
    // last character without selecting.
    typeInto(m_form->kari, QString());
    m_form->kari->end(false);
    // Traced from "…表ｶx☆": A types "a", the first Backspace removes it, the second removes the
    // final "☆", and B types "b". The cell text then ends "表ｶx☆表ｶxb", as checked below.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_B}) {
        QTest::keyClick(m_form->kari, key);
        QCOMPARE(m_form->html_e->Text(), GenerateTable(m_form->tableSettings()).html);
        QVERIFY(m_form->html_e->holdsShownPartOnly());
    }
    const QString table = ToQString(GenerateTable(m_form->tableSettings()).html);
    QVERIFY(table.contains(QStringLiteral("表ｶx☆表ｶxb</TD>")));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), table);
    // Clicking the output box gives it the focus, after which it holds the whole text and no
    // longer only the shown part.
    QTest::mouseClick(m_form->html_e, Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(!m_form->html_e->holdsShownPartOnly());
    QCOMPARE(m_form->html_e->text(), table);
}

// Each write calls a handler or setter that puts back the same text the control already has.
void TestEvents::sameTextWritesKeepCaretAndSelection_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed"); // empty: keep the program's text
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<std::function<void(TForm1 *)>>("write");
    using W = std::function<void(TForm1 *)>;
    QTest::newRow("output rebuilt by a repaint")
        << "html_e" << QString() << 40 << 120 << W([](TForm1 *f) { f->FormCreate(f); });
    QTest::newRow("output rebuilt with nothing changed")
        << "html_e" << QString() << 300 << 310 << W([](TForm1 *f) { f->kariChange(f); });
    QTest::newRow("caret only, far into the output")
        << "html_e" << QString() << 600 << 600 << W([](TForm1 *f) { f->yohakuChange(f); });
    QTest::newRow("width box given its own number by the arrow")
        << "haba"
        << "0" << 0 << 1 << W([](TForm1 *f) { f->haba_udClick(f->haba_ud, btNext); });
    QTest::newRow("unit box given its own text")
        << "haba_tani" << QString() << 1 << 0
        << W([](TForm1 *f) { f->haba_tani->SetText(f->haba_tani->Text()); });
    QTest::newRow("count box given its own number")
        << "tate_b" << QString() << 0 << 1 << W([](TForm1 *f) { f->tate_b->setValue(5); });
}

// For each control it records the text, the selection and the caret, and also a screen grab, since
// grabbing the rendered box also catches a change in horizontal scrolling. All four must survive
// the write.
void TestEvents::sameTextWritesKeepCaretAndSelection() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(std::function<void(TForm1 *)>, write);
    auto *owner = m_form->findChild<QWidget *>(control);
    QVERIFY(owner != nullptr);
    if (!typed.isEmpty()) {
        clearBox(owner);
        typeInto(owner, typed);
    }
    owner->setFocus(Qt::MouseFocusReason);
    QWidget *focus = QApplication::focusWidget();
    auto *box = qobject_cast<QLineEdit *>(focus);
    if (box == nullptr)
        box = focus->findChild<QLineEdit *>(); // the edit field of a combo box
    QVERIFY(box != nullptr);
    // A negative length selects backwards and leaves the caret at its start. For example, anchor 1
    // and caret 0 give setSelection(1, -1): the first character is selected with the caret at 0.
    box->setSelection(anchor, caret - anchor);
    // With anchor equal to caret the selection is empty, so the caret is placed explicitly.
    if (anchor == caret)
        box->setCursorPosition(caret);
    const QString text = box->text();
    const QString selected = box->selectedText();
    const QImage look = box->grab().toImage();

    write(m_form);

    QCOMPARE(box->text(), text);
    QCOMPARE(box->cursorPosition(), caret);
    QCOMPARE(box->selectedText(), selected);
    QCOMPARE(box->grab().toImage(), look); // scrolled to the same place
}

// "tate_b/up" names the child "up" inside tate_b. Only the focused combo box is expected to step
// its unit.
void TestEvents::wheelActsOnlyWithFocus_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("stepsUnit");
    QTest::newRow("combo box without focus") << "haba_tani" << false << false;
    QTest::newRow("combo box with focus") << "haba_tani" << true << true;
    QTest::newRow("spin edit without focus") << "keisen" << false << false;
    QTest::newRow("spin edit with focus") << "keisen" << true << false;
    QTest::newRow("spin edit arrow") << "tate_b/up" << false << false;
    QTest::newRow("up-down") << "haba_ud" << false << false;
    QTest::newRow("edit box without focus") << "kari" << false << false;
    QTest::newRow("edit box with focus") << "kari" << true << false;
}

void TestEvents::wheelActsOnlyWithFocus() {
    QFETCH(QString, control);
    QFETCH(bool, focused);
    QFETCH(bool, stepsUnit);
    // A path with a slash looks up the first part on the form and then the last part inside it.
    const QStringList path = control.split('/');
    auto *target = m_form->findChild<QWidget *>(path.first());
    QVERIFY(target != nullptr);
    if (path.size() > 1)
        target = target->findChild<QWidget *>(path.last());
    QVERIFY(target != nullptr);

    typeInto(m_form->haba, "50");
    // A count above 30 stands in the box that has the focus; moving the focus would
    // correct it to 30 and regenerate.
    clearBox(m_form->yoko_b);
    typeInto(m_form->yoko_b, "45");
    // Focusing the target moves the focus away from yoko_b, which corrects its 45 to 30 before the
    // wheel event. The expected "30" comes from that, and "45" shows that the wheel itself moved
    // no focus.
    if (focused)
        target->setFocus(Qt::MouseFocusReason);
    QWidget *focus = QApplication::focusWidget();
    const QString before = html();
    QSignalSpy unitChanges(m_form->haba_tani, &TComboBox::OnChange);
    QVERIFY(before.contains("width=\"50%\""));

    // A wheel notch as the window system delivers it: to the window, at a point. On a
    // combo box, the point is its arrow, which the box handles itself.
    const QRect area = target->rect();
    const QPoint aim = qobject_cast<TComboBox *>(target)
                           ? QPoint(area.right() - 4, area.center().y())
                           : area.center();
    const QPoint at = target->mapTo(m_form, aim);
    // A delta of -120 is one notch of a standard wheel, turned towards the user.
    QWheelEvent wheel(at, m_form->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked as spontaneous and sent to the window handle, the event goes through Qt's own routing
    // to the widget under the point, as a real notch would.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(m_form->windowHandle(), &wheel);

    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(m_form->yoko_b->Text(), AnsiString(focused ? "30" : "45"));
    if (stepsUnit) {
        QCOMPARE(m_form->haba_tani->Text(), ToAnsiString(QStringLiteral("ﾋﾟｸｾﾙ")));
        QVERIFY(html().contains("width=\"50\""));
        // The unit spy must see exactly one OnChange for a single notch.
        QCOMPARE(unitChanges.count(), 1);
    } else {
        QCOMPARE(m_form->haba_tani->Text(), ToAnsiString(QStringLiteral("％")));
        QCOMPARE(html(), before);
    }
}

void TestEvents::nothingWrittenToHome() {
    // Setting a custom colour and accepting the dialog, then deleting and rebuilding the window,
    // runs any code the window has for destruction and construction. Every entry under m_home,
    // hidden ones and subdirectories included, is then listed, and any entry fails the test.
    runDialog(m_form->scb, [](QColorDialog *d) {
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        d->setCurrentColor(QColor(4, 5, 6));
        d->accept();
    });
    delete m_form;
    m_form = new TForm1;
    QStringList written;
    QDirIterator it(m_home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        written << it.next();
    QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
}

MAROVEL_WINDOW_TEST_MAIN(TestEvents)
#include "test_events.moc"
