#pragma once

#include <QObject>
#include <QString>

// A short message for screen readers alone, such as the confirmation of a copy: nothing
// shows on the screen. Qt 6.4 has no call for an announcement; Orca speaks a notification
// when it is shown, so `say` shows this (invisible) notification to the accessibility
// bus with the message as its name.
class SpokenNotice : public QObject {
    Q_OBJECT

public:
    explicit SpokenNotice(QObject *parent);

    // The last message said.
    QString message() const { return m_message; }
    void say(const QString &message);

private:
    QString m_message;
};
