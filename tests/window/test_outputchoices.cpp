// The output's style, interpolation and text colour in the window: the output box's context
// menu offers them, a pick regenerates at once, the preview shows the output's colours, and
// the image copy puts the grid on the clipboard.
#include "gridsvg.h"
#include "outputchoices.h"
#include "settingrules.h"
#include "tab.h"
#include "tabledocument.h"
#include "tableoptions.h"
#include "windowtestmain.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

QByteArray bytes(const AnsiString &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The entry of `menu` whose text begins with `text`, looking one submenu deep when `sub` is
// given.
QAction *entry(QMenu &menu, const QString &sub, const QString &text) {
    for (QAction *a : menu.actions()) {
        if (sub.isEmpty() && a->text().startsWith(text))
            return a;
        if (!sub.isEmpty() && a->menu() != nullptr && a->text().startsWith(sub))
            for (QAction *b : a->menu()->actions())
                if (b->text().startsWith(text))
                    return b;
    }
    return nullptr;
}

} // namespace

class TestOutputChoices : public QObject {
    Q_OBJECT

public:
    explicit TestOutputChoices(const QString &) {}

private slots:
    void init();
    void cleanup();
    void startsWithTheOriginalOutput();
    void pickRegenerates_data();
    void pickRegenerates();
    void pickingTheCheckedEntryChangesNothing();
    void hueEntriesWorkOnlyInOklch();
    void hueEntriesFollowTheRule_data();
    void hueEntriesFollowTheRule();
    void lowestContrastFollowsTheTable_data();
    void lowestContrastFollowsTheTable();
    void outlineMarksLowContrastCells();
    void outputBoxMenuOffersTheChoices();
    void previewMenuOffersTheImageCopy();
    void imageCopy_data();
    void imageCopy();
    void hintMentionsTheChoices();
    void sizeAndGmailClip_data();
    void sizeAndGmailClip();

private:
    // Picks entry `text` of submenu `sub`, as a click in the output box's menu does.
    void pick(const QString &sub, const QString &text);

    TForm1 *m_form = nullptr;
};

void TestOutputChoices::init() {
    m_form = new TForm1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestOutputChoices::cleanup() {
    delete m_form;
    m_form = nullptr;
}

void TestOutputChoices::pick(const QString &sub, const QString &text) {
    QMenu menu;
    m_form->outputChoices()->addTo(&menu);
    QAction *action = entry(menu, sub, text);
    QVERIFY2(action != nullptr, qPrintable(sub + QLatin1Char('/') + text));
    action->trigger();
}

void TestOutputChoices::startsWithTheOriginalOutput() {
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(GenerateTable(TableSettings{}).html));
    const TableSettings s = m_form->tableSettings();
    QCOMPARE(s.style, OutputStyle::Classic);
    QCOMPARE(s.interpolation, Interpolation::Rgb);
    QCOMPARE(s.textColorMode, TextColorMode::None);
}

void TestOutputChoices::pickRegenerates_data() {
    QTest::addColumn<QStringList>("picks"); // submenu, entry, submenu, entry...
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("interpolation");
    QTest::addColumn<int>("textColor");
    QTest::newRow("email") << QStringList{"出力形式", "email"} << int(OutputStyle::Email)
                           << int(Interpolation::Rgb) << int(TextColorMode::None);
    QTest::newRow("HTML5") << QStringList{"出力形式", "HTML5"} << int(OutputStyle::Html5)
                           << int(Interpolation::Rgb) << int(TextColorMode::None);
    QTest::newRow("OKLab") << QStringList{"補間", "OKLab"} << int(OutputStyle::Classic)
                           << int(Interpolation::Oklab) << int(TextColorMode::None);
    QTest::newRow("auto text") << QStringList{"文字色", "自動"} << int(OutputStyle::Classic)
                               << int(Interpolation::Rgb) << int(TextColorMode::Auto);
    QTest::newRow("all three, then back")
        << QStringList{"出力形式", "HTML5",    "補間",  "OKLab", "文字色",
                       "自動",     "出力形式", "email", "補間",  "RGB"}
        << int(OutputStyle::Email) << int(Interpolation::Rgb) << int(TextColorMode::Auto);
    QTest::newRow("back to the original")
        << QStringList{"出力形式", "HTML5",   "文字色", "自動",
                       "出力形式", "classic", "文字色", "なし"}
        << int(OutputStyle::Classic) << int(Interpolation::Rgb) << int(TextColorMode::None);
}

void TestOutputChoices::pickRegenerates() {
    QFETCH(QStringList, picks);
    QFETCH(int, style);
    QFETCH(int, interpolation);
    QFETCH(int, textColor);
    // Other settings than the defaults, so the choice meets a table of the window's own.
    m_form->tate_b->SetText("7");
    m_form->kari->SetText("x");
    for (qsizetype k = 0; k + 1 < picks.size(); k += 2)
        pick(picks[k], picks[k + 1]);

    TableSettings want;
    want.rows = 7;
    want.cellText = std::string("x");
    want.style = OutputStyle(style);
    want.interpolation = Interpolation(interpolation);
    want.textColorMode = TextColorMode(textColor);
    const GeneratedTable table = GenerateTable(want);
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(table.html));
    // The preview shows the colours the output holds: a pixel inside each square.
    const QImage preview = m_form->mihon->Image();
    for (int r = 0; r < table.rows; ++r)
        for (int c = 0; c < table.cols; ++c) {
            const TColor cell = table.cellColor(r, c);
            QCOMPARE(QColor(preview.pixel(5 * c + 2, 5 * r + 2)),
                     QColor(int(RedOf(cell)), int(GreenOf(cell)), int(BlueOf(cell))));
        }
}

void TestOutputChoices::pickingTheCheckedEntryChangesNothing() {
    int changes = 0;
    connect(m_form->outputChoices(), &OutputChoices::changed, this, [&changes] { ++changes; });
    pick(QStringLiteral("出力形式"), QStringLiteral("classic"));
    pick(QStringLiteral("補間"), QStringLiteral("RGB"));
    QCOMPARE(changes, 0);
    pick(QStringLiteral("補間"), QStringLiteral("OKLab"));
    pick(QStringLiteral("補間"), QStringLiteral("OKLab"));
    QCOMPARE(changes, 1);
}

void TestOutputChoices::hueEntriesWorkOnlyInOklch() {
    QMenu menu;
    m_form->outputChoices()->addTo(&menu);
    QAction *longer = entry(menu, QStringLiteral("補間"), QStringLiteral("色相 遠回り"));
    QVERIFY(longer != nullptr);
    QVERIFY(!longer->isEnabled());
    pick(QStringLiteral("補間"), QStringLiteral("OKLCH"));
    QVERIFY(longer->isEnabled());
    pick(QStringLiteral("補間"), QStringLiteral("色相 遠回り"));
    m_form->tate_b->SetText("1");
    m_form->yoko_b->SetText("9");
    TableSettings want;
    want.rows = 1;
    want.cols = 9;
    want.interpolation = Interpolation::Oklch;
    want.hue = HueDirection::Longer;
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(GenerateTable(want).html));
    want.hue = HueDirection::Shorter;
    QVERIFY(bytes(m_form->html_e->Text()) != bytes(GenerateTable(want).html));
    // Back to RGB: the hue entries rest, and the output is the RGB table again.
    pick(QStringLiteral("補間"), QStringLiteral("RGB"));
    QVERIFY(!longer->isEnabled());
    want.interpolation = Interpolation::Rgb;
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(GenerateTable(want).html));
}

void TestOutputChoices::hueEntriesFollowTheRule_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("interpolation");
    QTest::newRow("RGB") << QStringLiteral("RGB") << int(Interpolation::Rgb);
    QTest::newRow("OKLab") << QStringLiteral("OKLab") << int(Interpolation::Oklab);
    QTest::newRow("OKLCH") << QStringLiteral("OKLCH") << int(Interpolation::Oklch);
}

// The hue entries are offered exactly where the options' rule lets the command line and the
// link take --hue; where not, each says why.
void TestOutputChoices::hueEntriesFollowTheRule() {
    QFETCH(QString, entry);
    QFETCH(int, interpolation);
    // Through the other interpolations first, so that the entries have been on and off before.
    for (const QString &other :
         {QStringLiteral("OKLCH"), QStringLiteral("OKLab"), QStringLiteral("RGB")})
        if (other != entry)
            pick(QStringLiteral("補間"), other);
    pick(QStringLiteral("補間"), entry);

    TableRequest request;
    request.settings.interpolation = Interpolation(interpolation);
    const bool applies = BrokenRule("hue", request) == nullptr;
    QMenu menu;
    m_form->outputChoices()->addTo(&menu);
    QMenu *interpolations = nullptr;
    for (QAction *a : menu.actions())
        if (a->menu() != nullptr && a->text().startsWith(QStringLiteral("補間")))
            interpolations = a->menu();
    QVERIFY(interpolations != nullptr);
    QVERIFY(interpolations->toolTipsVisible()); // else the reason never shows
    int hues = 0;
    for (const QAction *a : interpolations->actions()) {
        if (!a->text().startsWith(QStringLiteral("色相")))
            continue;
        ++hues;
        QCOMPARE(a->isEnabled(), applies);
        QCOMPARE(a->statusTip(),
                 applies ? QString()
                         : QStringLiteral("色相の向きは補間が OKLCH のときだけ使えます"));
        if (!applies)
            QCOMPARE(a->toolTip(), a->statusTip());
    }
    QCOMPARE(hues, 4);
}

void TestOutputChoices::lowestContrastFollowsTheTable_data() {
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("line");
    // The default table with black text: #0000FF is the worst, 2.44:1 (luminance 0.0722), in
    // the bottom-left corner. With automatic text the worst is the middle of the left edge,
    // #80807F (luminance 0.2157): black on it is 5.31:1. Both worked from the cells' colours
    // and WCAG 2's formula, outside the program.
    QTest::newRow("no text colour")
        << QStringList{} << QStringLiteral("最低コントラスト 2.44:1 (5 行 1 列) 4.5:1 未満");
    QTest::newRow("automatic") << QStringList{"文字色", "自動"}
                               << QStringLiteral("最低コントラスト 5.31:1 (3 行 1 列)");
}

void TestOutputChoices::lowestContrastFollowsTheTable() {
    QFETCH(QStringList, picks);
    QFETCH(QString, line);
    for (qsizetype k = 0; k + 1 < picks.size(); k += 2)
        pick(picks[k], picks[k + 1]);
    QCOMPARE(m_form->outputChoices()->lowestContrastAction()->text(), line);
    QVERIFY(m_form->outputChoices()->lowestContrastAction()->isEnabled());
}

void TestOutputChoices::outlineMarksLowContrastCells() {
    // One row, blue to yellow, black text: blue (2.44:1) is marked with a white frame, yellow
    // (19.56:1) is not; the frame is off until asked for.
    m_form->sc->setColor(clBlue);
    m_form->tc1->setColor(clYellow);
    m_form->tate_b->SetText("1"); // a count's change repaints the preview with the new corners
    m_form->yoko_b->SetText("2");
    const auto pixel = [this](int x, int y) { return m_form->mihon->Image().pixel(x, y); };
    QCOMPARE(QColor(pixel(0, 0)), QColor(Qt::blue));
    pick(QStringLiteral("文字色"), QStringLiteral("4.5:1 未満のセルを囲む"));
    QVERIFY(m_form->outputChoices()->outlineLowContrast());
    for (const QPoint edge : {QPoint(0, 0), QPoint(4, 0), QPoint(0, 4), QPoint(4, 4), QPoint(2, 0)})
        QCOMPARE(QColor(pixel(edge.x(), edge.y())), QColor(Qt::white));
    QCOMPARE(QColor(pixel(2, 2)), QColor(Qt::blue));
    for (const QPoint inYellow : {QPoint(5, 0), QPoint(9, 4), QPoint(7, 2)})
        QCOMPARE(QColor(pixel(inYellow.x(), inYellow.y())), QColor(Qt::yellow));
    pick(QStringLiteral("文字色"), QStringLiteral("4.5:1 未満のセルを囲む"));
    QCOMPARE(QColor(pixel(0, 0)), QColor(Qt::blue));
}

// The real context menu of the output box, opened as the menu key opens it.
void TestOutputChoices::outputBoxMenuOffersTheChoices() {
    QStringList seen;
    QTimer::singleShot(0, this, [&seen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction *a : menu->actions()) {
            seen << a->text();
            if (a->menu() != nullptr)
                for (QAction *b : a->menu()->actions())
                    seen << QStringLiteral("  ") + b->text() +
                                (b->isChecked() ? QStringLiteral(" *") : QString());
        }
        menu->close();
    });
    m_form->html_e->setFocus();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            m_form->html_e->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m_form->html_e, &event);
    const QString menu = seen.join(QLatin1Char('\n'));
    for (const char *line : {"出力形式 (&S)", "  classic (&C) *", "  email (&E)", "  HTML5 (&H)",
                             "補間 (&I)", "  RGB (&R) *", "  OKLab (&O)", "  OKLCH (&L)",
                             "  色相 近回り (&1) *", "  色相 遠回り (&2)", "文字色 (&F)",
                             "  なし (&N) *", "  自動 白か黒 (&A)", "画像としてコピー (&G)"})
        QVERIFY2(seen.contains(QString::fromUtf8(line)), qPrintable(menu));
    // Qt's own entries stay first: Undo (&U), in whichever language.
    QVERIFY2(seen.first().contains(QLatin1String("&U")), qPrintable(menu));
}

void TestOutputChoices::previewMenuOffersTheImageCopy() {
    QCOMPARE(m_form->mihon->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction *> actions = m_form->mihon->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first(), m_form->outputChoices()->copyImageAction());
    QCOMPARE(m_form->mihon->focusPolicy(), Qt::NoFocus);
}

void TestOutputChoices::imageCopy_data() {
    QTest::addColumn<QString>("interpolation");
    QTest::addColumn<int>("rows");
    QTest::newRow("RGB, 5 rows") << "RGB" << 5;
    QTest::newRow("OKLab, 30 rows") << "OKLab" << 30;
}

void TestOutputChoices::imageCopy() {
    QFETCH(QString, interpolation);
    QFETCH(int, rows);
    m_form->tate_b->SetText(std::to_string(rows));
    pick(QStringLiteral("補間"), interpolation);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    m_form->outputChoices()->copyImageAction()->trigger();

    TableSettings s;
    s.rows = rows;
    s.interpolation =
        interpolation == QLatin1String("OKLab") ? Interpolation::Oklab : Interpolation::Rgb;
    const GeneratedTable table = GenerateTable(s);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime != nullptr);
    QCOMPARE(mime->data(QStringLiteral("image/svg+xml")), bytes(GridSvg(table, 20)));
    const QImage png = QImage::fromData(mime->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.size(), QSize(table.cols * 20, table.rows * 20));
    QCOMPARE(png.dotsPerMeterX(), 3780); // 96 dpi whatever the screen, as the command writes
    for (int r = 0; r < table.rows; ++r)
        for (int c = 0; c < table.cols; ++c)
            for (const QPoint at : {QPoint(20 * c, 20 * r), QPoint(20 * c + 19, 20 * r + 19)}) {
                const TColor cell = table.cellColor(r, c);
                QCOMPARE(png.pixel(at),
                         qRgb(int(RedOf(cell)), int(GreenOf(cell)), int(BlueOf(cell))));
            }
    // The HTML on the output box is untouched by the image copy.
    QCOMPARE(bytes(m_form->html_e->Text()), bytes(table.html));
}

void TestOutputChoices::hintMentionsTheChoices() {
    const QString hint = m_form->html_e->toolTip();
    QVERIFY2(hint.startsWith(QStringLiteral("完成ＨＴＭＬ\n")), qPrintable(hint));
    for (const char *word : {"出力形式", "補間", "文字色", "画像としてコピー"}) {
        QVERIFY2(hint.contains(QString::fromUtf8(word)), word);
        QVERIFY2(m_form->html_e->accessibleDescription().contains(QString::fromUtf8(word)), word);
    }
}

void TestOutputChoices::sizeAndGmailClip_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("email, about 105 KB") << "email" << false << true;
    QTest::newRow("classic, same settings") << "classic" << false << false;
    QTest::newRow("classic document") << "classic" << true << false;
    QTest::newRow("html5: not for mail") << "HTML5" << false << false;
    QTest::newRow("email document") << "email" << true << true;
}

// The Copy button's hint and the output menu's size entry give the bytes Copy puts on the
// clipboard, those of marovel --html for the same settings; past Gmail's clip a mail style's
// table says so there and in the button's description. 文書全体 makes the output the document.
void TestOutputChoices::sizeAndGmailClip() {
    QFETCH(QString, style);
    QFETCH(bool, document);
    QFETCH(bool, clipped);
    m_form->tate_b->SetText("30");
    m_form->yoko_b->SetText("30");
    m_form->kari->SetText(std::string(40, 'x'));
    pick(QStringLiteral("文字色"), QStringLiteral("自動"));
    pick(QStringLiteral("出力形式"), style);
    if (document)
        pick(QStringLiteral("出力形式"), QStringLiteral("文書全体"));

    TableRequest request;
    request.settings = m_form->tableSettings();
    request.document = document;
    const std::string html = OutputHtml(request, GenerateTable(request.settings).html);
    QCOMPARE(QByteArray::fromStdString(EncodeTable(m_form->html_e->Text(), OutputEncoding::Utf8)),
             QByteArray::fromStdString(html));
    QCOMPARE(GmailClips(request.settings.style, html.size()), clipped);
    const QString line = m_form->outputChoices()->outputSizeLine();
    QVERIFY2(line.startsWith(QStringLiteral("出力 %1 バイト").arg(html.size())), qPrintable(line));
    QVERIFY(m_form->Button2->toolTip().endsWith(QLatin1Char('\n') + line));
    const QString clip = OutputChoices::gmailClipLine();
    QVERIFY(clip.contains(QString::number(kGmailClipBytes)));
    QCOMPARE(line.contains(clip), clipped);
    QCOMPARE(m_form->Button2->accessibleDescription().contains(clip), clipped);
}

MAROVEL_WINDOW_TEST_MAIN(TestOutputChoices)
#include "test_outputchoices.moc"
