#include "ansiqt.h"
#include "controlpath.h"
#include "quietselection.h"
#include "tab.h"
#include "windowtestmain.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>

// The selection changes a screen reader is not told of, as the window's boxes make them:
// entering a box by key, leaving it, and a spin box writing its own number. What a sighted
// user sees of the selection stays Qt's, and a selection the user makes is still told.
class TestQuietSelection : public QObject {
    Q_OBJECT

public:
    explicit TestQuietSelection(const QString &) {}

private slots:
    void init();
    void cleanup();
    void enteringABoxIsNotASelection_data();
    void enteringABoxIsNotASelection();
    void leavingABoxIsNotASelection_data();
    void leavingABoxIsNotASelection();
    void aSpinStepTellsItsValueAlone_data();
    void aSpinStepTellsItsValueAlone();
    void copyTellsNoSelection_data();
    void copyTellsNoSelection();

private:
    // A widget by its path in the window, as ControlAt reads it.
    QWidget *find(const QString &path) const;
    // The line edit that holds the control's text and selection.
    QLineEdit *editOf(const QString &path) const;
    void showForm();
    // Whether a selection change and a caret move of `edit` are told, each time the line
    // edit reports one, as it then tells screen readers.
    void record(QLineEdit *edit);
    // Whether the box paints any pixel in its selection colour.
    static bool paintsASelection(QLineEdit *edit);

    TForm1 *m_form = nullptr;
    QList<bool> m_withheldSelections;
    QList<bool> m_withheldCarets;
};

void TestQuietSelection::init() {
    m_form = new TForm1;
    m_withheldSelections.clear();
    m_withheldCarets.clear();
}

void TestQuietSelection::cleanup() {
    delete m_form;
    m_form = nullptr;
}

QWidget *TestQuietSelection::find(const QString &path) const {
    return ControlAt(m_form, path);
}

QLineEdit *TestQuietSelection::editOf(const QString &path) const {
    QWidget *widget = find(path);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(widget);
}

void TestQuietSelection::showForm() {
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestQuietSelection::record(QLineEdit *edit) {
    connect(edit, &QLineEdit::selectionChanged, this, [this, edit] {
        QAccessibleTextSelectionEvent event(edit, edit->selectionStart(),
                                            edit->selectionStart() + edit->selectedText().size());
        m_withheldSelections.append(IsUnaskedSelection(&event));
    });
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this, edit](int, int now) {
        QAccessibleTextCursorEvent event(edit, now);
        m_withheldCarets.append(IsUnaskedSelection(&event));
    });
}

bool TestQuietSelection::paintsASelection(QLineEdit *edit) {
    const QImage image = edit->grab().toImage();
    const QRgb highlight = edit->palette().color(QPalette::Highlight).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == highlight)
                return true;
        }
    }
    return false;
}

void TestQuietSelection::enteringABoxIsNotASelection_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("backwards");

    QTest::newRow("output box") << "Button2"
                                << "html_e" << false;
    QTest::newRow("output box, Shift+Tab") << "k_haba"
                                           << "html_e" << true;
    QTest::newRow("cell text") << "ecb"
                               << "kari" << false;
    QTest::newRow("rows") << "k_haba"
                          << "tate_b.box" << false;
}

void TestQuietSelection::enteringABoxIsNotASelection() {
    QFETCH(QString, from);
    QFETCH(QString, box);
    QFETCH(bool, backwards);

    showForm();
    find(from)->setFocus();
    // A spin edit hands its focus to its box.
    const auto focusedOn = [](QWidget *control) {
        QWidget *focus = QApplication::focusWidget();
        return focus != nullptr && (focus == control || focus->parentWidget() == control);
    };
    QTRY_VERIFY(focusedOn(find(from)));
    QLineEdit *edit = editOf(box);
    record(edit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), edit);
    // The whole text is selected, as a sighted user sees it; no step of it is told to a
    // screen reader as a selection, only the focus.
    QVERIFY(!edit->text().isEmpty());
    QCOMPARE(edit->selectedText(), edit->text());
    QVERIFY(!m_withheldSelections.isEmpty());
    QVERIFY(!m_withheldSelections.contains(false));
    // A selection the user makes afterwards is told, and so is the caret it moves.
    m_withheldSelections.clear();
    m_withheldCarets.clear();
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(m_withheldSelections, QList<bool>{false});
    QCOMPARE(m_withheldCarets, QList<bool>{false});
}

void TestQuietSelection::leavingABoxIsNotASelection_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("next");

    QTest::newRow("cell text, Shift+Tab") << "kari" << true << "ecb";
    QTest::newRow("cell text, Tab") << "kari" << false << "haba";
    QTest::newRow("output box, Shift+Tab") << "html_e" << true << "Button2";
    QTest::newRow("columns, Shift+Tab") << "yoko_b.box" << true << "tate_b.box";
    QTest::newRow("rows, Tab") << "tate_b.box" << false << "yoko_b.box";
    QTest::newRow("height unit, Tab") << "takasa_tani" << false << "yohaku";
}

void TestQuietSelection::leavingABoxIsNotASelection() {
    QFETCH(QString, box);
    QFETCH(bool, backwards);
    QFETCH(QString, next);

    showForm();
    QLineEdit *edit = editOf(box);
    find(box)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(!edit->text().isEmpty());
    QCOMPARE(edit->selectedText(), edit->text());
    record(edit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), find(next));
    // What a sighted user sees stays Qt's: the box left shows no selection, the box entered
    // shows its whole text selected.
    QVERIFY(!edit->hasSelectedText());
    QVERIFY(!paintsASelection(edit));
    if (QLineEdit *entered = editOf(next)) {
        QCOMPARE(entered->selectedText(), entered->text());
        // An empty box (width, padding) has nothing to highlight.
        QCOMPARE(paintsASelection(entered), !entered->text().isEmpty());
    }
    // The selection dropped is not told.
    QCOMPARE(m_withheldSelections, QList<bool>{true});
    // Back in the box by a click, a selection the user makes is told again.
    m_withheldSelections.clear();
    find(box)->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(edit->hasSelectedText());
    QCOMPARE(m_withheldSelections, QList<bool>{false});
}

void TestQuietSelection::aSpinStepTellsItsValueAlone_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");

    QTest::newRow("5, Up") << "5" << int(Qt::Key_Up) << "6";
    // A digit more or less moves the caret as well.
    QTest::newRow("9, Up") << "9" << int(Qt::Key_Up) << "10";
    QTest::newRow("10, Down") << "10" << int(Qt::Key_Down) << "9";
}

void TestQuietSelection::aSpinStepTellsItsValueAlone() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, after);

    showForm();
    TSpinEdit *spin = m_form->tate_b;
    TEdit *edit = spin->editor();
    spin->SetText(ToAnsiString(start));
    spin->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), start);
    record(edit);
    QTest::keyClick(edit, Qt::Key(key));
    // As a sighted user sees it, as before: the new number, the caret after it, no selection.
    QCOMPARE(edit->text(), after);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), after.size());
    // The selection the write took away, and the caret it moved, are not told: the value
    // change that follows tells the number.
    QCOMPARE(m_withheldSelections, QList<bool>{true});
    QVERIFY(!m_withheldCarets.contains(false));
    QCOMPARE(m_withheldCarets.isEmpty(), start.size() == after.size());
    // The user's own caret moves and selections are told.
    m_withheldSelections.clear();
    m_withheldCarets.clear();
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(m_withheldSelections, QList<bool>{false});
    QCOMPARE(m_withheldCarets, QList<bool>{false});
}

void TestQuietSelection::copyTellsNoSelection_data() {
    QTest::addColumn<QString>("by");
    QTest::addColumn<int>("rows");

    QTest::newRow("click") << "mouse" << 5;
    QTest::newRow("space") << "space" << 5;
    // A table too long to edit is selected as a whole without the line edit holding it.
    QTest::newRow("space, long table") << "space" << 30;
}

// Copy selects the whole table and drops the selection again: neither, nor the caret the
// select-all moves, is news to a screen reader, which hears only the copy's confirmation.
void TestQuietSelection::copyTellsNoSelection() {
    QFETCH(QString, by);
    QFETCH(int, rows);

    showForm();
    m_form->tate_b->SetText(std::to_string(rows));
    m_form->yoko_b->SetText(std::to_string(rows));
    if (rows == 30)
        m_form->kari->SetText(AnsiString(3000, 'x'));
    QLineEdit *edit = m_form->html_e;
    record(edit);
    if (by == "mouse") {
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    } else {
        m_form->Button2->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(m_form->Button2->hasFocus());
        QTest::keyClick(m_form->Button2, Qt::Key_Space);
    }
    QVERIFY(QApplication::clipboard()->text().endsWith(QStringLiteral("</TABLE>")));
    // As a sighted user sees it: nothing selected in the box, which has not the focus.
    QVERIFY(!edit->hasFocus());
    QVERIFY(!edit->hasSelectedText());
    // Each change the copy made is held back; a table short enough to hold makes some.
    QVERIFY(!m_withheldSelections.contains(false));
    QVERIFY(!m_withheldCarets.contains(false));
    if (rows != 5)
        return;
    QVERIFY(!m_withheldSelections.isEmpty());
    // The box is quiet again after the copy: the user's own selection is told.
    m_withheldSelections.clear();
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(m_withheldSelections.contains(false));
}

MAROVEL_WINDOW_TEST_MAIN(TestQuietSelection)
#include "test_quietselection.moc"
