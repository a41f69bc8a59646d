#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>

class QToolButton;

// What a screen reader sees of an arrow of an up-down or a spin edit: a push button
// named after what it does to the control's value ("幅を増やす", "幅を減らす"), the
// noun taken from the control's own accessible name, unless the arrow has a name of its
// own. Pressing it through the accessibility bus clicks it like the pointer does, so
// the control steps and raises the events a click raises.
class ArrowButtonAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(ArrowButtonAccessible)

public:
    explicit ArrowButtonAccessible(QToolButton *button);

    // Whether `object` is an arrow of a TUpDown or a TSpinEdit.
    static bool IsControlArrow(const QObject *object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QToolButton *button() const;
};
