#include "accessiblefactory.h"

#include "arrowbuttonaccessible.h"
#include "comboboxaccessible.h"
#include "tcombobox.h"

#include <QAccessibleWidget>
#include <QToolButton>

QAccessibleInterface *PlatformAccessibleFactory(const QString &className, QObject *object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);

    if (className == QLatin1String("TComboBox"))
        return new ComboBoxAccessible(static_cast<TComboBox *>(widget));

    // A colour swatch: Qt would give a QFrame the role a screen reader takes for a window.
    if (className == QLatin1String("TPanel"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);

    if (className == QLatin1String("QToolButton") && ArrowButtonAccessible::IsControlArrow(widget))
        return new ArrowButtonAccessible(static_cast<QToolButton *>(widget));

    // A top-level plain widget is a window to the user, but Qt exposes it as a "filler",
    // which a screen reader does not announce. Popups, tooltips and the like stay Qt's.
    if (className == QLatin1String("QWidget") && widget->isWindow()) {
        switch (widget->windowType()) {
        case Qt::Dialog:
            return new QAccessibleWidget(widget, QAccessible::Dialog);
        case Qt::Window:
            return new QAccessibleWidget(widget, QAccessible::Window);
        default:
            break;
        }
    }
    return nullptr;
}
