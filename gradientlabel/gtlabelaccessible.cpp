/*
 * Exposes the gradient label to assistive technology as static text whose name is its caption.
 */
#include "gtlabelaccessible.h"

#include "gtlabel.h"

GTextLabelAccessible::GTextLabelAccessible(TGTextLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QAccessibleInterface *GTextLabelAccessible::Factory(const QString &className, QObject *object) {
    if (className != QLatin1String("TGTextLabel"))
        return nullptr;
    auto *label = qobject_cast<TGTextLabel *>(object);
    return label != nullptr ? new GTextLabelAccessible(label) : nullptr;
}

QString GTextLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // An accessible name set on the widget itself takes precedence; only when it is empty is
        // the caption read out instead.
        if (const QString own = widget()->accessibleName(); !own.isEmpty())
            return own;
        return static_cast<const TGTextLabel *>(widget())->CaptionText();
    }
    return QAccessibleWidget::text(t);
}
