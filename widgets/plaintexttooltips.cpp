/*
 * Filters every event of the application and answers tooltip requests for widgets of one window
 * itself, showing each hint as plain text.
 */
#include "plaintexttooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

PlainTextToolTips::PlainTextToolTips(QWidget *window)
    : QObject(window)
    , m_window(window) {
    qApp->installEventFilter(this);
}

bool PlainTextToolTips::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window || widget->toolTip().isEmpty())
        return false; // Qt passes the event on to the parent, as for any hint-less child
    const auto *help = static_cast<QHelpEvent *>(event);
    // The conversion escapes the hint so it shows as written, and returning true keeps Qt from
    // showing its own version.
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(widget->toolTip()), widget);
    return true;
}
