#pragma once

#include "tedit.h"
#include "tspinedit.h"

#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

// A widget of the window by path: "Form1" the window itself, "haba" a control by name,
// "tate_b.box" a spin edit's box, "haba_ud.up" / "tate_b.down" an arrow button.
inline QWidget *ControlAt(QWidget *form, const QString &path) {
    const QStringList parts = path.split(u'.');
    QWidget *widget = parts[0] == u"Form1" ? form : form->findChild<QWidget *>(parts[0]);
    if (widget == nullptr || parts.size() == 1)
        return widget;
    if (parts[1] == u"box")
        return static_cast<TSpinEdit *>(widget)->editor();
    const Qt::ArrowType arrow = parts[1] == u"up" ? Qt::UpArrow : Qt::DownArrow;
    for (QToolButton *button :
         widget->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->arrowType() == arrow)
            return button;
    }
    return nullptr;
}
