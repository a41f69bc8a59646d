#pragma once

#include <QApplication>
#include <QWidget>
#include <QtTest>

// Shows a window and makes it the active one, as a user's click on it would: keys then go
// to its focus widget, and Tab moves the focus with focus-out and focus-in events. Offscreen,
// activateWindow() alone leaves the application's active window unset until events run.
inline bool ShowActive(QWidget &window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}
