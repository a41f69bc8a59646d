#include "accessiblefactory.h"

#include "arrowbuttonaccessible.h"
#include "comboboxaccessible.h"
#include "gtlabel.h"
#include "gtlabelaccessible.h"
#include "spineditaccessible.h"
#include "spokennotice.h"
#include "spokennoticeaccessible.h"
#include "tcombobox.h"
#include "tedit.h"

#include <QAccessibleWidget>
#include <QToolButton>

QAccessibleInterface *ControlAccessibleFactory(const QString &className, QObject *object) {
    if (object == nullptr)
        return nullptr;
    if (className == QLatin1String("SpokenNotice"))
        return new SpokenNoticeAccessible(static_cast<SpokenNotice *>(object));
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);

    if (className == QLatin1String("TGTextLabel"))
        return new GTextLabelAccessible(static_cast<TGTextLabel *>(widget));

    if (className == QLatin1String("TComboBox"))
        return new ComboBoxAccessible(static_cast<TComboBox *>(widget));

    // A colour swatch: Qt would give a QFrame the role a screen reader takes for a window.
    if (className == QLatin1String("TPanel"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);

    if (className == QLatin1String("TEdit") && SpinEditAccessible::IsSpinEditBox(widget))
        return new SpinEditAccessible(static_cast<TEdit *>(widget));

    if (className == QLatin1String("QToolButton") && ArrowButtonAccessible::IsControlArrow(widget))
        return new ArrowButtonAccessible(static_cast<QToolButton *>(widget));

    // A window made straight from QWidget (the main window is one) is a window to the
    // user, but Qt exposes it as a "filler", which a screen reader does not announce.
    // Matched on the window's own class, never on QWidget: a widget being destroyed
    // reports QWidget, and an interface made then would outlive it in Qt's cache.
    const QMetaObject *meta = widget->metaObject();
    if (widget->isWindow() && meta->superClass() == &QWidget::staticMetaObject &&
        className == QLatin1String(meta->className())) {
        // The main window is an ordinary window to the window manager and the task bar,
        // whatever its frame offers, and so to a screen reader: a frame, not a dialog,
        // which would tell the user that a modal dialog stands in the way.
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
