/*
 * Exposes a QComboBox to screen readers as a combo box whose value is its current text, leaving
 * the name to QAccessibleWidget. Children keep one fixed numbering: the popup list view at index
 * 0, and the line edit at index 1 only while the box is editable. child, indexOfChild, childAt and
 * focusChild all follow that numbering, and both named actions toggle the popup.
 */
#include "comboboxaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

ComboBoxAccessible::ComboBoxAccessible(QComboBox *comboBox)
    : QAccessibleWidget(comboBox, QAccessible::ComboBox) {}

QComboBox *ComboBoxAccessible::comboBox() const {
    return static_cast<QComboBox *>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return comboBox()->currentText();
    // The name: the accessible name, else the label's text through its buddy.
    return QAccessibleWidget::text(t);
}

QAccessible::State ComboBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Expanded follows whether the popup list is visible; a null view reads as collapsed.
    state.expanded = comboBox()->view() != nullptr && comboBox()->view()->isVisible();
    state.editable = comboBox()->isEditable();
    return state;
}

int ComboBoxAccessible::childCount() const {
    // The list view always counts, so a non-editable box reports 1 child and an editable one 2.
    return comboBox()->lineEdit() != nullptr ? 2 : 1;
}

QAccessibleInterface *ComboBoxAccessible::child(int index) const {
    if (index == 0)
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    if (index == 1 && comboBox()->lineEdit() != nullptr)
        return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (child == nullptr)
        return -1;
    if (child->object() == comboBox()->view())
        return 0;
    if (comboBox()->lineEdit() != nullptr && child->object() == comboBox()->lineEdit())
        return 1;
    return -1;
}

// Only the edit field is hit-tested, in global coordinates; any other point returns null rather
// than the list.
QAccessibleInterface *ComboBoxAccessible::childAt(int x, int y) const {
    QLineEdit *edit = comboBox()->lineEdit();
    if (edit != nullptr && edit->isVisible() &&
        QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
        return child(1);
    return nullptr;
}

QAccessibleInterface *ComboBoxAccessible::focusChild() const {
    // The edit field has the keyboard whenever the box has the focus.
    return comboBox()->lineEdit() != nullptr ? child(1) : nullptr;
}

QStringList ComboBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

void ComboBoxAccessible::doAction(const QString &actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Both actions share one toggle: a visible list is closed and a hidden one opened, so two
    // presses end where they began.
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString &) const {
    return {};
}
