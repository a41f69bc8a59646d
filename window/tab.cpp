#include "tab.h"

#include "ansiqt.h"
#include "clipboardkeeper.h"
#include "contrastoutline.h"
#include "fixedsizestates.h"
#include "gridimage.h"
#include "gridsvg.h"
#include "outputchoices.h"
#include "plaintexttooltips.h"
#include "previewpainter.h"
#include "screenplacement.h"
#include "shownnotice.h"
#include "spokennotice.h"
#include "surfaceexposes.h"
#include "syscolors.h"
#include "tabledocument.h"
#include "tablelimits.h"
#include "tcolordialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>

namespace {

AnsiString decimal(int value) {
    return std::to_string(value);
}

// What a screen reader says and the Copy button shows after a copy, with the number of bytes
// copied.
QString copiedMessage(qsizetype bytes) {
    return QCoreApplication::translate("TForm1", "コピーしました %1 バイト").arg(bytes);
}

// What the window says while the cell text holds characters that CP932 lacks: the table is
// made in CP932, as the original made it, so each of them is written as "?".
QString textLossLine(std::size_t count) {
    return QCoreApplication::translate("TForm1", "シフトJIS にない文字 %n 個を ? にしました",
                                       nullptr,
                                       static_cast<int>(std::min<std::size_t>(count, INT_MAX)));
}

// The unit items and the unit each names. The boxes show them in the user's language; the
// copied HTML must not depend on it.
struct UnitItem {
    const char *text;
    SizeUnit unit;
};
const UnitItem kUnitItems[] = {{QT_TRANSLATE_NOOP("TForm1", "％"), SizeUnit::Percent},
                               {QT_TRANSLATE_NOOP("TForm1", "ﾋﾟｸｾﾙ"), SizeUnit::Pixels}};

// A typed unit is percent only when it is exactly "％" (81 93 in CP932), as in the original;
// any other typed text means pixels.
SizeUnit unitSetting(const TComboBox *box) {
    const QString shown = box->currentText();
    for (const UnitItem &item : kUnitItems) {
        if (shown == QCoreApplication::translate("TForm1", item.text))
            return item.unit;
    }
    return box->Text() == "\x81\x93" ? SizeUnit::Percent : SizeUnit::Pixels;
}

// Whether the captions need more room than the Japanese layout gives them. Each catalogue
// answers for its language, as Qt's own catalogues answer QT_LAYOUT_DIRECTION.
bool captionsNeedRoom() {
    //: Translate as "roomy" when the captions are longer than the Japanese ones: the
    //: controls of the middle rows then move apart to make room for them.
    return QCoreApplication::translate("TForm1", "MAROVEL_CAPTION_ROOM") == QLatin1String("roomy");
}

} // namespace

TForm1::TForm1(QWidget *parent)
    // A main window, so that task bars and switchers list it (a parentless Qt::Dialog is
    // made transient for a window that never shows); the customised hints keep the
    // dialog-like frame: a title and a close button, nothing to minimise or maximise.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // The layout is made for 12-pixel text: sizes are pixels, not points. Set before the
    // controls exist, so none of them is first measured (and its font loaded) in another.
    QFont windowFont(QStringLiteral("ＭＳ Ｐゴシック"));
    windowFont.setPixelSize(12);
    setFont(windowFont);
    setupUi(this);
    if (captionsNeedRoom())
        makeRoomForCaptions();
    applyLook();
    CD1 = new TColorDialog(this);
    addOutputChoices();
    m_copyNotice = new SpokenNotice(this);
    m_copyShown = new ShownNotice(Button2);
    m_copyHint = Button2->toolTip();
    m_copyDescription = Button2->accessibleDescription();
    m_textLossShown = new ShownNotice(kari);
    m_kariHint = kari->toolTip();
    m_kariDescription = kari->accessibleDescription();
    describeColorButtons();
    bindEvents();
    FormCreate(this);
}

void TForm1::applyLook() {
    QFont titleFont(QStringLiteral("ＭＳ Ｐゴシック"));
    titleFont.setPixelSize(13);
    FontG->setFont(titleFont);
    GTextLabel1->setFont(titleFont);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, ResolveColor(clBtnFace));
    setPalette(pal);
    setAutoFillBackground(true);

    // A screen reader lands on the spin edit's inner box: give it the spin edit's name.
    for (TSpinEdit *spin : findChildren<TSpinEdit *>())
        spin->editor()->setAccessibleName(spin->accessibleName());

    setFixedSize(404, 163);
    new FixedSizeStates(this, size());
    new ScreenPlacement(this, QPoint(206, 123));
    new PlainTextToolTips(this);
    scb->setFocus();
}

void TForm1::makeRoomForCaptions() {
    // Single words side by side with their boxes, in the window's fixed size. The
    // captions size themselves to their text, so they only move.
    for (TLabel *label : {Label2, Label6, Label7})
        label->setWordWrap(false);
    const std::pair<QWidget *, QPoint> captions[] = {
        {Label1, {2, 34}},   {Label8, {72, 34}}, {Label3, {162, 33}}, {Label4, {2, 60}},
        {Label5, {119, 60}}, {Label2, {2, 80}},  {Label6, {77, 80}},  {Label7, {161, 80}},
    };
    for (const auto &[caption, at] : captions)
        caption->move(at);
    const std::pair<QWidget *, QRect> boxes[] = {
        {tate_b, {34, 27, 35, 21}},       {yoko_b, {124, 27, 35, 21}},
        {kari, {188, 28, 51, 20}},        {haba, {36, 52, 25, 20}},
        {haba_ud, {61, 52, 15, 20}},      {haba_tani, {77, 52, 40, 20}},
        {takasa, {157, 52, 25, 20}},      {takasa_ud, {182, 52, 15, 20}},
        {takasa_tani, {198, 52, 41, 20}}, {keisen, {42, 75, 33, 21}},
        {k_haba, {123, 76, 21, 20}},      {k_haba_ud, {144, 76, 15, 20}},
        {yohaku, {208, 76, 21, 20}},      {yohaku_ud, {229, 76, 15, 20}},
        {CheckBox1, {4, 104, 64, 17}},
    };
    for (const auto &[box, place] : boxes)
        box->setGeometry(place);
}

void TForm1::bindEvents() {
    connect(scb, &TButton::OnClick, this, &TForm1::scbClick);
    connect(tc1b, &TButton::OnClick, this, &TForm1::tc1bClick);
    connect(tc2b, &TButton::OnClick, this, &TForm1::tc2bClick);
    connect(ecb, &TButton::OnClick, this, &TForm1::ecbClick);
    connect(Button2, &TButton::OnClick, this, &TForm1::Button2Click);
    connect(kari, &TEdit::OnChange, this, &TForm1::kariChange);
    connect(haba, &TEdit::OnChange, this, &TForm1::habaChange);
    connect(takasa, &TEdit::OnChange, this, &TForm1::takasaChange);
    connect(k_haba, &TEdit::OnChange, this, &TForm1::yohakuChange);
    connect(yohaku, &TEdit::OnChange, this, &TForm1::yohakuChange);
    connect(haba_tani, &TComboBox::OnChange, this, &TForm1::haba_taniChange);
    connect(takasa_tani, &TComboBox::OnChange, this, &TForm1::takasa_taniChange);
    connect(keisen, &TSpinEdit::OnChange, this, &TForm1::keisenChange);
    connect(tate_b, &TSpinEdit::OnChange, this, &TForm1::tate_bChange);
    connect(yoko_b, &TSpinEdit::OnChange, this, &TForm1::yoko_bChange);
    connect(CheckBox1, &TCheckBox::OnClick, this, &TForm1::CheckBox1Click);
    connect(haba_ud, &TUpDown::OnClick, this, &TForm1::haba_udClick);
    connect(takasa_ud, &TUpDown::OnClick, this, &TForm1::takasa_udClick);
    connect(k_haba_ud, &TUpDown::OnClick, this, &TForm1::k_haba_udClick);
    connect(yohaku_ud, &TUpDown::OnClick, this, &TForm1::yohaku_udClick);
    connect(html_e, &TEdit::aboutToShowContextMenu, m_choices, &OutputChoices::addTo);
    // Interpolation changes the colours: the preview is painted again with the output's.
    connect(m_choices, &OutputChoices::changed, this, [this] { regenerate(true, this); });
    connect(m_choices, &OutputChoices::copyImageRequested, this, &TForm1::copyGridImage);
    connect(m_choices, &OutputChoices::outlineChanged, this, [this] { regenerate(true, this); });
    connect(m_choices, &OutputChoices::lowestContrastAsked, m_copyNotice, &SpokenNotice::say);
    connect(m_choices, &OutputChoices::outputSizeAsked, m_copyNotice, &SpokenNotice::say);
    // The window's paint event: every expose that wipes its surface, and no other.
    connect(new SurfaceExposes(this), &SurfaceExposes::wiped, this, [this] { FormCreate(this); });
}

void TForm1::addOutputChoices() {
    // A QObject, not a widget: the window keeps its components. Its entries reach the output
    // box's context menu (mouse, or the menu key when the box has the focus) and the
    // preview's, which holds the image copy only: the preview takes no focus.
    m_choices = new OutputChoices(this);
    mihon->setContextMenuPolicy(Qt::ActionsContextMenu);
    mihon->addAction(m_choices->copyImageAction());
    const QString hint = tr("右クリックで出力形式・補間・文字色の切り替え、画像としてコピー");
    html_e->setToolTip(html_e->toolTip() + QLatin1Char('\n') + hint);
    html_e->setAccessibleDescription(hint);
}

TableSettings TForm1::tableSettings(std::size_t *textWithoutForm) const {
    TableSettings settings;
    settings.topLeft = sc->Color();
    settings.topRight = tc1->Color();
    settings.bottomLeft = tc2->Color();
    settings.bottomRight = ec->Color();
    settings.rows = tate_b->Value();
    settings.cols = yoko_b->Value();
    settings.border = keisen->Text();
    settings.width = haba->Text();
    settings.widthUnit = unitSetting(haba_tani);
    settings.height = takasa->Text();
    settings.heightUnit = unitSetting(takasa_tani);
    settings.spacing = k_haba->Text();
    settings.padding = yohaku->Text();
    std::size_t withoutForm = 0;
    settings.cellText = kari->Text(withoutForm);
    if (textWithoutForm != nullptr)
        *textWithoutForm = withoutForm;
    settings.UseHeaderCells = UseHeaderCells;
    settings.style = m_choices->style();
    settings.interpolation = m_choices->interpolation();
    settings.hue = m_choices->hue();
    settings.textColorMode = m_choices->textColorMode();
    return settings;
}

void TForm1::html_edit(QObject *) {
    std::size_t textWithoutForm = 0;
    const TableSettings settings = tableSettings(&textWithoutForm);
    showTextLoss(textWithoutForm);
    GenerateTable(settings, m_table);
    m_choices->setLowestContrast(FindLowestContrast(settings, m_table));
    // The copy is UTF-8, so the document says so.
    if (m_choices->wholeDocument())
        m_table.html = TableDocument(m_table.html, settings.style, DocumentCharset::Utf8);
    showOutputSize(Utf8LengthFromAnsi(m_table.html), settings.style);
    if (RedrawPreview) {
        PaintPreview(*mihon->Canvas(), m_table);
        if (m_choices->outlineLowContrast())
            OutlineLowContrast(*mihon->Canvas(), settings, m_table);
    }
    // The output box keeps the bytes, and hands back a buffer for the next table.
    m_table.html = html_e->writeTextShowingStart(std::move(m_table.html));
}

void TForm1::showTextLoss(std::size_t withoutForm) {
    const QString line = withoutForm > 0 ? textLossLine(withoutForm) : QString();
    if (line == m_textLossMessage)
        return;
    m_textLossMessage = line;
    // In the box's own hint and description, which take no room in the fixed layout: the
    // pointer over the box, or a screen reader on it, finds the line for as long as it holds.
    const auto withLine = [&line](const QString &text) {
        return line.isEmpty() ? text : text + QLatin1Char('\n') + line;
    };
    kari->setToolTip(withLine(m_kariHint));
    kari->setAccessibleDescription(withLine(m_kariDescription));
    if (line.isEmpty())
        return;
    // And at once, where the person is typing, as the copy is confirmed at its button.
    m_textLossShown->show(line);
    m_copyNotice->say(line);
}

void TForm1::showOutputSize(std::size_t bytes, OutputStyle style) {
    m_choices->setOutputSize(bytes, style);
    // In the Copy button's hint, which takes no room in the fixed layout.
    Button2->setToolTip(m_copyHint + QLatin1Char('\n') + m_choices->outputSizeLine());
    const bool clips = GmailClips(style, bytes);
    if (clips == m_gmailClips)
        return;
    m_gmailClips = clips;
    const QString line = OutputChoices::gmailClipLine();
    Button2->setAccessibleDescription(clips ? m_copyDescription + QLatin1Char('\n') + line
                                            : m_copyDescription);
    // Said once as the table grows past the clip, at the button that copies it.
    if (clips) {
        m_copyShown->show(line);
        m_copyNotice->say(line);
    }
}

void TForm1::regenerate(bool redraw, QObject *Sender) {
    RedrawPreview = redraw;
    html_edit(Sender);
}

void TForm1::FormCreate(QObject *Sender) {
    RedrawPreview = true;
    UseHeaderCells = CheckBox1->Checked();
    html_edit(Sender);
}

void TForm1::pickColor(TPanel *swatch, QObject *Sender) {
    CD1->SetColor(swatch->Color());
    if (!CD1->Execute())
        return;
    swatch->setColor(CD1->Color());
    describeColorButtons();
    regenerate(true, Sender);
}

void TForm1::describeColorButtons() {
    const std::pair<TButton *, TPanel *> pairs[] = {{scb, sc}, {tc1b, tc1}, {tc2b, tc2}, {ecb, ec}};
    for (auto [button, swatch] : pairs) {
        // Only a new colour is told: the focused button then speaks it.
        if (button->accessibleDescription() != swatch->accessibleDescription())
            button->setAccessibleDescription(swatch->accessibleDescription());
    }
}

void TForm1::scbClick(QObject *Sender) {
    pickColor(sc, Sender);
}
void TForm1::tc1bClick(QObject *Sender) {
    pickColor(tc1, Sender);
}
void TForm1::tc2bClick(QObject *Sender) {
    pickColor(tc2, Sender);
}
void TForm1::ecbClick(QObject *Sender) {
    pickColor(ec, Sender);
}

void TForm1::kariChange(QObject *Sender) {
    regenerate(false, Sender);
}

void TForm1::habaChange(QObject *Sender) {
    regenerate(false, Sender);
}

void TForm1::takasaChange(QObject *Sender) {
    regenerate(false, Sender);
}

void TForm1::yohakuChange(QObject *Sender) {
    regenerate(false, Sender);
}

void TForm1::haba_taniChange(QObject *Sender) {
    regenerate(false, Sender);
}

void TForm1::takasa_taniChange(QObject *Sender) {
    regenerate(false, Sender);
}

void TForm1::keisenChange(QObject *Sender) {
    if (keisen->Text().empty())
        return;
    regenerate(false, Sender);
}

void TForm1::tate_bChange(QObject *Sender) {
    if (tate_b->Text().empty() || tate_b->Value() > kMaxTableCount)
        return;
    regenerate(true, Sender);
}

void TForm1::yoko_bChange(QObject *Sender) {
    if (yoko_b->Text().empty() || yoko_b->Value() > kMaxTableCount)
        return;
    regenerate(true, Sender);
}

void TForm1::CheckBox1Click(QObject *Sender) {
    UseHeaderCells = CheckBox1->Checked();
    regenerate(true, Sender);
}

void TForm1::haba_udClick(QObject *, TUDBtnType) {
    haba->SetText(decimal(haba_ud->Position()));
}
void TForm1::takasa_udClick(QObject *, TUDBtnType) {
    takasa->SetText(decimal(takasa_ud->Position()));
}
void TForm1::k_haba_udClick(QObject *, TUDBtnType) {
    k_haba->SetText(decimal(k_haba_ud->Position()));
}
void TForm1::yohaku_udClick(QObject *, TUDBtnType) {
    yohaku->SetText(decimal(yohaku_ud->Position()));
}

void TForm1::copyGridImage() {
    // The cell colours of the last generation, which the output box and the preview show.
    auto mime = std::make_unique<QMimeData>();
    const QByteArray png = GridPng(m_table, kDefaultCellSize);
    if (!png.isEmpty())
        mime->setData(QStringLiteral("image/png"), png);
    const AnsiString svg = GridSvg(m_table, kDefaultCellSize);
    mime->setData(QStringLiteral("image/svg+xml"),
                  QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    ClipboardKeeper::instance().put(mime.release()); // the clipboard owns it
}

void TForm1::Button2Click(QObject *) {
    // The original's SelectAll and CopyToClipboard, as one step that a screen reader hears
    // only as the confirmation below.
    if (const qsizetype bytes = html_e->CopyAllToClipboard(); bytes > 0) {
        const QString message =
            m_gmailClips ? copiedMessage(bytes) + QLatin1Char(' ') + OutputChoices::gmailClipLine()
                         : copiedMessage(bytes);
        m_copyNotice->say(message);
        m_copyShown->show(message);
    }
}
