/*
 * Drives one shown TForm1 through a long, seeded run of random user input and checks, after every
 * input, that the output box and the preview agree with GenerateTable for the controls' settings.
 * action() rolls a number and calls one input method. Each input method wraps its input in step(),
 * which records it, sometimes plants a marker, runs the input and its queued events, then checks
 * regeneration, dialog effects and swatches. Colour dialogs are caught by the application-wide
 * event filter and driven from inside their own event loop by driveDialog, which leaves its result
 * in m_dialogRun for step() to check. Only the first failure is kept, and it ends the run.
 */
#include "activewindow.h"
#include "ansiqt.h"
#include "previewpainter.h"
#include "syscolors.h"
#include "tab.h"
#include "tcolordialog.h"
#include "windowtestmain.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <random>

// Thousands of things a person can do to the window, drawn at random from a seed: typing
// any text into any box, pasting (now and then thousands of characters), arrows, moving the
// focus, the check box, the colour dialog and the copy button. After each step that
// regenerated, the output box must hold exactly the generator's text for what the controls
// show, and the preview its colours. MAROVEL_SEED repeats a run; MAROVEL_ACTIONS sets how many
// actions it takes.
class TestRandomActions : public QObject {
    Q_OBJECT

public:
    explicit TestRandomActions(const QString &) {}

private slots:
    // Seeds the generator once for the whole run and installs the filter that catches every colour
    // dialog, so it must run before any action.
    void initTestCase();
    void randomActionsKeepOutputTrue();

protected:
    // Only Show events of QColorDialog objects are acted on, and no event is ever consumed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the dialog handler did, for the check after the step.
    struct DialogRun {
        // True only when OK was pressed, by a click or by Return.
        bool confirmed = false;
        // The dialog's current colour just before OK or Cancel, after any setCurrentColor and Add
        // click.
        TColor chosen = 0;
        // Set when the "Add to Custom Colors" button was clicked, whatever the dialog's outcome.
        bool addedCustom = false;
    };

    // Uniform over 0 to below - 1, so below must be at least 1; pick(4) gives 0, 1, 2 or 3.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_rng); }
    // True for pick(100) values 0 to percent - 1; chance(30) is true for 30 of the 100 values.
    bool chance(int percent) { return pick(100) < percent; }
    QString randomText(int maxLength);
    QWidget *focusTarget() const;
    static QString nameOf(const QWidget *w);
    QWidget *randomBox();

    void action();
    void typeIntoBox();
    void typeKey(QWidget *target);
    void editKey();
    void paste();
    void arrowKey();
    void clickUpDown();
    void clickSpinArrow();
    void moveFocus();
    void toggleCheckBox();
    void colourButton();
    void copy();
    void coverAndUncover();
    void reactivate();

    // One step: an input event and everything it causes, then the checks.
    template <typename Input> void step(const QString &what, Input input, bool typesIntoOutput);
    void checkRegeneration();
    void checkPreview(const GeneratedTable &table);
    void checkSwatches(const std::array<TColor, 4> &before);
    void fail(const QString &why);
    void driveDialog(QColorDialog *dialog);

    // checkSwatches numbers the swatches by their place in this array.
    std::array<TColor, 4> swatchColors() const;

    // Made at the start of randomActionsKeepOutputTrue and destroyed before its verdict.
    std::unique_ptr<TForm1> m_form;
    // Every random choice draws from this one generator, so a seed repeats a run only while the
    // same draws happen in the same order.
    std::mt19937 m_rng;
    unsigned m_seed = 0;
    // The loop counter of the run, also used in markers, clipboard texts and failure messages.
    int m_actionIndex = 0;
    int m_regenerations = 0;
    int m_dialogsRun = 0;
    int m_largePastes = 0;
    int m_copiesTooLongToEdit = 0;
    // The last 25 step descriptions at most, printed with a failure.
    std::deque<QString> m_recent;
    // Empty until the first failure; once set, step() does nothing and the action loop stops.
    QString m_failure;
    // Reset at the start of each step and set only by driveDialog, so it tells whether this step
    // opened a dialog.
    std::optional<DialogRun> m_dialogRun;
};

namespace {

// Typed characters: digits and signs the number boxes take, HTML's own characters,
// CP932 characters (full width, half-width kana, NEC and IBM extensions) and characters
// without a CP932 form (accents, the euro, an emoji as a surrogate pair).
const QString kCharacters[] = {"0",  "1", "2",  "3",  "4", "5",  "9", "0", "+",      "-",
                               "$",  " ", "a",  "F",  "Z", "<",  ">", "&", "\"",     "'",
                               "%",  "?", "\\", "~",  "☆", "％", "ﾋ", "ﾟ", "漢",     "あ",
                               "〜", "−", "①",  "髙", "é", "€",  "ß", "😀", "\u00A0", "\u3000"};

// In the widget's own coordinates, which is what QTest's click position expects.
QPoint centre(const QWidget *w) {
    return w->rect().center();
}

} // namespace

void TestRandomActions::initTestCase() {
    const QByteArray seedText = qgetenv("MAROVEL_SEED");
    // The clock count is masked to 31 bits so the seed is never negative and prints as the same
    // value MAROVEL_SEED reads back.
    m_seed = seedText.isEmpty()
                 ? static_cast<unsigned>(
                       std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF)
                 : seedText.toUInt();
    m_rng.seed(m_seed);
    qInfo("random actions: seed %u (repeat with MAROVEL_SEED=%u)", m_seed, m_seed);
    // Installed on the application, so Show events of every object, dialogs included, pass through
    // eventFilter.
    qApp->installEventFilter(this);
}

std::array<TColor, 4> TestRandomActions::swatchColors() const {
    return {m_form->sc->Color(), m_form->tc1->Color(), m_form->tc2->Color(), m_form->ec->Color()};
}

QString TestRandomActions::randomText(int maxLength) {
    QString text;
    // pick(maxLength + 1) allows 0 to maxLength items; randomText(8) can be empty or up to 8
    // items, and the emoji item is two UTF-16 units.
    const int length = pick(maxLength + 1);
    for (int i = 0; i < length; ++i)
        text += kCharacters[pick(std::size(kCharacters))];
    return text;
}

QString TestRandomActions::nameOf(const QWidget *w) {
    // Climbs through unnamed parents and appends class names; an unnamed QLineEdit inside a widget
    // named kari would print as "kari/QLineEdit". An unnamed top-level widget gives an empty name.
    if (!w->objectName().isEmpty() || !w->parentWidget())
        return w->objectName();
    return nameOf(w->parentWidget()) + "/" + w->metaObject()->className();
}

QWidget *TestRandomActions::focusTarget() const {
    QWidget *focus = QApplication::focusWidget();
    // With nothing focused, keys go to the form itself.
    return focus ? focus : m_form.get();
}

QWidget *TestRandomActions::randomBox() {
    // The editor() entries are the text fields inside three controls, so typing reaches the text
    // and not the control's frame; html_e is the output box.
    QWidget *const boxes[] = {m_form->kari,
                              m_form->haba,
                              m_form->takasa,
                              m_form->k_haba,
                              m_form->yohaku,
                              m_form->keisen->editor(),
                              m_form->tate_b->editor(),
                              m_form->yoko_b->editor(),
                              m_form->haba_tani,
                              m_form->takasa_tani,
                              m_form->html_e};
    return boxes[pick(std::size(boxes))];
}

void TestRandomActions::fail(const QString &why) {
    // Later failures are dropped, since they describe a state already gone wrong.
    if (!m_failure.isEmpty())
        return;
    QStringList lines;
    lines << QStringLiteral("seed %1 (MAROVEL_SEED=%1), action %2: %3")
                 .arg(m_seed)
                 .arg(m_actionIndex)
                 .arg(why);
    lines << QStringLiteral("last steps:");
    for (const QString &s : m_recent)
        lines << "  " + s;
    m_failure = lines.join('\n');
}

template <typename Input>
void TestRandomActions::step(const QString &what, Input input, bool typesIntoOutput) {
    // A failure makes every later step a no-op, so the action loop ends after the current action.
    if (!m_failure.isEmpty())
        return;
    m_recent.push_back(QString::number(m_actionIndex) + ": " + what);
    // Keeps a window of the last 25 steps.
    if (m_recent.size() > 25)
        m_recent.pop_front();

    // Half the time a marker in the output box shows every regeneration, even one that
    // writes the text already there; otherwise the output stays as a person left it.
    if (!typesIntoOutput && chance(50))
        m_form->html_e->setText(QStringLiteral("#marker %1").arg(m_actionIndex));
    // Compared after the input: any difference counts as a regeneration to check.
    const QString before = m_form->html_e->wholeText();
    const auto swatchesBefore = swatchColors();
    const auto customBefore = TColorDialog::CustomColors();
    // Cleared so a dialog from an earlier step is not checked again.
    m_dialogRun.reset();

    input();
    // The dialog took the activation, and the form must be active again before the next key event
    // reaches it.
    if (m_dialogRun)
        reactivate();
    // Whatever the step left queued (an expose, a deferred repaint) runs before the checks.
    QCoreApplication::processEvents();

    if (!m_failure.isEmpty())
        return;
    // A step that types into the output box is skipped, since its change comes from the keys.
    if (!typesIntoOutput && m_form->html_e->wholeText() != before)
        checkRegeneration();
    if (m_dialogRun) {
        ++m_dialogsRun;
        // Together with the next check, custom colours may change only when the dialog was both
        // confirmed and had Add clicked.
        if (!m_dialogRun->confirmed && TColorDialog::CustomColors() != customBefore)
            fail(QStringLiteral("a cancelled dialog changed the custom colours"));
        if (!m_dialogRun->addedCustom && TColorDialog::CustomColors() != customBefore)
            fail(QStringLiteral("custom colours changed without being added"));
    }
    // Run after every step, so a swatch changing without any dialog also fails.
    checkSwatches(swatchesBefore);
}

// Each call counts toward the regeneration total that the final check requires.
void TestRandomActions::checkRegeneration() {
    ++m_regenerations;
    const GeneratedTable table = GenerateTable(m_form->tableSettings());
    // Text() is compared with the generator's html, and up to 300 characters of each go into the
    // message.
    if (m_form->html_e->Text() != table.html) {
        fail(QStringLiteral("the output is not the table for the controls' state\n"
                            "  output: %1\n  wanted: %2")
                 .arg(m_form->html_e->wholeText().left(300), ToQString(table.html).left(300)));
        return;
    }
    // The preview is checked only when redrawPreview() returns true.
    if (m_form->redrawPreview())
        checkPreview(table);
}

void TestRandomActions::checkPreview(const GeneratedTable &table) {
    const QImage &image = m_form->mihon->Image();
    // Samples each square at its centre in 5-pixel steps; row 1, column 3 reads pixel (17, 7).
    const auto pixel = [&](int row, int col) { return image.pixelColor(5 * col + 2, 5 * row + 2); };
    // Only the squares that fit in kPreviewSize are drawn, so larger tables are clipped to that
    // many rows and columns.
    const int shownRows = std::min(table.rows, kPreviewSize / kPreviewCellSize);
    const int shownCols = std::min(table.cols, kPreviewSize / kPreviewCellSize);
    // With no rows drawn, the corner must show the background colour.
    if (shownRows == 0) {
        if (pixel(0, 0) != ResolveColor(clBtnFace))
            fail(QStringLiteral("an empty table left squares in the preview"));
        return;
    }
    // The first square, the last drawn square and one random square are compared with the table's
    // cell colour.
    for (const auto &[r, c] : {std::pair{0, 0}, std::pair{shownRows - 1, shownCols - 1},
                               std::pair{pick(shownRows), pick(shownCols)}}) {
        if (pixel(r, c) != ResolveColor(table.cellColor(r, c)))
            fail(QStringLiteral("preview square %1,%2 is %3, the cell is %4")
                     .arg(r)
                     .arg(c)
                     .arg(pixel(r, c).name(), ResolveColor(table.cellColor(r, c)).name()));
    }
    // When fewer than 30 columns are drawn, the square just past the last column must be
    // background, so squares from a wider earlier table must have been cleared.
    if (shownCols < 30 && pixel(0, shownCols) != ResolveColor(clBtnFace))
        fail(QStringLiteral("a square past the last column stayed in the preview"));
}

// Each changed swatch must equal the colour confirmed in this step's dialog, and at most one may
// change; a confirmed colour equal to the old one changes none and passes.
void TestRandomActions::checkSwatches(const std::array<TColor, 4> &before) {
    const auto after = swatchColors();
    int changed = 0;
    for (std::size_t k = 0; k < after.size(); ++k) {
        if (after[k] == before[k])
            continue;
        ++changed;
        if (!m_dialogRun || !m_dialogRun->confirmed || after[k] != m_dialogRun->chosen)
            fail(QStringLiteral("swatch %1 changed to %2 without that colour being confirmed")
                     .arg(k)
                     .arg(after[k], 8, 16, QLatin1Char('0')));
    }
    if (changed > 1)
        fail(QStringLiteral("one dialog changed %1 swatches").arg(changed));
}

bool TestRandomActions::eventFilter(QObject *watched, QEvent *event) {
    // However the dialog was opened (a click, Space or Return on a focused button), it is
    // driven from inside its own event loop.
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QColorDialog *>(watched)) {
            // Queued with the dialog as context, it runs once the dialog's event loop is turning,
            // and is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, dialog, [this, dialog] { driveDialog(dialog); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TestRandomActions::driveDialog(QColorDialog *dialog) {
    DialogRun run;
    const QColor colour(pick(256), pick(256), pick(256));
    // In the other 20% the dialog keeps the colour it opened with.
    if (chance(80))
        dialog->setCurrentColor(colour);
    if (chance(30)) {
        const QString addText =
            QCoreApplication::translate("QColorDialog", "&Add to Custom Colors");
        // Matching the translated button text finds the button in any locale the dialog is
        // translated into.
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == addText) {
                QTest::mouseClick(button, Qt::LeftButton);
                run.addedCustom = true;
            }
        }
        if (!run.addedCustom)
            fail(QStringLiteral("the dialog has no button \"%1\"").arg(addText));
    }
    // Read after a possible Add click, so it is the colour OK would hand back.
    run.chosen = ColorFromQColor(dialog->currentColor());
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    // Cases 0 and 1 confirm, by click and by Return; cases 2 and 3 cancel, by click and by Escape.
    switch (pick(4)) {
    case 0:
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        run.confirmed = true;
        break;
    case 1:
        // Return goes to the default button; the focus may sit on another button.
        buttons->button(QDialogButtonBox::Ok)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buttons->button(QDialogButtonBox::Ok), Qt::Key_Return);
        run.confirmed = true;
        break;
    case 2:
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        break;
    default:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    }
    // A dialog left open is rejected so its event loop returns and the run can end with the
    // failure.
    if (dialog->isVisible()) {
        fail(QStringLiteral("the colour dialog did not close"));
        dialog->reject();
    }
    // Set before the click that opened the dialog returns, which is what colourButton checks
    // inside its step.
    m_dialogRun = run;
}

void TestRandomActions::typeKey(QWidget *target) {
    const QString ch = kCharacters[pick(std::size(kCharacters))];
    const bool intoOutput = target == m_form->html_e;
    // Key_unknown with text delivers only the characters, so any of the listed strings can be
    // typed, surrogate pairs included.
    step(
        "type \"" + ch + "\" into " + nameOf(target),
        [&] { QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, ch, Qt::NoModifier); },
        intoOutput);
}

void TestRandomActions::typeIntoBox() {
    // Each click and each character is its own step, so the checks run after every single
    // character.
    QWidget *box = randomBox();
    step(
        "click " + nameOf(box), [&] { QTest::mouseClick(box, Qt::LeftButton, {}, centre(box)); },
        false);
    if (chance(50))
        step(
            "select all", [&] { QTest::keyClick(focusTarget(), Qt::Key_A, Qt::ControlModifier); },
            false);
    const int length = 1 + pick(5);
    // Goes to whatever holds the focus after the click, which may not be the clicked box.
    for (int i = 0; i < length; ++i)
        typeKey(focusTarget());
}

void TestRandomActions::editKey() {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    // Space and Return can press a focused colour button, which opens a dialog that eventFilter
    // drives.
    static const Key keys[] = {
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Return, Qt::NoModifier, "Return"},
    };
    const Key &k = keys[pick(std::size(keys))];
    QWidget *target = focusTarget();
    step(
        QString::fromLatin1(k.name) + " in " + nameOf(target),
        [&] { QTest::keyClick(target, k.key, k.modifiers); }, target == m_form->html_e);
}

void TestRandomActions::paste() {
    // About 3% of pastes are large; of the rest, 70% put short random text on the clipboard, and
    // otherwise whatever earlier steps left there, such as a copy of the output, is pasted.
    if (chance(3)) {
        // A large clipboard: at 30 x 30 cells the table outgrows what the output box edits.
        const QString chunk = randomText(8) + QStringLiteral("☆");
        // Aims for 500 to 2999 characters; the loop stops at the first size reaching that, so the
        // text can run past it by up to one chunk.
        const int length = 500 + pick(2500);
        QString text;
        while (text.size() < length)
            text += chunk;
        QGuiApplication::clipboard()->setText(text);
        ++m_largePastes;
        // Half the large pastes first focus kari, so the text lands in that box.
        if (chance(50))
            step(
                "click kari",
                [&] { QTest::mouseClick(m_form->kari, Qt::LeftButton, {}, centre(m_form->kari)); },
                false);
    } else if (chance(70)) {
        QString text = randomText(8);
        if (chance(10))
            text += QChar(0xD800); // a lone surrogate, as another program may offer
        QGuiApplication::clipboard()->setText(text);
    }
    QWidget *target = focusTarget();
    step(
        "paste \"" + QGuiApplication::clipboard()->text().left(40) + "\" into " + nameOf(target),
        [&] { QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); }, target == m_form->html_e);
}

void TestRandomActions::arrowKey() {
    static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::Key key = keys[pick(std::size(keys))];
    QWidget *target = focusTarget();
    step(
        QStringLiteral("arrow key %1 in %2").arg(key, 0, 16).arg(nameOf(target)),
        [&] { QTest::keyClick(target, key); }, target == m_form->html_e);
}

void TestRandomActions::clickUpDown() {
    TUpDown *const updowns[] = {m_form->haba_ud, m_form->takasa_ud, m_form->k_haba_ud,
                                m_form->yohaku_ud};
    TUpDown *updown = updowns[pick(std::size(updowns))];
    const bool up = chance(50);
    // A quarter of the height for up and three quarters for down; with a height of 22 the click
    // lands at y 5 or 16.
    const QPoint at(updown->width() / 2, up ? updown->height() / 4 : updown->height() * 3 / 4);
    // The click goes to the child button under the point when there is one, with the point mapped
    // into its coordinates.
    QWidget *target = updown->childAt(at) ? updown->childAt(at) : updown;
    step(
        QStringLiteral("click %1 of %2").arg(up ? "up" : "down", updown->objectName()),
        [&] { QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(updown, at)); }, false);
}

void TestRandomActions::clickSpinArrow() {
    TSpinEdit *const spins[] = {m_form->tate_b, m_form->yoko_b, m_form->keisen};
    TSpinEdit *spin = spins[pick(std::size(spins))];
    const bool up = chance(50);
    QAbstractButton *button = up ? spin->upButton() : spin->downButton();
    step(
        QStringLiteral("click the %1 arrow of %2").arg(up ? "up" : "down", spin->objectName()),
        [&] { QTest::mouseClick(button, Qt::LeftButton, {}, centre(button)); }, false);
}

void TestRandomActions::moveFocus() {
    QWidget *target = focusTarget();
    const bool back = chance(30);
    step(
        QString(back ? "Shift+Tab" : "Tab") + " from " + nameOf(target),
        [&] {
            // Backtab with Shift is how Qt delivers Shift+Tab.
            QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
        },
        false);
}

void TestRandomActions::toggleCheckBox() {
    step(
        "click CheckBox1",
        [&] { QTest::mouseClick(m_form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8)); }, false);
}

void TestRandomActions::colourButton() {
    TButton *const buttons[] = {m_form->scb, m_form->tc1b, m_form->tc2b, m_form->ecb};
    TButton *button = buttons[pick(std::size(buttons))];
    const bool byKey = chance(30);
    step(
        QString(byKey ? "Space on " : "click ") + button->objectName(),
        [&] {
            if (byKey) {
                button->setFocus(Qt::TabFocusReason);
                QTest::keyClick(button, Qt::Key_Space);
            } else {
                QTest::mouseClick(button, Qt::LeftButton, {}, centre(button));
            }
            // By now the dialog has opened, been driven and closed inside the input, so an unset
            // m_dialogRun means it never showed.
            if (!m_dialogRun)
                fail(QStringLiteral("the colour dialog did not open"));
        },
        false);
}

void TestRandomActions::copy() {
    // A known clipboard text is set first, so an empty output box that copies nothing is told
    // apart from one that copied.
    const QString previous = QStringLiteral("clipboard before copy %1").arg(m_actionIndex);
    QGuiApplication::clipboard()->setText(previous);
    step(
        "click Button2",
        [&] { QTest::mouseClick(m_form->Button2, Qt::LeftButton, {}, centre(m_form->Button2)); },
        false);
    const QString shown = m_form->html_e->wholeText();
    const QString copied = QGuiApplication::clipboard()->text();
    // Counts copies of an output the box could not edit, for the final summary.
    if (m_form->html_e->tooLongToEdit())
        ++m_copiesTooLongToEdit;
    // The clipboard carries UTF-8, as every other program reads it: a lone surrogate pasted
    // into the box arrives as UTF-8 makes it.
    const QString expected = shown.isEmpty() ? previous : QString::fromUtf8(shown.toUtf8());
    // With an empty box the clipboard must still hold the text set before the click.
    if (copied != expected)
        fail(QStringLiteral("the clipboard holds \"%1\", the output box \"%2\"")
                 .arg(copied.left(100), shown.left(100)));
}

void TestRandomActions::coverAndUncover() {
    step(
        "hide and show the window",
        [&] {
            const QString marker = QStringLiteral("#before expose %1").arg(m_actionIndex);
            // The marker makes a regeneration visible even when it writes the same table again.
            m_form->html_e->setText(marker);
            m_form->hide();
            m_form->show();
            reactivate();
            // Being shown again exposes the window, and that regenerates.
            if (!QTest::qWaitFor([&] { return m_form->html_e->wholeText() != marker; }))
                fail(QStringLiteral("showing the window again did not regenerate"));
        },
        false);
}

void TestRandomActions::reactivate() {
    // Offscreen, a window that was hidden, or that a dialog covered, is not made active
    // again as a window manager would make it: Qt's platform window still counts as
    // active, so Qt Widgets never hears of it. Tell it, as the activation would.
    if (!m_form->isActiveWindow())
        QApplication::setActiveWindow(m_form.get());
    // Fails when even setActiveWindow leaves the form inactive, since later keys would then go
    // nowhere.
    if (!m_form->isActiveWindow())
        fail(QStringLiteral("the window cannot be made active again"));
}

void TestRandomActions::action() {
    // Shares of 100: typeIntoBox 25, typeKey 10, editKey 10, paste 6, arrowKey 10, clickUpDown 8,
    // clickSpinArrow 5, moveFocus 8, toggleCheckBox 4, colourButton 5, copy 8, coverAndUncover 1.
    const int roll = pick(100);
    if (roll < 25)
        typeIntoBox();
    else if (roll < 35)
        typeKey(focusTarget());
    else if (roll < 45)
        editKey();
    else if (roll < 51)
        paste();
    else if (roll < 61)
        arrowKey();
    else if (roll < 69)
        clickUpDown();
    else if (roll < 74)
        clickSpinArrow();
    else if (roll < 82)
        moveFocus();
    else if (roll < 86)
        toggleCheckBox();
    else if (roll < 91)
        colourButton();
    else if (roll < 99)
        copy();
    else
        coverAndUncover();
}

void TestRandomActions::randomActionsKeepOutputTrue() {
    // A value that is not a number reads as 0, which runs no actions.
    const int actions = qEnvironmentVariableIsSet("MAROVEL_ACTIONS")
                            ? qEnvironmentVariableIntValue("MAROVEL_ACTIONS")
                            : 10000;
    m_form = std::make_unique<TForm1>();
    QVERIFY(ShowActive(*m_form));

    // Stops at the first failure as well as at the count.
    for (m_actionIndex = 0; m_actionIndex < actions && m_failure.isEmpty(); ++m_actionIndex)
        action();

    // The form is destroyed before the verdict, so it goes even when QVERIFY2 returns early.
    m_form.reset();
    QVERIFY2(m_failure.isEmpty(), qPrintable(m_failure));
    qInfo("%d actions, %d regenerations checked, %d colour dialogs, %d large pastes, %d copies "
          "of an output too long to edit",
          actions, m_regenerations, m_dialogsRun, m_largePastes, m_copiesTooLongToEdit);
    // A run that never regenerated would have checked nothing.
    QVERIFY2(m_regenerations > actions / 10,
             qPrintable(QStringLiteral("seed %1: only %2 regenerations in %3 actions")
                            .arg(m_seed)
                            .arg(m_regenerations)
                            .arg(actions)));
}

MAROVEL_WINDOW_TEST_MAIN(TestRandomActions)
#include "test_random_actions.moc"
