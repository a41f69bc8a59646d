/*
 * Checks the main window in Japanese and in English: each caption fits the room its control's
 * style gives it, no two top-level controls overlap except listed pairs, English shows no Japanese
 * script to users or screen readers, the copy confirmation follows the language, and the generated
 * HTML does not depend on it. init loads the English translator but does not install it. Each test
 * builds its own window through makeWindow, which installs or removes that translator before
 * constructing the form. cleanup removes the translator again so the next test starts from the
 * untranslated Japanese texts.
 */
#include "ansiqt.h"
#include "spokennotice.h"
#include "tab.h"
#include "windowtestmain.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTranslator>

#include <memory>

// The window in each language it speaks: every caption fits its control and no control
// covers another, in English nothing a user or a screen reader meets is in Japanese
// script, and the HTML is the same bytes whichever language shows.
class TestTranslations : public QObject {
    Q_OBJECT

public:
    // The string argument is ignored.
    explicit TestTranslations(const QString &) {}

private slots:
    // Runs before each test row, so every row gets a freshly loaded translator.
    void init();
    void cleanup();
    void captionsFit_data();
    void captionsFit();
    void noControlCoversAnother_data();
    void noControlCoversAnother();
    void englishHasNoJapaneseScript();
    void englishCaptions_data();
    void englishCaptions();
    void copyIsConfirmedInTheLanguage_data();
    void copyIsConfirmedInTheLanguage();
    void tableIsTheSameInEveryLanguage_data();
    void tableIsTheSameInEveryLanguage();

private:
    // The window as it shows under the language, "ja" or "en".
    std::unique_ptr<TForm1> makeWindow(const QString &language);

    // Owned here; init loads it, makeWindow installs it only for "en", and cleanup uninstalls and
    // frees it.
    std::unique_ptr<QTranslator> m_english;
};

void TestTranslations::init() {
    // The catalogue comes from the Qt resource system; if it is missing the test fails here rather
    // than silently showing Japanese.
    m_english = std::make_unique<QTranslator>();
    QVERIFY(m_english->load(QStringLiteral(":/i18n/marovel_en.qm")));
}

void TestTranslations::cleanup() {
    // QCoreApplication::removeTranslator just returns false for a translator that was never
    // installed, so this is harmless after a Japanese row.
    QCoreApplication::removeTranslator(m_english.get());
    m_english.reset();
}

std::unique_ptr<TForm1> TestTranslations::makeWindow(const QString &language) {
    // The translator is set before the form exists, so any text the form translates while it is
    // built comes out in the chosen language; a translator swapped later would not change that
    // form.
    if (language == u"en")
        QCoreApplication::installTranslator(m_english.get());
    else
        QCoreApplication::removeTranslator(m_english.get());
    auto form = std::make_unique<TForm1>();
    // Shown so that geometry, fonts and the accessibility tree are those of a displayed window
    // before anything is measured.
    form->show();
    return form;
}

namespace {

// Adds one row per language and control, Japanese rows first, named like "ja Label1"; the sixteen
// controls in captionsFit_data give 32 rows.
void addLanguageRows(const char *const controls[], std::size_t count) {
    for (const char *language : {"ja", "en"}) {
        for (std::size_t i = 0; i < count; ++i)
            QTest::addRow("%s %s", language, controls[i])
                << QString(language) << QString(controls[i]);
    }
}

// Hiragana, katakana, CJK ideographs and the full- and half-width forms.
const QRegularExpression
    kJapaneseScript(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

} // namespace

void TestTranslations::captionsFit_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("control");
    const char *const controls[] = {
        "Label1", "Label2", "Label3", "Label4", "Label5",  "Label6",    "Label7",    "Label8",
        "scb",    "tc1b",   "tc2b",   "ecb",    "Button2", "CheckBox1", "haba_tani", "takasa_tani"};
    addLanguageRows(controls, std::size(controls));
}

// Each caption measured in its control's own font against the room the control's style
// gives it to draw in.
void TestTranslations::captionsFit() {
    QFETCH(QString, language);
    QFETCH(QString, control);
    const auto form = makeWindow(language);
    QWidget *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget != nullptr);
    // The control's own font, which may differ from the application's, decides the caption's size.
    const QFontMetrics metrics(widget->font());

    QStringList captions;
    QRect room;
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        captions = {label->text()};
        // A label draws inside its contents rect. The bounding box is taken at that width with a
        // 10000-pixel height, so wrapping can only make the text taller; it comes out wider only
        // if a single word is longer than the room.
        room = label->contentsRect();
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                .arg(label->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
        // Labels are checked as wrapped text above; the single-line check below is for combo items
        // and button captions.
        return;
    }
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        // Every item is checked, not only the current one, since the user can pick any of them.
        for (int i = 0; i < box->count(); ++i)
            captions << box->itemText(i);
        // QLineEdit keeps two pixels on each side of its text.
        room = box->lineEdit()
                   ->contentsRect()
                   .marginsRemoved(box->lineEdit()->textMargins())
                   .adjusted(2, 0, -2, 0);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        captions = {button->text()};
        // The option is filled from the button itself so the style computes the contents rect for
        // this button's size, state and text.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool check = qobject_cast<QCheckBox *>(widget) != nullptr;
        // For a check box the contents rect leaves out the indicator; for a push button it leaves
        // out the bevel.
        room = widget->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, widget);
    } else {
        // QFAIL returns from the test, so room is never used unset.
        QFAIL("not a captioned control");
    }
    QVERIFY(!captions.isEmpty());
    for (const QString &caption : captions) {
        QVERIFY(!caption.isEmpty());
        // These captions are drawn on one line, so the unwrapped advance width is what must fit.
        const int width = metrics.horizontalAdvance(caption);
        QVERIFY2(width <= room.width() && metrics.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                .arg(caption)
                                .arg(width)
                                .arg(metrics.height())
                                .arg(room.width())
                                .arg(room.height())));
    }
}

void TestTranslations::noControlCoversAnother_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("ja") << QStringLiteral("ja");
    QTest::newRow("en") << QStringLiteral("en");
}

// The captions size themselves to their text, so a longer one would run under its box.
// In the window as drawn, the two right swatches touch their buttons by a pixel and the
// spacing and padding boxes their arrows; nothing else meets.
void TestTranslations::noControlCoversAnother() {
    QFETCH(QString, language);
    const auto form = makeWindow(language);
    // Only direct children are compared; the inner parts of a composite control sit inside their
    // parent and would otherwise count as overlaps.
    const QList<QWidget *> controls =
        form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Guards against an empty or partial search passing trivially.
    QVERIFY(controls.size() > 30);
    // Each pair is written in sorted order, because the pair found below is sorted before the
    // lookup and contains compares whole lists.
    const QList<QStringList> touching{{"Bevel1", "mihon"},
                                      {"tc2", "tc2b"},
                                      {"ec", "ecb"},
                                      {"k_haba", "k_haba_ud"},
                                      {"yohaku", "yohaku_ud"}};
    // What a control covers: a caption, only as far as its text reaches.
    auto covered = [](const QWidget *control) {
        const auto *label = qobject_cast<const QLabel *>(control);
        if (label == nullptr)
            return control->geometry();
        // A label claims only the wrapped size of its text from its top-left corner, so empty room
        // to the right of or below a short caption does not count as covered.
        const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                             Qt::TextWordWrap, label->text());
        return QRect(label->pos(), text.size());
    };
    for (QWidget *control : controls) {
        // Every control must also lie wholly inside the window.
        QVERIFY2(form->rect().contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget *other : controls) {
            // Each overlapping pair is met twice, once in each order; sorting makes both lookups
            // the same.
            if (other == control || !covered(control).intersects(covered(other)))
                continue;
            QStringList pair{control->objectName(), other->objectName()};
            pair.sort();
            QVERIFY2(touching.contains(pair), qPrintable(pair.join(QStringLiteral(" overlaps "))));
        }
    }
}

void TestTranslations::englishHasNoJapaneseScript() {
    const auto form = makeWindow(QStringLiteral("en"));
    int read = 0;
    // Every interface a screen reader can reach, the arrows inside the controls included.
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(form.get())};
    while (!pending.isEmpty()) {
        QAccessibleInterface *face = pending.takeFirst();
        QVERIFY(face != nullptr);
        // Both the name and the description are what a screen reader may say for an interface.
        for (const auto text : {QAccessible::Name, QAccessible::Description}) {
            const QString said = face->text(text);
            QVERIFY2(!said.contains(kJapaneseScript), qPrintable(said));
        }
        ++read;
        for (int i = 0; i < face->childCount(); ++i)
            pending.append(face->child(i));
    }
    // A tree this small would mean the walk never reached the controls.
    QVERIFY(read > 40);
    // Unlike noControlCoversAnother, this search is recursive, so nested widgets' tips and names
    // are covered too.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        for (const QString &text :
             {widget->toolTip(), widget->accessibleName(), widget->accessibleDescription()})
            QVERIFY2(!text.contains(kJapaneseScript),
                     qPrintable(widget->objectName() + QStringLiteral(": ") + text));
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QVERIFY2(!button->text().contains(kJapaneseScript), qPrintable(button->text()));
        if (auto *label = qobject_cast<QLabel *>(widget))
            QVERIFY2(!label->text().contains(kJapaneseScript), qPrintable(label->text()));
    }
    // Menu entries the window keeps.
    for (QAction *action : form->findChildren<QAction *>()) {
        // Actions can carry text outside any widget's tooltip or name, so they are checked
        // separately.
        for (const QString &text : {action->text(), action->toolTip(), action->statusTip()})
            QVERIFY2(!text.contains(kJapaneseScript), qPrintable(text));
    }
}

void TestTranslations::englishCaptions_data() {
    // Each row gives a control's object name and its expected English caption.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1") << "Label1"
                            << "Rows";
    QTest::newRow("Label8") << "Label8"
                            << "Columns";
    QTest::newRow("Label3") << "Label3"
                            << "Text";
    QTest::newRow("Label4") << "Label4"
                            << "Width";
    QTest::newRow("Label5") << "Label5"
                            << "Height";
    QTest::newRow("Label2") << "Label2"
                            << "Border";
    QTest::newRow("Label6") << "Label6"
                            << "Spacing";
    QTest::newRow("Label7") << "Label7"
                            << "Padding";
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "Header";
    QTest::newRow("Button2") << "Button2"
                             << "Copy to clipboard";
}

void TestTranslations::englishCaptions() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    const auto form = makeWindow(QStringLiteral("en"));
    QWidget *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget != nullptr);
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<QAbstractButton *>(widget)->text(), caption);
    // What stays as it is in every language.
    QCOMPARE(form->windowTitle(), QStringLiteral("Marovel ver0.6"));
    // These texts are expected unchanged under English, so the translator must leave them alone.
    QCOMPARE(form->kari->text(), QStringLiteral("☆"));
    QCOMPARE(form->GTextLabel1->CaptionText(), QStringLiteral("Ver0.6 まろ 2000"));
    QCOMPARE(form->FontG->CaptionText(), QStringLiteral("Marovel"));
}

void TestTranslations::copyIsConfirmedInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("confirmation");
    QTest::newRow("ja") << "ja"
                        << "コピーしました %1 バイト";
    QTest::newRow("en") << "en"
                        << "Copied %1 bytes";
}

// What a screen reader says after a copy, with the bytes on the clipboard.
void TestTranslations::copyIsConfirmedInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, confirmation);
    const auto form = makeWindow(language);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // The expected count is the clipboard text's UTF-8 size; a 300-byte table gives "Copied 300
    // bytes" in English.
    const qsizetype copied = QGuiApplication::clipboard()->text().toUtf8().size();
    QVERIFY(copied > 0);
    auto *notice = form->findChild<SpokenNotice *>();
    QVERIFY(notice != nullptr);
    // Read through the notice's accessible name, which is what a screen reader announces.
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name),
             confirmation.arg(copied));
}

void TestTranslations::tableIsTheSameInEveryLanguage_data() {
    QTest::addColumn<QString>("width");
    // A null QVariant leaves the unit box as it starts, since pick below does nothing for it.
    QTest::addColumn<QVariant>("widthUnit"); // an item's index to pick, or a text to type
    QTest::addColumn<QString>("height");
    QTest::addColumn<QVariant>("heightUnit");
    QTest::addColumn<QString>("expected"); // in the table's first line

    // With no width or height entered, the table tag carries only the border.
    QTest::newRow("start") << "" << QVariant() << "" << QVariant() << R"(<TABLE border="1">)";
    QTest::newRow("percent picked")
        << "80" << QVariant(0) << "" << QVariant() << R"(<TABLE border="1" width="80%">)";
    // Index 0 is percent and index 1 pixels in both languages; the rows only check that the index,
    // not the shown text, decides the unit.
    QTest::newRow("pixels picked") << "80" << QVariant(1) << "7" << QVariant(1)
                                   << R"(<TABLE border="1" width="80" height="7">)";
    QTest::newRow("pixels then percent") << "80" << QVariant(1) << "7" << QVariant(0)
                                         << R"(<TABLE border="1" width="80" height="7%">)";
    // A typed unit that names neither item gives a bare number, read as pixels.
    QTest::newRow("other typed unit") << "5" << QVariant(QStringLiteral("em")) << "" << QVariant()
                                      << R"(<TABLE border="1" width="5">)";
    // Typed, "％" itself means percent and near misses pixels, as in the original. (A typed
    // half-width "%" is the English item's text, so it means percent there only.)
    QTest::newRow("typed full-width percent") << "5" << QVariant(QStringLiteral("％")) << ""
                                              << QVariant() << R"(<TABLE border="1" width="5%">)";
    QTest::newRow("typed empty unit")
        << "100" << QVariant(QString()) << "" << QVariant() << R"(<TABLE border="1" width="100">)";
    // The trailing blank makes the text differ from "％", so it counts as no unit.
    QTest::newRow("typed percent with a blank is no unit")
        << "100" << QVariant(QStringLiteral("％ ")) << "" << QVariant()
        << R"(<TABLE border="1" width="100">)";
}

// Each unit item names the same unit for the generator, whatever text it shows.
void TestTranslations::tableIsTheSameInEveryLanguage() {
    QFETCH(QString, width);
    QFETCH(QVariant, widthUnit);
    QFETCH(QString, height);
    QFETCH(QVariant, heightUnit);
    QFETCH(QString, expected);

    // Japanese table first, English second.
    QString tables[2];
    int i = 0;
    for (const char *language : {"ja", "en"}) {
        const auto form = makeWindow(QString::fromLatin1(language));
        auto pick = [](TComboBox *box, const QVariant &unit) {
            // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so
            // the signal is emitted by hand to act as one.
            if (unit.typeId() == QMetaType::Int) {
                box->setCurrentIndex(unit.toInt());
                emit box->activated(unit.toInt());
            } else if (unit.typeId() == QMetaType::QString) {
                // A typed unit goes in as the box's text without any item being picked.
                box->SetText(ToAnsiString(unit.toString()));
            }
        };
        // Each number is entered before its unit, the order a user would follow.
        form->haba->SetText(ToAnsiString(width));
        pick(form->haba_tani, widthUnit);
        form->takasa->SetText(ToAnsiString(height));
        pick(form->takasa_tani, heightUnit);
        // Read after all four edits; the output box is expected to be regenerated as the fields
        // change, without a copy.
        tables[i++] = ToQString(form->html_e->Text());
    }
    // The expected tag must be the whole first line, ended by CRLF.
    QVERIFY(tables[0].startsWith(expected + QStringLiteral("\r\n")));
    // The English table must be byte for byte the same as the Japanese one.
    QCOMPARE(tables[1], tables[0]);
}

MAROVEL_WINDOW_TEST_MAIN(TestTranslations)
#include "test_translations.moc"
