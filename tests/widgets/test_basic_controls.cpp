/*
 * Puts TButton, TCheckBox, TLabel, TPanel and TUpDown on a real window and checks their behaviour.
 * The tests cover which inputs raise OnClick, how a panel paints its colour and edge, how a label
 * sizes itself, that a control's repaint spares the window, and that Tab and hint requests pass
 * the static controls by. init makes a fresh 200 by 120 PaintCountingWindow before each test and
 * cleanup destroys it, and with it every control parented to it. Tests that send input place their
 * controls first and then call showWindow, because focus and keys need the active window. Data
 * functions supply the rows their paired slots run.
 */
#include "activewindow.h"
#include "paintcounter.h"
#include "syscolors.h"
#include "tbutton.h"
#include "tcheckbox.h"
#include "tlabel.h"
#include "tpanel.h"
#include "tupdown.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// A window that counts its own paint events.
class PaintCountingWindow : public QWidget {
public:
    // Counted by paintEvent below. Tests set it to zero before the step they measure.
    int paints = 0;

protected:
    // Draws nothing, so counting is the handler's only effect.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class TestBasicControls : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonClick_data();
    void buttonClick();
    void checkBoxToggle_data();
    void checkBoxToggle();
    void checkBoxSetFromCodeRaisesNothing();
    void panelPaintsColourAndEdge_data();
    void panelPaintsColourAndEdge();
    void labelShowsPlainText();
    void labelFitsItsText_data();
    void labelFitsItsText();
    void controlRepaintLeavesWindowAlone_data();
    void controlRepaintLeavesWindowAlone();
    void tabSkipsStaticControls();
    void noHintBorrowedFromTheWindow_data();
    void noHintBorrowedFromTheWindow();

private:
    void showWindow();

    // Held here so cleanup frees the window, and through Qt parenting each control a test created
    // on it.
    std::unique_ptr<PaintCountingWindow> m_window;
};

void TestBasicControls::init() {
    m_window = std::make_unique<PaintCountingWindow>();
    m_window->resize(200, 120);
}

void TestBasicControls::cleanup() {
    m_window.reset();
}

void TestBasicControls::showWindow() {
    // Records a failure if the window does not become active.
    QVERIFY(ShowActive(*m_window));
}

// Space, Return and keypad Enter must click like the mouse. A press released outside the button,
// or any other key, must click nothing.
void TestBasicControls::buttonClick_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("expectedClicks");

    QTest::newRow("mouse") << "mouse" << 1;
    QTest::newRow("Space") << "space" << 1;
    QTest::newRow("Return") << "return" << 1;
    QTest::newRow("Enter on the keypad") << "enter" << 1;
    QTest::newRow("pressed, released elsewhere") << "drag-off" << 0;
    QTest::newRow("another key") << "letter" << 0;
}

void TestBasicControls::buttonClick() {
    QFETCH(QString, input);
    QFETCH(int, expectedClicks);

    auto *button = new TButton(m_window.get());
    button->setGeometry(21, 6, 36, 17);
    button->setText(QStringLiteral("左上"));
    QList<QObject *> senders;
    // Records each sender, so the test checks both how many clicks came and that the button itself
    // sent them.
    connect(button, &TButton::OnClick, this, [&](QObject *sender) { senders.append(sender); });
    showWindow();
    button->setFocus();
    // Waits, because focus arrives through events after the window becomes active.
    QTRY_COMPARE(QApplication::focusWidget(), button);

    if (input == "mouse") {
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (input == "space") {
        QTest::keyClick(button, Qt::Key_Space);
    } else if (input == "return") {
        QTest::keyClick(button, Qt::Key_Return);
    } else if (input == "enter") {
        // Keypad Enter is a key code of its own and carries KeypadModifier.
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (input == "drag-off") {
        QTest::mousePress(button, Qt::LeftButton);
        // Released 20 pixels past the right edge, outside the button, so the press ends without a
        // click.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 20, 5));
    } else {
        QTest::keyClick(button, Qt::Key_A);
    }

    QCOMPARE(senders.size(), expectedClicks);
    for (QObject *sender : senders)
        QCOMPARE(sender, button);
}

// Each input runs from both states, so the box is seen toggling both ways.
void TestBasicControls::checkBoxToggle_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("start");

    QTest::newRow("box, from clear") << "box" << false;
    QTest::newRow("box, from checked") << "box" << true;
    QTest::newRow("caption, from clear") << "caption" << false;
    QTest::newRow("caption, from checked") << "caption" << true;
    QTest::newRow("Space, from clear") << "space" << false;
    QTest::newRow("Space, from checked") << "space" << true;
}

void TestBasicControls::checkBoxToggle() {
    QFETCH(QString, input);
    QFETCH(bool, start);

    auto *box = new TCheckBox(m_window.get());
    box->setGeometry(8, 104, 80, 17);
    box->setText(QStringLiteral("見出し"));
    box->setChecked(start);
    QList<bool> seen;
    QList<QObject *> senders;
    // Reading Checked() inside the handler shows the state the box has at the moment OnClick is
    // raised.
    connect(box, &TCheckBox::OnClick, this, [&](QObject *sender) {
        senders.append(sender);
        seen.append(box->Checked());
    });
    showWindow();
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);

    if (input == "space") {
        QTest::keyClick(box, Qt::Key_Space);
    } else {
        // The click point comes from the style's own rectangles for the indicator or the caption,
        // so it lands on that part under any style. The emptiness check stops a click landing
        // nowhere.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const auto element =
            input == "box" ? QStyle::SE_CheckBoxIndicator : QStyle::SE_CheckBoxContents;
        const QRect area = box->style()->subElementRect(element, &option, box);
        QVERIFY(!area.isEmpty());
        QTest::mouseClick(box, Qt::LeftButton, {}, area.center());
    }

    QCOMPARE(box->Checked(), !start);
    // A single entry holding the new state shows OnClick fired once and only after the state
    // changed.
    QCOMPARE(seen, QList<bool>{!start}); // once, reading the new state
    QCOMPARE(senders.first(), box);
}

// The window is never shown. Setting the state from code must leave OnClick silent in both
// directions.
void TestBasicControls::checkBoxSetFromCodeRaisesNothing() {
    auto *box = new TCheckBox(m_window.get());
    int clicks = 0;
    connect(box, &TCheckBox::OnClick, this, [&] { ++clicks; });
    box->setChecked(true);
    box->setChecked(false);
    QCOMPARE(clicks, 0);
}

// Named colours, arbitrary channel values, and a system colour that must be resolved before pixels
// can be compared.
void TestBasicControls::panelPaintsColourAndEdge_data() {
    QTest::addColumn<TColor>("color");

    QTest::newRow("yellow") << clYellow;
    QTest::newRow("aqua") << clAqua;
    QTest::newRow("black") << clBlack;
    QTest::newRow("odd channels") << TColor(0x00123456);
    QTest::newRow("button face, a system colour") << clBtnFace;
}

void TestBasicControls::panelPaintsColourAndEdge() {
    QFETCH(TColor, color);

    auto *panel = new TPanel(m_window.get());
    panel->setGeometry(4, 6, 17, 16);
    // Starting from white makes the later setColor a real change in every row.
    panel->setColor(clWhite);
    showWindow();
    // Attached only after the window is shown, so the only paint counted is the one setColor
    // causes.
    auto *counter = new PaintCounter(panel);

    panel->setColor(color);
    QCOMPARE(counter->paints, 1); // painted before the write returned
    QCOMPARE(panel->Color(), color);

    const QImage image = panel->grab().toImage();
    QCOMPARE(image.size(), QSize(17, 16));
    // Compared as resolved plain RGB, so a system colour such as clBtnFace matches what was
    // painted.
    const QRgb fill = ResolveColor(color).rgb();
    const QRgb shadow = ResolveColor(clBtnShadow).rgb();
    const QRgb highlight = ResolveColor(clBtnHighlight).rgb();
    // The two edge colours must differ, or a panel with its edges swapped would pass.
    QVERIFY(shadow != highlight);
    // r and b are the last column and row of the 17 by 16 panel. The top row and left column are
    // shadow, and the right column and bottom row, corners included, are highlight. For example,
    // (16, 0) and (0, 15) are highlight. Inside is the fill.
    const int r = 16;
    const int b = 15;
    QCOMPARE(image.pixel(1, 1), fill);
    QCOMPARE(image.pixel(8, 8), fill);
    QCOMPARE(image.pixel(r - 1, b - 1), fill);
    for (int x = 0; x < r; ++x)
        QCOMPARE(image.pixel(x, 0), shadow);
    for (int y = 0; y < b; ++y)
        QCOMPARE(image.pixel(0, y), shadow);
    for (int y = 0; y <= b; ++y)
        QCOMPARE(image.pixel(r, y), highlight);
    for (int x = 0; x <= r; ++x)
        QCOMPARE(image.pixel(x, b), highlight);
}

// The text must be shown as given even when it looks like markup.
void TestBasicControls::labelShowsPlainText() {
    auto *tagged = new TLabel(m_window.get());
    tagged->setText(QStringLiteral("<TH>で出力"));
    auto *plain = new TLabel(m_window.get());
    plain->setText(QStringLiteral("で出力"));

    // Read as markup the tag would vanish and both labels would be equally wide.
    const int tagWidth = QFontMetrics(tagged->font()).horizontalAdvance(QStringLiteral("<TH>"));
    QVERIFY(tagWidth > 0);
    // A pixel of slack allows for rounding in the label's measured width.
    QVERIFY2(tagged->width() - plain->width() >= tagWidth - 1,
             qPrintable(QString("%1 vs %2").arg(tagged->width()).arg(plain->width())));
    QCOMPARE(tagged->text(), QStringLiteral("<TH>で出力"));
}

// A one-line label resizes to its text whatever width it was given. A wrapped label keeps the
// given width and grows by whole lines. Both orders of setText and setWordWrap are tried, so the
// fit must follow whichever call comes last.
void TestBasicControls::labelFitsItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("wrapFirst");
    QTest::addColumn<int>("givenWidth");

    QTest::newRow("one line grows") << "仮文字列" << false << false << 12;
    QTest::newRow("one line shrinks") << "縦" << false << false << 80;
    QTest::newRow("wrapped, text before wrap") << "枠線の太さ" << true << false << 38;
    QTest::newRow("wrapped, wrap before text") << "枠線の太さ" << true << true << 38;
    QTest::newRow("wrapped, narrow") << "内部余白" << true << false << 27;
}

void TestBasicControls::labelFitsItsText() {
    QFETCH(QString, text);
    QFETCH(bool, wrap);
    QFETCH(bool, wrapFirst);
    QFETCH(int, givenWidth);

    auto *label = new TLabel(m_window.get());
    label->setGeometry(11, 76, givenWidth, 12);
    // wrapFirst decides whether word wrap is set before or after the text.
    if (wrapFirst)
        label->setWordWrap(wrap);
    label->setText(text);
    if (!wrapFirst)
        label->setWordWrap(wrap);

    const QFontMetrics metrics(label->font());
    const int lineWidth = metrics.horizontalAdvance(text);
    if (!wrap) {
        // Within a pixel of the text's advance. For example, width 12 grows to fit "仮文字列" and
        // width 80 shrinks to "縦".
        QVERIFY(qAbs(label->width() - lineWidth) <= 1);
        QCOMPARE(label->height(), metrics.height());
    } else {
        QCOMPARE(label->width(), givenWidth);
        // The height must be a whole number of font lines, and at least two, so widths of 38 and
        // 27 must force wrapping.
        const int lines = label->height() / metrics.height();
        QVERIFY2(lines >= 2, qPrintable(QString::number(label->height())));
        QCOMPARE(label->height() % metrics.height(), 0);
    }
    QCOMPARE(label->pos(), QPoint(11, 76)); // fitting keeps the top left corner
}

// One row per control kind. The up-down's repaint is checked on its arrow child.
void TestBasicControls::controlRepaintLeavesWindowAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("button") << "button";
    QTest::newRow("check box") << "checkbox";
    QTest::newRow("label") << "label";
    QTest::newRow("swatch panel") << "panel";
    QTest::newRow("up-down arrow") << "updown";
}

void TestBasicControls::controlRepaintLeavesWindowAlone() {
    QFETCH(QString, kind);

    QWidget *control = nullptr;
    if (kind == "button") {
        auto *button = new TButton(m_window.get());
        button->setText(QStringLiteral("右上"));
        control = button;
    } else if (kind == "checkbox") {
        auto *box = new TCheckBox(m_window.get());
        box->setText(QStringLiteral("見出し"));
        control = box;
    } else if (kind == "label") {
        auto *label = new TLabel(m_window.get());
        label->setText(QStringLiteral("高さ"));
        control = label;
    } else if (kind == "panel") {
        control = new TPanel(m_window.get());
    } else {
        control = new TUpDown(m_window.get());
    }
    control->move(20, 20);
    showWindow();
    // Waits for the window's first paint, then processEvents flushes any paint still pending, so
    // counting starts from a settled window.
    QTRY_VERIFY(m_window->paints > 0);
    QCoreApplication::processEvents();

    // What a hover, a press or a focus mark does: the control (or its arrow) repaints.
    QWidget *part = control->childAt(control->width() / 2, 2);
    // When a child sits at the top middle, as an up-down's arrow does, that child is repainted.
    // Otherwise the control itself is.
    QWidget *target = part ? part : control;
    auto *counter = new PaintCounter(target);
    m_window->paints = 0;
    target->update();
    QTRY_VERIFY(counter->paints > 0);
    // The window's count staying at zero shows the update did not spread to the parent.
    QCOMPARE(m_window->paints, 0);
}

// A label, a panel and an up-down sit between two line edits. Tab must go straight from the first
// edit to the last and wrap back, so none of the three may take focus.
void TestBasicControls::tabSkipsStaticControls() {
    auto *first = new QLineEdit(m_window.get());
    auto *label = new TLabel(m_window.get());
    label->setText(QStringLiteral("縦"));
    new TPanel(m_window.get());
    new TUpDown(m_window.get());
    auto *last = new QLineEdit(m_window.get());
    showWindow();
    first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), first);

    // Sent to the current focus widget, as a real Tab press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), last);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
}

// Each of the three controls must show no hint. The plain widget showing the window's hint proves
// the request would otherwise find one.
void TestBasicControls::noHintBorrowedFromTheWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hinted");

    QTest::newRow("label") << "TLabel" << false;
    QTest::newRow("panel") << "TPanel" << false;
    QTest::newRow("up-down") << "TUpDown" << false;
    // Qt's default, which the three change: a control without a hint shows its parent's.
    QTest::newRow("plain widget") << "QWidget" << true;
}

// A hint request on a control without a hint of its own shows nothing, though the window
// beneath has one.
void TestBasicControls::noHintBorrowedFromTheWindow() {
    QFETCH(QString, kind);
    QFETCH(bool, hinted);

    m_window->setToolTip(QStringLiteral("the window's hint"));
    QWidget *control = kind == "TLabel"    ? new TLabel(m_window.get())
                       : kind == "TPanel"  ? new TPanel(m_window.get())
                       : kind == "TUpDown" ? static_cast<QWidget *>(new TUpDown(m_window.get()))
                                           : new QWidget(m_window.get());
    control->setGeometry(10, 10, 17, 20);
    showWindow();
    // The up-down's arrows are its children: a request on one reaches the up-down next.
    QWidget *target = control->childAt(2, 2) ? control->childAt(2, 2) : control;
    // For the up-down the request goes to the arrow under (2, 2), with the point mapped into that
    // arrow's coordinates.
    const QPoint at = target->mapFrom(control, QPoint(2, 2));

    // Hides any hint left from before, so isVisible reflects this request alone.
    QToolTip::hideText();
    // A hint request like the one hovering sends, carrying both the local and the global position.
    QHelpEvent help(QEvent::ToolTip, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &help);

    QCOMPARE(QToolTip::isVisible(), hinted);
    QToolTip::hideText();
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestBasicControls)
#include "test_basic_controls.moc"
