#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// The interfaces a screen reader reads for the control kinds where Qt's own fall short: the
// window (a dialog named by its title), the spin edits' boxes and arrows, the arrows of the
// up-downs, the drop-downs, the colour swatches, the gradient title lines and the spoken
// notices. Installed with QAccessible::installFactory after the QApplication exists, so it is
// asked before Qt's own factory.
QAccessibleInterface *ControlAccessibleFactory(const QString &className, QObject *object);
