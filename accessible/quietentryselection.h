#pragma once

// Screen readers announce a box that gets the focus together with its selection. The
// select-all that comes with entering an edit box by key is kept from them as a selection
// change of its own: Orca reads such a change out in full before the box's name, the whole
// table for the output box. Installed once, after the QApplication exists; every other
// accessibility event passes on unchanged.
void InstallQuietEntrySelection();

class QAccessibleEvent;
// Whether the event is such a selection, which the installed filter keeps back.
bool IsEntrySelection(const QAccessibleEvent *event);
