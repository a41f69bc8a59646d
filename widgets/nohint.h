#pragma once

#include <QObject>

class QWidget;

// Keeps a control from showing a hint: it has none of its own, and Qt hands a hint request
// that a control does not take to its parent, which would show the parent's.
class NoHint : public QObject {
    Q_OBJECT

public:
    // Owned by `control`, whose hint requests it takes from then on.
    explicit NoHint(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
