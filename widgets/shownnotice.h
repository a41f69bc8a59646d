#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// A short message shown for a moment at a control, such as the confirmation of a copy: a
// tooltip just under the control, over whatever lies there, so nothing in the window moves.
//
// What it keeps of Qt's tooltip: a key press, a click anywhere, the window losing the keyboard
// and the pointer leaving the control hide it at once. What it decides itself: it stays
// DisplayTime, not Qt's ten seconds; each message shows afresh for that long, the same
// message again included (Qt would leave a tip with the same text to its first time).
class ShownNotice : public QObject {
    Q_OBJECT

public:
    static constexpr int DisplayTime = 3000; // milliseconds

    // at: the control the message shows under; it owns the notice.
    explicit ShownNotice(QWidget *at);

    void show(const QString &message);
    // The last message shown, and how much longer it stays (-1: its time is over).
    QString message() const { return m_message; }
    int remainingTime() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }

private:
    void hideOwnTip();

    QPointer<QWidget> m_at;
    QString m_message;
    QTimer m_timer;
};
