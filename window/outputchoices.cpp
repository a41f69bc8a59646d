#include "outputchoices.h"

#include "settingrules.h"
#include "tabledocument.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

OutputChoices::OutputChoices(QObject *parent)
    : QObject(parent) {
    // The first entry of each group is checked: the original output.
    m_style = group({{tr("classic (&C)"), int(OutputStyle::Classic)},
                     {tr("email (&E)"), int(OutputStyle::Email)},
                     {tr("HTML5 (&H)"), int(OutputStyle::Html5)}});
    m_interpolation = group({{tr("RGB (&R)"), int(Interpolation::Rgb)},
                             {tr("OKLab (&O)"), int(Interpolation::Oklab)},
                             {tr("OKLCH (&L)"), int(Interpolation::Oklch)}});
    m_hue = group({{tr("色相 近回り (&1)"), int(HueDirection::Shorter)},
                   {tr("色相 遠回り (&2)"), int(HueDirection::Longer)},
                   {tr("色相 増える向き (&3)"), int(HueDirection::Increasing)},
                   {tr("色相 減る向き (&4)"), int(HueDirection::Decreasing)}});
    // Whether the hue applies is the options' rule, so the window offers it exactly where the
    // command line and the link take --hue.
    followRules();
    connect(m_interpolation, &QActionGroup::triggered, this, &OutputChoices::followRules);
    m_textColor = group({{tr("なし (&N)"), int(TextColorMode::None)},
                         {tr("自動 白か黒 (&A)"), int(TextColorMode::Auto)}});
    // Says, where the text colour is chosen, how readable the text is in the worst cell. Left
    // enabled so that the keyboard, and a screen reader with it, can reach it; picking it says
    // it once more.
    m_lowestContrast = new QAction(this);
    connect(m_lowestContrast, &QAction::triggered, this,
            [this] { emit lowestContrastAsked(m_lowestContrast->text()); });
    m_outlineLowContrast =
        new QAction(tr("%1:1 未満のセルを囲む (&K)").arg(readableContrastText()), this);
    m_outlineLowContrast->setCheckable(true);
    connect(m_outlineLowContrast, &QAction::toggled, this, &OutputChoices::outlineChanged);
    m_document = new QAction(tr("文書全体 (&D)"), this);
    m_document->setCheckable(true);
    m_document->setToolTip(tr("表をそのまま送れる文書で包みます (HTML5 はページ、ほかはメール)"));
    connect(m_document, &QAction::toggled, this, &OutputChoices::changed);
    // Says the size where the style is chosen, as the lowest contrast is said where the text
    // colour is: the fixed window has no room for another line.
    m_outputSize = new QAction(this);
    connect(m_outputSize, &QAction::triggered, this,
            [this] { emit outputSizeAsked(m_outputSize->text()); });
    m_copyImage = new QAction(tr("画像としてコピー (&G)"), this);
    m_copyImage->setToolTip(tr("色の格子を PNG と SVG の画像でクリップボードにコピーします"));
    connect(m_copyImage, &QAction::triggered, this, &OutputChoices::copyImageRequested);
}

QActionGroup *OutputChoices::group(std::initializer_list<std::pair<QString, int>> entries) {
    auto *g = new QActionGroup(this);
    g->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const auto &[text, value] : entries) {
        QAction *action = g->addAction(text);
        action->setCheckable(true);
        action->setData(value);
    }
    g->actions().first()->setChecked(true);
    // Radio entries: picking the checked one again changes nothing and regenerates nothing.
    connect(g, &QActionGroup::triggered, this,
            [this, last = entries.begin()->second](QAction *action) mutable {
                const int value = action->data().toInt();
                if (value != last) {
                    last = value;
                    emit changed();
                }
            });
    return g;
}

QString OutputChoices::readableContrastText() {
    return QString::number(kReadableContrast); // "4.5", no trailing zeros
}

void OutputChoices::followRules() {
    TableRequest request;
    request.settings.interpolation = interpolation();
    const SettingRule *broken = BrokenRule("hue", request);
    m_hue->setEnabled(broken == nullptr);
    // A disabled entry says why; an empty tip shows none.
    const QString why =
        broken == nullptr
            ? QString()
            : tr("色相の向きは補間が %1 のときだけ使えます")
                  .arg(QString::fromLatin1(broken->value.data(), qsizetype(broken->value.size()))
                           .toUpper());
    for (QAction *action : m_hue->actions()) {
        action->setToolTip(why);
        action->setStatusTip(why);
    }
}

int OutputChoices::checkedValue(const QActionGroup *group) {
    const QAction *checked = group->checkedAction();
    return checked != nullptr ? checked->data().toInt() : 0;
}

OutputStyle OutputChoices::style() const {
    return OutputStyle(checkedValue(m_style));
}

Interpolation OutputChoices::interpolation() const {
    return Interpolation(checkedValue(m_interpolation));
}

HueDirection OutputChoices::hue() const {
    return HueDirection(checkedValue(m_hue));
}

bool OutputChoices::outlineLowContrast() const {
    return m_outlineLowContrast->isChecked();
}

void OutputChoices::setLowestContrast(const LowestContrast &lowest) {
    // A cell text that shows nothing has no contrast to speak of.
    m_lowestContrast->setVisible(lowest.hasText);
    const QString ratio = QString::fromStdString(ContrastRatioText(lowest.ratio));
    QString text = tr("最低コントラスト %1:1 (%2 行 %3 列)")
                       .arg(ratio)
                       .arg(lowest.row + 1)
                       .arg(lowest.col + 1);
    if (lowest.ratio < kReadableContrast)
        text += tr(" %1:1 未満").arg(readableContrastText());
    m_lowestContrast->setText(text);
}

bool OutputChoices::wholeDocument() const {
    return m_document->isChecked();
}

QString OutputChoices::gmailClipLine() {
    return tr("Gmail は %1 バイトを超えるメールを切り詰めます (セルを減らす、文字列を短くする、"
              "classic にする)")
        .arg(kGmailClipBytes);
}

void OutputChoices::setOutputSize(std::size_t bytes, OutputStyle style) {
    QString text = tr("出力 %1 バイト").arg(bytes);
    if (GmailClips(style, bytes))
        text += QLatin1Char(' ') + gmailClipLine();
    m_outputSize->setText(text);
}

QString OutputChoices::outputSizeLine() const {
    return m_outputSize->text();
}

TextColorMode OutputChoices::textColorMode() const {
    return TextColorMode(checkedValue(m_textColor));
}

void OutputChoices::addTo(QMenu *menu) const {
    menu->addSeparator();
    // Each submenu is owned by the menu, and gone with it.
    QMenu *style = menu->addMenu(tr("出力形式 (&S)"));
    style->addActions(m_style->actions());
    style->addSeparator();
    style->addAction(m_document);
    style->addAction(m_outputSize);
    style->setToolTipsVisible(true);
    QMenu *interpolation = menu->addMenu(tr("補間 (&I)"));
    interpolation->addActions(m_interpolation->actions());
    interpolation->addSeparator();
    interpolation->addActions(m_hue->actions());
    interpolation->setToolTipsVisible(true); // the disabled hue entries say why
    QMenu *textColor = menu->addMenu(tr("文字色 (&F)"));
    textColor->addActions(m_textColor->actions());
    textColor->addSeparator();
    textColor->addAction(m_lowestContrast);
    textColor->addAction(m_outlineLowContrast);
    menu->addAction(m_copyImage);
}
