#pragma once

// Screen readers announce a box that gets the focus together with its selection, and tell
// every later change of it as news: Orca says "Text unselected." before the next control's
// name or the next number. The selection changes a box makes without being asked (the
// select-all of entering it by key, the deselection of leaving it, the one a spin box's own
// number write takes away, with the caret that write moves, and the select-all and deselection
// of a Copy button's copy, with its caret) are kept from them: readers read
// a box's selection and caret afresh when it gets the focus or its value changes. Installed
// once, after the QApplication exists; every other accessibility event passes on unchanged.
void InstallQuietSelection();

class QAccessibleEvent;
// Whether the event is such a change, which the installed filter keeps back.
bool IsUnaskedSelection(const QAccessibleEvent *event);
