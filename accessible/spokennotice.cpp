#include "spokennotice.h"

#include <QAccessible>

SpokenNotice::SpokenNotice(QObject *parent)
    : QObject(parent) {}

void SpokenNotice::say(const QString &message) {
    m_message = message;
    if (!QAccessible::isActive())
        return;
    // Shown afresh for every message, the same one again included: each copy is confirmed.
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
