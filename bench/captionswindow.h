#pragma once

#include <QWidget>

// The fair floor for start-up and memory: a window of the program's size that draws the
// same Japanese captions, in the same font and at the same places, with one painter and no
// controls. What the program costs beyond it is its controls, not its text.
class CaptionsWindow : public QWidget {
public:
    CaptionsWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};
