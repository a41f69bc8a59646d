#include "nohint.h"

#include <QEvent>
#include <QWidget>

NoHint::NoHint(QWidget *control)
    : QObject(control) {
    control->installEventFilter(this);
}

bool NoHint::eventFilter(QObject *, QEvent *event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    event->accept(); // taken: Qt passes it on to the parent no further
    return true;
}
