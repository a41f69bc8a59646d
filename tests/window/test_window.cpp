/*
 * Qt Test suite that builds a new TForm1 before each test and deletes it after, then holds it to
 * fixed expectations. It checks every component's class, geometry, caption, hint and limits from a
 * data table, and the frame, icon and initial output and focus. It also checks the Tab and
 * Shift+Tab cycle, that Return, Enter and Escape press no button except a focused one,
 * screen-reader names, and the tooltips actually shown at given points. In components and hints
 * the _data slots add one row per widget, and the row tag or name column is the object name that
 * is looked up.
 */
#include "activewindow.h"
#include "ansiqt.h"
#include "syscolors.h"
#include "tab.h"
#include "tablelimits.h"
#include "windowtestmain.h"

#include <QAccessible>
#include <QLabel>
#include <QToolTip>

// The window as the program builds it: every component with its place, text,
// hint, limits, start value and tab order, the keyboard walk, and the hints. The limits
// in tab.ui are held to tablelimits.h here, since uic cannot read constants.
namespace {

// The original hint, and the starting table's size in UTF-8, as Copy puts it on the clipboard.
QString copyHint() {
    // The byte count comes from a freshly generated default table, not a fixed number, so the
    // expected hint follows the generator's default output; components and hints both compare
    // against this same string.
    return QStringLiteral("ＨＴＭＬコードをクリップボードにコピーします\n出力 %1 バイト")
        .arg(Utf8LengthFromAnsi(GenerateTable(TableSettings{}).html));
}

} // namespace

// Qt Test calls init before and cleanup after each private slot, so every test works on its own
// newly built form that has not been shown yet.
class TestWindow : public QObject {
    Q_OBJECT

public:
    explicit TestWindow(const QString &home)
        : m_home(home) {}

private slots:
    void init();
    void cleanup();
    void components_data();
    void components();
    void windowFrame();
    void startState();
    void tabWalk();
    void escapeAndEnterPressNothing();
    void accessibleNames();
    void hints_data();
    void hints();
    void titleLinesFitBesideThePreview();

private:
    // Returns the plain text of the tooltip that appears after a tooltip event at `at`, given in
    // the widget's own coordinates, or an empty string when no tip appears.
    QString shownToolTip(QWidget *widget, QPoint at);

    QString m_home;
    // Owned here: created in init, deleted and reset in cleanup, so it is null between tests.
    TForm1 *m_form = nullptr;
};

void TestWindow::init() {
    m_form = new TForm1;
}

void TestWindow::cleanup() {
    delete m_form;
    m_form = nullptr;
}

void TestWindow::components_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    // Kind-specific numbers read by index in components: MaxLength for a TEdit, min, max and
    // MaxLength for a TSpinEdit, min, max and position for a TUpDown, the colour for a TPanel, and
    // nothing for the other kinds.
    QTest::addColumn<QVariantList>("limits");

    using L = QVariantList;
    // Each row is tagged with the object name, and components reads the tag back as the name to
    // find, so a tag must match its object name exactly.
    auto row = [](const char *name, const char *cls, QRect r, QString text, QString hint,
                  L limits = {}) {
        QTest::newRow(name) << QString(cls) << r << text << hint << limits;
    };
    row("Bevel1", "TBevel", {245, 4, 157, 157}, {}, "色見本");
    row("Label1", "TLabel", {3, 34, 12, 12}, "縦", {});
    row("Label2", "TLabel", {11, 76, 38, 25}, "枠線の太さ", {});
    row("Label3", "TLabel", {123, 33, 48, 12}, "仮文字列", {});
    row("Label4", "TLabel", {3, 60, 12, 12}, "幅", {});
    row("Label5", "TLabel", {118, 60, 21, 12}, "高さ", {});
    row("Label6", "TLabel", {102, 76, 27, 25}, "罫線の幅", {});
    row("Label7", "TLabel", {178, 76, 27, 33}, "内部余白", {});
    row("Label8", "TLabel", {65, 34, 12, 12}, "横", {});
    row("mihon", "TPaintBox", {248, 8, 150, 150}, {}, {});
    row("FontG", "TGTextLabel", {108, 130, 117, 13}, "Marovel", {});
    row("GTextLabel1", "TGTextLabel", {134, 143, 108, 13}, {}, {});
    row("k_haba", "TEdit", {130, 76, 21, 20}, "", "数値を入力してね", L{kNumberBoxLength});
    row("scb", "TButton", {21, 6, 36, 17}, "左上", "左上の色");
    row("ecb", "TButton", {202, 6, 38, 17}, "右下", "右下の色");
    // A panel's limit is its expected Color() as an unsigned value, compared through toUInt.
    row("sc", "TPanel", {4, 6, 17, 16}, {}, {}, L{0x0000FFFFu});
    row("ec", "TPanel", {186, 6, 17, 16}, {}, {}, L{0x00FFFF00u});
    // The second line of its hint is the size of what it copies.
    row("Button2", "TButton", {2, 129, 103, 32}, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ", copyHint());
    // The second line of its hint points to the output choices of its context menu.
    row("html_e", "OutputBox", {72, 102, 166, 20}, QString(),
        "完成ＨＴＭＬ\n右クリックで出力形式・補間・文字色の切り替え、画像としてコピー",
        L{0}); // see startState
    row("kari", "TEdit", {173, 28, 66, 20}, "☆", "枠内に仮に入れる文字", L{0});
    row("haba_tani", "TComboBox", {61, 52, 55, 20}, "％", "幅の単位");
    row("takasa_tani", "TComboBox", {184, 52, 55, 20}, "％", "高さの単位");
    row("haba", "TEdit", {19, 52, 25, 20}, "", "数値を入力してね", L{kNumberBoxLength});
    // Up-down limits are min, max, then the starting position.
    row("haba_ud", "TUpDown", {44, 52, 15, 20}, {}, {}, L{0, kMaxSize, 0});
    row("takasa", "TEdit", {142, 52, 25, 20}, "", "数値を入力してね", L{kNumberBoxLength});
    row("takasa_ud", "TUpDown", {167, 52, 15, 20}, {}, {}, L{0, kMaxSize, 0});
    row("k_haba_ud", "TUpDown", {150, 76, 15, 20}, {}, {}, L{0, kMaxSpacing, 0});
    row("yohaku", "TEdit", {204, 76, 21, 20}, "", "数値を入力してね", L{kNumberBoxLength});
    row("yohaku_ud", "TUpDown", {224, 76, 15, 20}, {}, {}, L{0, kMaxSpacing, 0});
    row("tc1b", "TButton", {81, 6, 36, 17}, "右上", "右上の色");
    row("tc2b", "TButton", {140, 6, 38, 17}, "左下", "左下の色");
    row("tc1", "TPanel", {64, 6, 17, 16}, {}, {}, L{0x00FF00FFu});
    row("tc2", "TPanel", {124, 6, 17, 16}, {}, {}, L{0x00FF0000u});
    // Spin edit limits are min, max, then MaxLength.
    row("tate_b", "TSpinEdit", {18, 27, 35, 21}, "5", "縦の桁数",
        L{kMinTableCount, kMaxTableCount, kSpinEditLength});
    row("yoko_b", "TSpinEdit", {80, 27, 35, 21}, "5", "横の桁数",
        L{kMinTableCount, kMaxTableCount, kSpinEditLength});
    row("keisen", "TSpinEdit", {56, 75, 35, 21}, "1", "枠線の太さ",
        L{0, kMaxBorder, kSpinEditLength});
    row("CheckBox1", "TCheckBox", {8, 104, 57, 17}, "見出し", "<TH>で出力");
}

void TestWindow::components() {
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QVariantList, limits);

    // Only direct children of the form are searched, so a component placed inside another widget
    // fails here even if its name is right.
    const QString name = QTest::currentDataTag();
    auto *widget = m_form->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget != nullptr, qPrintable(name));
    // Compares the exact meta-object class name, so a subclass of the expected class fails too.
    QCOMPARE(QString(widget->metaObject()->className()), className);
    QCOMPARE(widget->toolTip(), hint);

    // Labels size themselves to their text; only their place is fixed.
    if (className == "TLabel" || className == "TGTextLabel")
        QCOMPARE(widget->pos(), geometry.topLeft());
    else
        QCOMPARE(widget->geometry(), geometry);

    // The branches are tried in order and stop at the first qobject_cast that succeeds, so a class
    // deriving from two of these types gets only the first matching branch's checks.
    if (auto *label = qobject_cast<TLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        // Only these three labels wrap their text; every other TLabel must not wrap.
        QCOMPARE(label->wordWrap(), name == "Label2" || name == "Label6" || name == "Label7");
    } else if (auto *gt = qobject_cast<TGTextLabel *>(widget)) {
        // GTextLabel1's row has an empty text, so its caption is not compared here;
        // titleLinesFitBesideThePreview checks its start and end.
        if (!text.isEmpty())
            QCOMPARE(ToQString(gt->Caption()), text);
        QVERIFY(gt->Transparent());
        QVERIFY(gt->AutoSize());
        QCOMPARE(gt->Color(), clWhite);
        // The two gradient labels run in opposite directions: FontG goes from blue to fuchsia,
        // GTextLabel1 from fuchsia to blue.
        QCOMPARE(gt->StartColor(), name == "FontG" ? clBlue : clFuchsia);
        QCOMPARE(gt->EndColor(), name == "FontG" ? clFuchsia : clBlue);
        QCOMPARE(gt->font().pixelSize(), 13);
    } else if (auto *button = qobject_cast<TButton *>(widget)) {
        QCOMPARE(button->text(), text);
        // No button may be the default one, which is why Return in a text box presses nothing in
        // escapeAndEnterPressNothing.
        QVERIFY(!button->isDefault());
    } else if (auto *edit = qobject_cast<TEdit *>(widget)) {
        // A null expected text skips the comparison, as html_e's row passes QString(). The number
        // boxes pass "", which is empty but not null, so they must start with no text.
        if (!text.isNull())
            QCOMPARE(ToQString(edit->Text()), text);
        QCOMPARE(edit->MaxLength(), limits.at(0).toInt());
    } else if (auto *combo = qobject_cast<TComboBox *>(widget)) {
        QCOMPARE(ToQString(combo->Text()), text);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("％"));
        QCOMPARE(combo->itemText(1), QStringLiteral("ﾋﾟｸｾﾙ"));
        // Each unit box is editable and offers exactly these two entries, in this order.
        QVERIFY(combo->isEditable());
    } else if (auto *spin = qobject_cast<TSpinEdit *>(widget)) {
        QCOMPARE(ToQString(spin->Text()), text);
        QCOMPARE(spin->MinValue(), limits.at(0).toInt());
        QCOMPARE(spin->MaxValue(), limits.at(1).toInt());
        QCOMPARE(spin->MaxLength(), limits.at(2).toInt());
    } else if (auto *updown = qobject_cast<TUpDown *>(widget)) {
        QCOMPARE(updown->Min(), limits.at(0).toInt());
        QCOMPARE(updown->Max(), limits.at(1).toInt());
        QCOMPARE(updown->Position(), limits.at(2).toInt());
        // Up-downs and colour swatches take no focus, which keeps them out of tabWalk's expected
        // cycle.
        QCOMPARE(updown->focusPolicy(), Qt::NoFocus);
    } else if (auto *panel = qobject_cast<TPanel *>(widget)) {
        QCOMPARE(panel->Color(), limits.at(0).toUInt());
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    } else if (auto *check = qobject_cast<TCheckBox *>(widget)) {
        QCOMPARE(check->text(), text);
        QVERIFY(!check->Checked());
    }
}

void TestWindow::windowFrame() {
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Marovel ver0.6"));
    // Size, minimum and maximum are all equal, so the window cannot be resized.
    QCOMPARE(m_form->size(), QSize(404, 163));
    QCOMPARE(m_form->minimumSize(), QSize(404, 163));
    QCOMPARE(m_form->maximumSize(), QSize(404, 163));
    // A main window (task bars list it), with a dialog's frame.
    QCOMPARE(m_form->windowType(), Qt::Window);
    const Qt::WindowFlags flags = m_form->windowFlags();
    // It has a system menu and a close button, but no minimize or maximize button.
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_form->pos(), QPoint(206, 123));
    QCOMPARE(m_form->palette().color(QPalette::Window), ResolveColor(clBtnFace));
    QCOMPARE(m_form->font().pixelSize(), 12);
    // QFontInfo reports the family that was actually resolved, so this fails when the named font
    // is missing and another is substituted.
    QCOMPARE(QFontInfo(m_form->font()).family(), QStringLiteral("IPAPGothic"));
    // Qt's own texts (the colour dialog, context menus) come in Japanese.
    QCOMPARE(QCoreApplication::translate("QColorDialog", "&Basic colors"),
             QStringLiteral("基本カラー(&B)"));
    // The window icon is the 32-pixel art the installed icons are made from.
    const QIcon icon = QApplication::windowIcon();
    // Exactly one size is registered, so the icon is never produced by scaling a larger image.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage art(QStringLiteral(MAROVEL_ICON_DIR "/mainicon-32.png"));
    QVERIFY(!art.isNull());
    // Both sides are converted to the same format, so QImage equality compares pixels rather than
    // failing on a format mismatch.
    QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
             art.convertToFormat(QImage::Format_RGB32));
}

void TestWindow::startState() {
    // Before the window is shown the output already holds the default table.
    const AnsiString html = m_form->html_e->Text();
    // The exact length, in bytes of the form's own string type, of the default table; any change
    // to the generator's default output changes it.
    QCOMPARE(html.size(), size_t(893));
    QVERIFY(
        html.starts_with("<TABLE border=\"1\">\r\n<TR>\r\n <TD bgcolor=\"#FFFF00\">\x81\x99</TD>"));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // Once the form is shown, focus lands on scb, the first stop of the tab cycle, which tabWalk
    // also starts from.
    QCOMPARE(QApplication::focusWidget(), m_form->scb);
}

void TestWindow::titleLinesFitBesideThePreview() {
    const QString version = ToQString(m_form->GTextLabel1->Caption());
    // Only the two ends of the version caption are fixed; whatever lies between them is not
    // checked.
    QVERIFY(version.startsWith("Ver0.6 ") && version.endsWith(" 2000"));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // The labels size themselves to their captions when they are painted.
    m_form->repaint();
    // 108 is the width given in the components table; QTRY_VERIFY polls until the painted label
    // has resized itself away from it.
    QTRY_VERIFY(m_form->GTextLabel1->width() != 108);
    for (TGTextLabel *line : {m_form->FontG, m_form->GTextLabel1}) {
        // right() is the last pixel column inside the label, so strict less-than means the caption
        // ends before the bevel begins. On failure the message gives the label's name, its right
        // edge and its caption.
        QVERIFY2(line->geometry().right() < m_form->Bevel1->x(),
                 qPrintable(QStringLiteral("%1 ends at x %2")
                                .arg(line->objectName())
                                .arg(line->geometry().right()) +
                            ToQString(line->Caption())));
    }
}

void TestWindow::tabWalk() {
    QVERIFY(ShowActive(*m_form));
    // Starting from scb, the first Tab reaches tc1b and the seventeenth brings focus back to scb,
    // closing the cycle.
    m_form->scb->setFocus(Qt::TabFocusReason);
    const QStringList expected = {"tc1b",      "tc2b",   "ecb",         "kari",   "haba",
                                  "haba_tani", "takasa", "takasa_tani", "yohaku", "Button2",
                                  "html_e",    "k_haba", "tate_b",      "yoko_b", "keisen",
                                  "CheckBox1", "scb"};
    // Composite controls such as spin edits put focus on an inner child, so owner climbs to the
    // form's direct child and gives its name, or an empty string when focus is outside the form.
    auto owner = [this](QWidget *w) {
        while (w != nullptr && w->parentWidget() != m_form)
            w = w->parentWidget();
        return w != nullptr ? w->objectName() : QString();
    };
    QStringList forward;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << owner(QApplication::focusWidget());
    }
    QCOMPARE(forward, expected);

    QStringList backward;
    for (int i = 0; i < expected.size(); ++i) {
        // Shift+Tab arrives as Key_Backtab with the Shift modifier, so both are sent together.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << owner(QApplication::focusWidget());
    }
    // Dropping the final scb and reversing gives CheckBox1, keisen and so on down to tc1b, and the
    // seventeenth Shift+Tab returns to scb.
    QStringList reversed(expected.rbegin() + 1, expected.rend());
    reversed << "scb";
    QCOMPARE(backward, reversed);
}

void TestWindow::escapeAndEnterPressNothing() {
    QVERIFY(ShowActive(*m_form));
    int clicks = 0;
    // Counts OnClick from every TButton in the form, so any button pressed by a key shows as a
    // non-zero count.
    for (TButton *b : m_form->findChildren<TButton *>())
        connect(b, &TButton::OnClick, this, [&clicks] { ++clicks; });

    // kari is a text box: Return, Enter and Escape there must neither click a button nor close the
    // form.
    m_form->kari->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(clicks, 0);
    QVERIFY(m_form->isVisible());

    // A focused push button is pressed by Space and by Enter.
    m_form->Button2->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(clicks, 1);
    QCOMPARE(QApplication::focusWidget(), m_form->Button2);
    // Return clicks the focused button even though no button is the default one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicks, 2);
}

void TestWindow::accessibleNames() {
    // Every control can be named by a screen reader: its caption, label or hint.
    QStringList unnamed;
    const auto controls = m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : controls) {
        // Objects named with the qt_ prefix are Qt's own helper widgets, not controls of the form.
        if (w->objectName().startsWith("qt_"))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        // A widget with no accessible interface counts as unnamed, and so does one whose name is
        // only whitespace.
        if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << w->objectName();
    }
    // 37 matches the number of rows in components_data, so a control added to the form fails here
    // until it is listed there too.
    QCOMPARE(controls.size(), 37);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    // For a spin edit the name must also reach its inner editor, which is the widget that actually
    // takes focus.
    QCOMPARE(m_form->tate_b->editor()->accessibleName(), QStringLiteral("縦の桁数"));
    // Number boxes carry their hint as the accessible description.
    QCOMPARE(m_form->haba->accessibleDescription(), QStringLiteral("数値を入力してね"));
}

QString TestWindow::shownToolTip(QWidget *widget, QPoint at) {
    // Hides any tip left over from an earlier call, so isVisible below reflects only this event.
    QToolTip::hideText();
    // A synthetic tooltip event with the local point and its global position, sent straight to the
    // widget instead of waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    if (!QToolTip::isVisible())
        return {};
    // The shown tip is a visible top-level QLabel of Qt's internal QTipLabel class. Reading it
    // gives what the user sees, which can differ from toolTip() when the hint is taken as rich
    // text.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(top);
            label && top->isVisible() && top->inherits("QTipLabel")) {
            QTextDocument doc;
            // Plain-text tips are returned as they are; otherwise the HTML is flattened to plain
            // text, so a hint rendered as markup comes back changed and fails the comparison.
            if (label->textFormat() == Qt::PlainText)
                return label->text();
            doc.setHtml(label->text());
            return doc.toPlainText();
        }
    }
    // Falls back to Qt's own record of the tip text when no tip label is found among the top-level
    // widgets.
    return QToolTip::text();
}

void TestWindow::hints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("shown");
    // A hint that looks like an HTML tag must be shown literally, not rendered as markup.
    QTest::newRow("markup-like hint as text") << "CheckBox1" << QPoint(5, 5) << "<TH>で出力";
    QTest::newRow("full-width hint") << "Button2" << QPoint(5, 5) << copyHint();
    QTest::newRow("spin edit's text area") << "tate_b" << QPoint(5, 5) << "縦の桁数";
    // Rows expecting an empty string require that no tip appears at all: the preview, a swatch and
    // an up-down.
    QTest::newRow("preview shows none") << "mihon" << QPoint(75, 75) << "";
    // (1, 1) in Bevel1 is form point (246, 5), left of and above mihon's corner at (248, 8), so it
    // lies on the frame strip that only the bevel covers.
    QTest::newRow("frame strip") << "Bevel1" << QPoint(1, 1) << "色見本";
    QTest::newRow("swatch shows none") << "sc" << QPoint(5, 5) << "";
    QTest::newRow("up-down shows none") << "haba_ud" << QPoint(5, 5) << "";
}

void TestWindow::hints() {
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QString, shown);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    // Unlike components, this lookup searches the form recursively.
    auto *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget != nullptr);
    // The event goes to the widget under the point, as the desktop would send it.
    QWidget *target = widget->childAt(at) ? widget->childAt(at) : widget;
    // mapFrom converts the point into the child's own coordinates, since shownToolTip takes local
    // ones.
    QCOMPARE(shownToolTip(target, target->mapFrom(widget, at)), shown);
}

MAROVEL_WINDOW_TEST_MAIN(TestWindow)
#include "test_window.moc"
