#pragma once

#include <QAccessibleWidget>

class QComboBox;

// What a screen reader sees of an editable drop-down: named by what it sets (its
// accessible name, else its label), its text as the value. Qt's own interface for a
// combo box on Linux gives the text as the name too and drops the accessible name,
// so a unit box would be announced as "％" rather than "幅の単位".
// Children as Qt gives them: the drop-down list, then the edit field.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox *comboBox);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QComboBox *comboBox() const;
};
