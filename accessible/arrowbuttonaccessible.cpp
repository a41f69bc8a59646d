#include "arrowbuttonaccessible.h"

#include "tspinedit.h"
#include "tupdown.h"

#include <QToolButton>

ArrowButtonAccessible::ArrowButtonAccessible(QToolButton *button)
    : QAccessibleWidget(button, QAccessible::PushButton) {}

bool ArrowButtonAccessible::IsControlArrow(const QObject *object) {
    const auto *button = qobject_cast<const QToolButton *>(object);
    if (button == nullptr)
        return false;
    const QObject *owner = button->parent();
    return qobject_cast<const TUpDown *>(owner) != nullptr ||
           qobject_cast<const TSpinEdit *>(owner) != nullptr;
}

QToolButton *ArrowButtonAccessible::button() const {
    return static_cast<QToolButton *>(widget());
}

QString ArrowButtonAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    if (const QString own = button()->accessibleName(); !own.isEmpty())
        return own;
    // "<what>を増やす" reads as "increase <what>"; the order is the language's.
    const bool down = button()->arrowType() == Qt::DownArrow;
    const QWidget *owner = button()->parentWidget();
    const QString what = owner != nullptr ? owner->accessibleName() : QString();
    if (what.isEmpty())
        return down ? tr("減らす") : tr("増やす");
    return (down ? tr("%1を減らす") : tr("%1を増やす")).arg(what);
}

QAccessible::State ArrowButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    return state;
}

QStringList ArrowButtonAccessible::actionNames() const {
    return {pressAction()};
}

void ArrowButtonAccessible::doAction(const QString &actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // click() raises pressed, released and clicked at once, as a pointer click does: the
    // up-down steps on the press, the spin edit on the click, once each. Not
    // animateClick: it leaves an auto-repeating arrow's repeat timer ticking for good.
    if (button()->isEnabled())
        button()->click();
}

QStringList ArrowButtonAccessible::keyBindingsForAction(const QString &) const {
    // The arrows take no focus and have no keys of their own.
    return {};
}
