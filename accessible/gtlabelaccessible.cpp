/*
 * Names a TGTextLabel for screen readers as static text: an accessible name set on the widget
 * wins, else its CaptionText.
 */
#include "gtlabelaccessible.h"

#include "gtlabel.h"

GTextLabelAccessible::GTextLabelAccessible(TGTextLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QString GTextLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        if (const QString own = widget()->accessibleName(); !own.isEmpty())
            return own;
        return static_cast<const TGTextLabel *>(widget())->CaptionText();
    }
    return QAccessibleWidget::text(t);
}
