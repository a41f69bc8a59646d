#include "outputchoices.h"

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
    // The hue's way round means something only in OKLCH.
    m_hue->setEnabled(false);
    connect(m_interpolation, &QActionGroup::triggered, this,
            [this] { m_hue->setEnabled(interpolation() == Interpolation::Oklch); });
    m_textColor = group({{tr("なし (&N)"), int(TextColorMode::None)},
                         {tr("自動 白か黒 (&A)"), int(TextColorMode::Auto)}});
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

TextColorMode OutputChoices::textColorMode() const {
    return TextColorMode(checkedValue(m_textColor));
}

void OutputChoices::addTo(QMenu *menu) const {
    menu->addSeparator();
    const auto submenu = [menu](const QString &title, const QActionGroup *g) {
        QMenu *sub = menu->addMenu(title); // owned by the menu, gone with it
        sub->addActions(g->actions());
    };
    submenu(tr("出力形式 (&S)"), m_style);
    QMenu *interpolation = menu->addMenu(tr("補間 (&I)"));
    interpolation->addActions(m_interpolation->actions());
    interpolation->addSeparator();
    interpolation->addActions(m_hue->actions());
    submenu(tr("文字色 (&F)"), m_textColor);
    menu->addAction(m_copyImage);
}
