#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events another object receives; owned by that object.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject *watched)
        : QObject(watched) {
        watched->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
