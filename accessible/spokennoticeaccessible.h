#pragma once

#include <QAccessibleObject>

class SpokenNotice;

// What a screen reader sees of a SpokenNotice: a notification named by its message, under
// the application. No tree lists it as a child (a reader walking the window never meets
// it); it exists for the moment it is shown.
class SpokenNoticeAccessible : public QAccessibleObject {
public:
    explicit SpokenNoticeAccessible(SpokenNotice *notice);

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
};
