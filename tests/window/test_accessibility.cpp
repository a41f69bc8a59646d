/*
 * Checks what Qt's accessibility layer reports for the main window, TForm1, and its controls:
 * roles, names, values, descriptions, actions, and value and text interfaces. init creates a fresh
 * TForm1 for each test function and cleanup deletes it. find resolves dotted paths such as
 * "haba_ud.up" through ControlAt, and face wraps the result in
 * QAccessible::queryAccessibleInterface, returning null when the path finds no widget. Several
 * tests act through the accessible interfaces and then check the widgets' state and the HTML
 * generated in html_e, so that a reader's action and an ordinary click are held to the same
 * result. PlainWindow provides bare QWidget subclasses for the window-role and destruction cases.
 */
#include "ansiqt.h"
#include "controlpath.h"
#include "spokennotice.h"
#include "tab.h"
#include "windowtestmain.h"

#include <QAccessible>
#include <QClipboard>
#include <QColorDialog>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

// A window made straight from QWidget, like the main window.
class PlainWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// What a screen reader reads of the window through the accessibility interfaces, and
// that pressing a control through them does what a click does. The same tree read over
// the Linux accessibility bus is checked end to end by tests/e2e/atspi.sh.
class TestAccessibility : public QObject {
    Q_OBJECT

public:
    // The QString argument is ignored.
    explicit TestAccessibility(const QString &) {}

private slots:
    void init();
    void cleanup();
    void roleAndName_data();
    void roleAndName();
    void comboBoxValueIsItsText();
    void arrowNameFollowsTheControl();
    void pressingAnArrowClicksIt_data();
    void pressingAnArrowClicksIt();
    void pressingAButtonClicksIt();
    void spinEditIsASpinButton_data();
    void spinEditIsASpinButton();
    void spinEditTellsNewNumbers_data();
    void spinEditTellsNewNumbers();
    void colourButtonsDescribeTheirColour_data();
    void colourButtonsDescribeTheirColour();
    void copyIsConfirmed();
    void plainWindowIsAWindow();
    void windowRoleFollowsItsFrame_data();
    void windowRoleFollowsItsFrame();
    void noInterfaceForAWindowBeingDestroyed();

private:
    // A widget by its path in the window, as ControlAt reads it.
    QWidget *find(const QString &path) const;
    // Returns null when the path finds no widget; roleAndName checks for this, while the other
    // tests use the result directly.
    QAccessibleInterface *face(const QString &path) const;

    // Created in init and deleted in cleanup, so every test function starts from the window's
    // initial values.
    TForm1 *m_form = nullptr;
};

void TestAccessibility::init() {
    m_form = new TForm1;
}

void TestAccessibility::cleanup() {
    delete m_form;
    m_form = nullptr;
}

QWidget *TestAccessibility::find(const QString &path) const {
    return ControlAt(m_form, path);
}

QAccessibleInterface *TestAccessibility::face(const QString &path) const {
    QWidget *widget = find(path);
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

void TestAccessibility::roleAndName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    // Names each data row after its path, so a failure message shows which control failed.
    auto row = [](const char *path, QAccessible::Role role, const QString &name) {
        QTest::newRow(path) << QString::fromLatin1(path) << role << name;
    };
    using A = QAccessible;
    row("Form1", A::Window, "Marovel ver0.6");
    // The .up and .down paths reach the arrow buttons of an up-down; each expected name is the
    // control's name followed by an increase or decrease phrase, as arrowNameFollowsTheControl
    // checks.
    row("haba_ud.up", A::PushButton, "幅を増やす");
    row("haba_ud.down", A::PushButton, "幅を減らす");
    row("takasa_ud.up", A::PushButton, "高さを増やす");
    row("takasa_ud.down", A::PushButton, "高さを減らす");
    row("k_haba_ud.up", A::PushButton, "罫線の幅を増やす");
    row("k_haba_ud.down", A::PushButton, "罫線の幅を減らす");
    row("yohaku_ud.up", A::PushButton, "内部余白を増やす");
    row("yohaku_ud.down", A::PushButton, "内部余白を減らす");
    row("tate_b.up", A::PushButton, "縦の桁数を増やす");
    row("tate_b.down", A::PushButton, "縦の桁数を減らす");
    row("yoko_b.up", A::PushButton, "横の桁数を増やす");
    row("yoko_b.down", A::PushButton, "横の桁数を減らす");
    row("keisen.up", A::PushButton, "枠線の太さを増やす");
    row("keisen.down", A::PushButton, "枠線の太さを減らす");
    row("haba_tani", A::ComboBox, "幅の単位");
    row("takasa_tani", A::ComboBox, "高さの単位");
    row("FontG", A::StaticText, "Marovel");
    row("GTextLabel1", A::StaticText, "Ver0.6 まろ 2000");
    // The four colour swatches report the Graphic role.
    row("sc", A::Graphic, "左上の色");
    row("tc1", A::Graphic, "右上の色");
    row("tc2", A::Graphic, "左下の色");
    row("ec", A::Graphic, "右下の色");
    row("Button2", A::PushButton, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ");
    // A .box path reaches the number field of a spin edit, which reports the SpinBox role.
    row("tate_b.box", A::SpinBox, "縦の桁数");
    row("yoko_b.box", A::SpinBox, "横の桁数");
    row("keisen.box", A::SpinBox, "枠線の太さ");
    row("html_e", A::EditableText, "完成ＨＴＭＬ");
    row("kari", A::EditableText, "仮文字列");
}

void TestAccessibility::roleAndName() {
    QFETCH(QString, path);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    QAccessibleInterface *iface = face(path);
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibility::comboBoxValueIsItsText() {
    QAccessibleInterface *iface = face("haba_tani");
    // The Value text follows SetText at once, with no turn of the event loop in between.
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("％"));
    m_form->haba_tani->SetText(ToAnsiString(QStringLiteral("ﾋﾟｸｾﾙ")));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("ﾋﾟｸｾﾙ"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("幅の単位"));
    // The edit field is there for the reader to walk into, as with Qt's own combo box.
    QCOMPARE(iface->childCount(), 2);
    // Child 1 is the line edit, and indexOfChild must map it back to 1 so a reader can move
    // through the children in both directions.
    QCOMPARE(iface->child(1)->object(), m_form->haba_tani->lineEdit());
    QCOMPARE(iface->indexOfChild(iface->child(1)), 1);
    QCOMPARE(iface->child(1)->text(QAccessible::Value), QStringLiteral("ﾋﾟｸｾﾙ"));
}

void TestAccessibility::arrowNameFollowsTheControl() {
    QAccessibleInterface *up = face("haba_ud.up");
    m_form->haba_ud->setAccessibleName(QStringLiteral("表の幅"));
    // With the control named, the arrow's name is that name plus the increase phrase; with the
    // control's name cleared, only the phrase remains.
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("表の幅を増やす"));
    m_form->haba_ud->setAccessibleName(QString());
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("増やす"));
    // A name given to the arrow itself wins.
    find("haba_ud.up")->setAccessibleName(QStringLiteral("広げる"));
    QCOMPARE(up->text(QAccessible::Name), QStringLiteral("広げる"));
}

void TestAccessibility::pressingAnArrowClicksIt_data() {
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("inTable");

    // Each row presses an arrow through its accessible press action, then reads the box text and
    // searches html_e for the fragment given.
    QTest::newRow("haba_ud up") << "haba_ud.up"
                                << "haba"
                                << "1"
                                << R"(width="1%")";
    QTest::newRow("takasa_ud up") << "takasa_ud.up"
                                  << "takasa"
                                  << "1"
                                  << R"(height="1%")";
    QTest::newRow("k_haba_ud up") << "k_haba_ud.up"
                                  << "k_haba"
                                  << "1"
                                  << R"(cellspacing="1")";
    QTest::newRow("yohaku_ud up") << "yohaku_ud.up"
                                  << "yohaku"
                                  << "1"
                                  << R"(cellpadding="1")";
    // At the lower limit the click is ignored: the box stays empty, the table as it was.
    QTest::newRow("haba_ud down at 0") << "haba_ud.down"
                                       << "haba"
                                       << ""
                                       << R"(<TABLE border="1">)";
    // keisen starts at 1, as spinEditIsASpinButton shows, so up gives 2 and down gives 0, each
    // written as the table border.
    QTest::newRow("keisen up") << "keisen.up"
                               << "keisen"
                               << "2"
                               << R"(<TABLE border="2">)";
    QTest::newRow("keisen down") << "keisen.down"
                                 << "keisen"
                                 << "0"
                                 << R"(<TABLE border="0">)";
    // tate_b starts at 5, so down gives 4; the empty fragment is contained in any text, so only
    // the box and the change in html_e are checked.
    QTest::newRow("tate_b down") << "tate_b.down"
                                 << "tate_b"
                                 << "4"
                                 << "";
}

void TestAccessibility::pressingAnArrowClicksIt() {
    QFETCH(QString, arrow);
    QFETCH(QString, box);
    QFETCH(QString, boxText);
    QFETCH(QString, inTable);

    QAccessibleInterface *iface = face(arrow);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions != nullptr);
    // Exactly one action, press, is offered.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    const QString before = m_form->html_e->wholeText();

    actions->doAction(QAccessibleActionInterface::pressAction());

    QWidget *target = find(box);
    // Boxes that have a text property are read through it; any other box is taken as a TSpinEdit
    // and read through Text().
    const QString text = target->property("text").isValid()
                             ? target->property("text").toString()
                             : ToQString(static_cast<TSpinEdit *>(target)->Text());
    QCOMPARE(text, boxText);
    QVERIFY2(m_form->html_e->wholeText().contains(inTable),
             qPrintable(m_form->html_e->wholeText()));
    // The table changes exactly when the box received a value; in the row at 0, both the box and
    // the table stay as they were.
    QCOMPARE(m_form->html_e->wholeText() != before, !boxText.isEmpty());
    // Let go, as after a click.
    QVERIFY(!static_cast<QToolButton *>(find(arrow))->isDown());
    QVERIFY(!iface->state().pressed);
}

void TestAccessibility::pressingAButtonClicksIt() {
    // Qt's own button interface, kept for the push buttons: it clicks after a short press.
    int clicks = 0;
    connect(m_form->Button2, &TButton::OnClick, this, [&clicks] { ++clicks; });
    face("Button2")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_COMPARE turns the event loop, because the click arrives after the press rather than
    // inside doAction.
    QTRY_COMPARE(clicks, 1);
}

void TestAccessibility::spinEditIsASpinButton_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("tate_b") << "tate_b" << 5 << 1 << 30;
    QTest::newRow("yoko_b") << "yoko_b" << 5 << 1 << 30;
    QTest::newRow("keisen") << "keisen" << 1 << 0 << 99;
}

void TestAccessibility::spinEditIsASpinButton() {
    QFETCH(QString, box);
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    QAccessibleInterface *iface = face(box + ".box");
    QAccessibleValueInterface *number = iface->valueInterface();
    QVERIFY(number != nullptr);
    QCOMPARE(number->currentValue().toInt(), value);
    QCOMPARE(number->minimumValue().toInt(), minimum);
    QCOMPARE(number->maximumValue().toInt(), maximum);
    // One unit per step, matching the single steps of the arrows.
    QCOMPARE(number->minimumStepSize().toInt(), 1);
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->state().editable);

    // The text is there to read and walk through, as in any edit box.
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), QString::number(value));
    QCOMPARE(iface->text(QAccessible::Value), QString::number(value));

    // A reader setting the value writes the number, brought into range, and the window
    // follows.
    auto *spin = static_cast<TSpinEdit *>(find(box));
    // maximum + 5 is written and the spin edit keeps maximum, so 35 becomes 30 for tate_b; the
    // interface then reads 30 as well.
    number->setCurrentValue(maximum + 5);
    QCOMPARE(spin->Value(), maximum);
    QCOMPARE(number->currentValue().toInt(), maximum);
    number->setCurrentValue(minimum);
    // The minimum written through the interface shows up in the box's text as a plain number.
    QCOMPARE(ToQString(spin->Text()), QString::number(minimum));
}

void TestAccessibility::spinEditTellsNewNumbers_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("values");

    using L = QList<int>;
    // keys: u = Up, d = Down, t = Tab away, anything else typed. values: what the reader
    // reads as the number after each key.
    QTest::newRow("up") << "5"
                        << "u" << L{6};
    QTest::newRow("up up down") << "5"
                                << "uud" << L{6, 7, 6};
    // From 2, down reaches Min 1, and further presses stay at 1.
    QTest::newRow("down to the minimum") << "2"
                                         << "ddd" << L{1, 1, 1};
    QTest::newRow("up at the maximum") << "30"
                                       << "u" << L{30};
    // From an empty box, typing 4 reads 4 and typing 0 makes 40, which is read as typed even
    // though it is past Max 30; Tab away then brings it to 30.
    QTest::newRow("typed past the maximum, then Tab") << ""
                                                      << "40t" << L{4, 40, 30};
    // 0 is below Min 1 and is read as 0 while typing; leaving the box corrects it to 1.
    QTest::newRow("typed 0, then Tab") << ""
                                       << "0t" << L{0, 1};
    QTest::newRow("typed in range, then Tab") << ""
                                              << "7t" << L{7, 7};
}

void TestAccessibility::spinEditTellsNewNumbers() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QList<int>, values);

    // Key events need a shown, active window with focus in the editor; QTRY waits until the editor
    // actually has it.
    m_form->show();
    m_form->activateWindow();
    TSpinEdit *spin = m_form->tate_b;
    spin->SetText(ToAnsiString(start));
    spin->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(spin->editor()->hasFocus());
    QAccessibleValueInterface *number = face("tate_b.box")->valueInterface();
    QList<int> read;
    for (const QChar key : keys) {
        // Each key goes to the current focus widget, which after a Tab is no longer the editor.
        QWidget *target = QApplication::focusWidget();
        if (key == u'u')
            QTest::keyClick(target, Qt::Key_Up);
        else if (key == u'd')
            QTest::keyClick(target, Qt::Key_Down);
        else if (key == u't')
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClicks(target, QString(key));
        read.append(number->currentValue().toInt());
    }
    QCOMPARE(read, values);
    // The final text must match the last value read, so the reader and the box agree.
    QCOMPARE(ToQString(spin->Text()), QString::number(values.last()));
}

void TestAccessibility::colourButtonsDescribeTheirColour_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("colour");

    QTest::newRow("top left") << "scb"
                              << "sc"
                              << "#FFFF00";
    QTest::newRow("top right") << "tc1b"
                               << "tc1"
                               << "#FF00FF";
    QTest::newRow("bottom left") << "tc2b"
                                 << "tc2"
                                 << "#0000FF";
    QTest::newRow("bottom right") << "ecb"
                                  << "ec"
                                  << "#00FFFF";
}

void TestAccessibility::colourButtonsDescribeTheirColour() {
    QFETCH(QString, button);
    QFETCH(QString, swatch);
    QFETCH(QString, colour);

    // Both the button and its swatch describe the colour as # followed by six upper-case hex
    // digits.
    QCOMPARE(face(button)->text(QAccessible::Description), colour);
    QCOMPARE(face(swatch)->text(QAccessible::Description), colour);

    // A confirmed colour: the button and its swatch tell the new one.
    QTimer::singleShot(0, this, [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QColorDialog *>(top); dialog && dialog->isVisible()) {
                dialog->setCurrentColor(QColor(0x3b, 0x00, 0xa5));
                dialog->accept();
            }
        }
    });
    QTest::mouseClick(find(button), Qt::LeftButton);
    // 0x3b, 0x00, 0xa5 reads back as #3B00A5.
    QCOMPARE(face(button)->text(QAccessible::Description), QStringLiteral("#3B00A5"));
    QCOMPARE(face(swatch)->text(QAccessible::Description), QStringLiteral("#3B00A5"));
    // The other buttons keep theirs.
    const QStringList starts{"#FFFF00", "#FF00FF", "#0000FF", "#00FFFF"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringList{"scb", "tc1b", "tc2b", "ecb"}[i];
        if (name != button)
            QCOMPARE(face(name)->text(QAccessible::Description), starts[i]);
    }
}

void TestAccessibility::copyIsConfirmed() {
    // The notice is found as a child of the form, and it says nothing before any copy.
    auto *notice = m_form->findChild<SpokenNotice *>();
    QVERIFY(notice != nullptr);
    QVERIFY(notice->message().isEmpty());
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    // Bytes are counted on the clipboard text as UTF-8.
    const QByteArray copied = QGuiApplication::clipboard()->text().toUtf8();
    QVERIFY(!copied.isEmpty());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(iface->role(), QAccessible::Notification);
    // The notification's name is the confirmation with that byte count filled in.
    const QString expected = QStringLiteral("コピーしました %1 バイト").arg(copied.size());
    QCOMPARE(iface->text(QAccessible::Name), expected);
    QVERIFY(!iface->state().invisible);
    // A longer table: the bytes counted are the clipboard's UTF-8, ☆ three of them.
    m_form->kari->SetText(ToAnsiString(QStringLiteral("☆☆")));
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    const QByteArray longer = QGuiApplication::clipboard()->text().toUtf8();
    // After kari is set to two ☆, the copied text is expected to be exactly 75 UTF-8 bytes longer,
    // that is 25 more ☆.
    QCOMPARE(longer.size(), copied.size() + 25 * 3);
    QCOMPARE(iface->text(QAccessible::Name),
             QStringLiteral("コピーしました %1 バイト").arg(longer.size()));
    // Nothing of it in the window's tree.
    QAccessibleInterface *window = face("Form1");
    // No direct child of the window's accessible tree may be the notice.
    for (int i = 0; i < window->childCount(); ++i)
        QVERIFY(window->child(i)->object() != notice);
}

void TestAccessibility::plainWindowIsAWindow() {
    PlainWindow window;
    window.setWindowTitle(QStringLiteral("窓"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("窓"));
    // Not a window of its own: Qt's treatment.
    PlainWindow inner(&window);
    QCOMPARE(QAccessible::queryAccessibleInterface(&inner)->role(), QAccessible::Client);
}

void TestAccessibility::windowRoleFollowsItsFrame_data() {
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<QAccessible::Role>("role");

    // The frame hints a dialog usually carries; these rows check that on a Qt::Window they do not
    // turn it into a Dialog.
    const Qt::WindowFlags dialogFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QTest::newRow("window") << Qt::WindowFlags(Qt::Window) << QAccessible::Window;
    // The main window: a task bar's normal window with a dialog's frame is a window still.
    QTest::newRow("window, dialog frame") << (Qt::Window | dialogFrame) << QAccessible::Window;
    QTest::newRow("window, minimise")
        << (Qt::Window | dialogFrame | Qt::WindowMinimizeButtonHint) << QAccessible::Window;
    // Only the Qt::Dialog window type gives the Dialog role.
    QTest::newRow("dialog") << Qt::WindowFlags(Qt::Dialog) << QAccessible::Dialog;
}

void TestAccessibility::windowRoleFollowsItsFrame() {
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(QAccessible::Role, role);
    PlainWindow window(nullptr, flags);
    QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), role);
}

void TestAccessibility::noInterfaceForAWindowBeingDestroyed() {
    // A window emits destroyed() from QWidget's destructor; an interface made then would
    // stay in Qt's cache after the window is gone.
    auto window = std::make_unique<PlainWindow>(nullptr, Qt::Dialog);
    bool asked = false;
    QAccessibleInterface *late = nullptr;
    connect(window.get(), &QObject::destroyed, this, [&](QObject *object) {
        asked = true;
        // This query runs while QWidget's destructor is executing, and it must return null.
        late = QAccessible::queryAccessibleInterface(object);
    });
    window.reset();
    QVERIFY(asked);
    QCOMPARE(late, nullptr);
}

MAROVEL_WINDOW_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
