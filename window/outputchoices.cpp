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
    m_interpolation = group(
        {{tr("RGB (&R)"), int(Interpolation::Rgb)}, {tr("OKLab (&O)"), int(Interpolation::Oklab)}});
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
    submenu(tr("補間 (&I)"), m_interpolation);
    submenu(tr("文字色 (&F)"), m_textColor);
    menu->addAction(m_copyImage);
}
