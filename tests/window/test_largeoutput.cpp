// A table too long to edit in the output box (30 x 30 cells of a 2,400-character text): its
// context menu opens from the mouse and the keyboard, with the entries that only read the box
// enabled, the ones that would edit it disabled, and the output's choices working; keys that
// would edit it change nothing.
#include "activewindow.h"
#include "gridsvg.h"
#include "tab.h"
#include "windowtestmain.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <functional>

namespace {

QByteArray bytes(const AnsiString &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Qt's own entries, named by their shortcut as the box finds them, whatever the language;
// Delete has none.
QString kindOf(const QAction *action) {
    if (action->menu() != nullptr)
        return action->text().section(QLatin1String(" ("), 0, 0);
    if (!action->text().contains(u'\t'))
        return action->text();
    const QString keys = action->text().section(u'\t', -1);
    for (const auto &[key, name] : {std::pair{QKeySequence::Undo, "Undo"},
                                    {QKeySequence::Redo, "Redo"},
                                    {QKeySequence::Cut, "Cut"},
                                    {QKeySequence::Copy, "Copy"},
                                    {QKeySequence::Paste, "Paste"},
                                    {QKeySequence::SelectAll, "Select All"}})
        if (keys == QKeySequence(key).toString(QKeySequence::NativeText))
            return QString::fromLatin1(name);
    return action->text();
}

enum class Opening { RightClick, ShiftF10, MenuKey };

} // namespace

class TestLargeOutput : public QObject {
    Q_OBJECT

public:
    explicit TestLargeOutput(const QString &) {}

private slots:
    void init();
    void cleanup();
    void menuOpens_data();
    void menuOpens();
    void menuEntriesWork();
    void keysThatWouldEditChangeNothing();

private:
    // Opens the output box's menu the given way; `inMenu` runs while it shows. Returns how
    // many menus showed.
    int openMenu(Opening how, const std::function<void(QMenu &)> &inMenu);
    // Tab from the copy button into the output box, as a keyboard user reaches it.
    void tabIntoBox();

    TForm1 *m_form = nullptr;
};

void TestLargeOutput::init() {
    m_form = new TForm1;
    QVERIFY(ShowActive(*m_form));
    m_form->tate_b->SetText("30");
    m_form->yoko_b->SetText("30");
    m_form->kari->SetText(AnsiString(2400, 'x'));
    QVERIFY(m_form->html_e->tooLongToEdit());
    QVERIFY(m_form->html_e->holdsShownPartOnly());
}

void TestLargeOutput::cleanup() {
    delete m_form;
    m_form = nullptr;
}

void TestLargeOutput::tabIntoBox() {
    m_form->Button2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(m_form->html_e->hasFocus());
}

int TestLargeOutput::openMenu(Opening how, const std::function<void(QMenu &)> &inMenu) {
    int shown = 0;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            ++shown;
            inMenu(*menu);
            menu->close();
        }
    });
    poll.start();
    OutputBox *box = m_form->html_e;
    switch (how) {
    case Opening::RightClick:
        // Through the window, as the platform delivers it: the press brings the menu.
        QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                          box->mapTo(m_form, QPoint(20, box->height() / 2)));
        break;
    case Opening::ShiftF10:
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
        break;
    case Opening::MenuKey: {
        // The key itself, then the menu event the platform (xcb) makes of it.
        QTest::keyClick(box, Qt::Key_Menu);
        const QPoint at(5, box->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &event);
        break;
    }
    }
    QTest::qWait(0);
    return shown;
}

void TestLargeOutput::menuOpens_data() {
    QTest::addColumn<Opening>("how");
    QTest::addColumn<bool>("byTab"); // entered by Tab, the box has selected all
    QTest::newRow("right click") << Opening::RightClick << false;
    QTest::newRow("Shift+F10") << Opening::ShiftF10 << true;
    QTest::newRow("menu key") << Opening::MenuKey << true;
}

void TestLargeOutput::menuOpens() {
    QFETCH(Opening, how);
    QFETCH(bool, byTab);
    if (byTab)
        tabIntoBox();
    const AnsiString before = m_form->html_e->Text();
    QStringList seen;
    const int menus = openMenu(how, [&seen](QMenu &menu) {
        for (QAction *a : menu.actions()) {
            if (a->isSeparator())
                continue;
            seen << kindOf(a) + (a->isEnabled() ? QStringLiteral(": on") : QStringLiteral(": off"));
            if (a->menu() != nullptr)
                for (QAction *b : a->menu()->actions())
                    seen << QStringLiteral("  ") + b->text() +
                                (b->isEnabled() ? QStringLiteral(": on") : QStringLiteral(": off"));
        }
    });
    QCOMPARE(menus, 1);
    const QString all = seen.join(QLatin1Char('\n'));
    const QString copy = byTab ? QStringLiteral("Copy: on") : QStringLiteral("Copy: off");
    const QString selectAll =
        byTab ? QStringLiteral("Select All: off") : QStringLiteral("Select All: on");
    for (const QString &line :
         {QStringLiteral("Undo: off"), QStringLiteral("Redo: off"), QStringLiteral("Cut: off"),
          QStringLiteral("Paste: off"), copy, selectAll, QStringLiteral("出力形式: on"),
          QStringLiteral("  email (&E): on"), QStringLiteral("補間: on"),
          QStringLiteral("  OKLab (&O): on"), QStringLiteral("文字色: on"),
          QStringLiteral("  自動 白か黒 (&A): on"), QStringLiteral("画像としてコピー (&G): on")})
        QVERIFY2(seen.contains(line), qPrintable(line + QStringLiteral(" in:\n") + all));
    // Qt's Delete entry, the one without a shortcut among Qt's own, is off too.
    const QString del = QCoreApplication::translate("QLineEdit", "Delete");
    QVERIFY2(seen.contains(del + QStringLiteral(": off")), qPrintable(all));
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(before));
    QVERIFY(m_form->html_e->holdsShownPartOnly());
}

void TestLargeOutput::menuEntriesWork() {
    // Select All, then Copy, from the menu: the whole table on the clipboard.
    m_form->html_e->setFocus(Qt::MouseFocusReason);
    const auto trigger = [](const QString &kind, const QString &sub = {}) {
        return [kind, sub](QMenu &menu) {
            for (QAction *a : menu.actions()) {
                if (sub.isEmpty() && kindOf(a).startsWith(kind) && a->isEnabled())
                    return a->trigger();
                if (!sub.isEmpty() && kindOf(a) == sub)
                    for (QAction *b : a->menu()->actions())
                        if (b->text().startsWith(kind))
                            return b->trigger();
            }
        };
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QCOMPARE(openMenu(Opening::ShiftF10, trigger(QStringLiteral("Select All"))), 1);
    QCOMPARE(openMenu(Opening::ShiftF10, trigger(QStringLiteral("Copy"))), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), m_form->html_e->wholeText());
    QVERIFY(QGuiApplication::clipboard()->text().size() > TEdit::kEditableLength);

    // An output style picked from the menu regenerates the table in it.
    QCOMPARE(
        openMenu(Opening::RightClick, trigger(QStringLiteral("email"), QStringLiteral("出力形式"))),
        1);
    TableSettings want = m_form->tableSettings();
    QCOMPARE(want.style, OutputStyle::Email);
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(GenerateTable(want).html));

    // The image copy: the grid as SVG, as the command line makes it.
    QCOMPARE(openMenu(Opening::RightClick, trigger(QStringLiteral("画像としてコピー"))), 1);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime != nullptr);
    QCOMPARE(mime->data(QStringLiteral("image/svg+xml")), bytes(GridSvg(GenerateTable(want), 20)));
    QVERIFY(mime->hasFormat(QStringLiteral("image/png")));
}

void TestLargeOutput::keysThatWouldEditChangeNothing() {
    tabIntoBox();
    OutputBox *box = m_form->html_e;
    const AnsiString before = box->Text();
    const QString shown = box->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_A), QKeyCombination(Qt::Key_Backspace),
          QKeyCombination(Qt::Key_Delete), QKeyCombination(Qt::Key_End),
          QKeyCombination(Qt::Key_Right), Qt::ControlModifier | Qt::Key_V,
          Qt::ControlModifier | Qt::Key_X, Qt::ControlModifier | Qt::Key_Z})
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(20, 5));
    QVERIFY(box->hasFocus());
    QVERIFY(box->holdsShownPartOnly());
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->cursorPosition(), 0);
    QCOMPARE(bytes(box->Text()), bytes(before));
    // Entered by Tab it selected all: Ctrl+C copies the whole, and Tab leaves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), box->wholeText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
}

MAROVEL_WINDOW_TEST_MAIN(TestLargeOutput)
#include "test_largeoutput.moc"
