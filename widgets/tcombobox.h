#pragma once

#include "ansistring.h"

#include <QComboBox>

// An editable drop-down whose text the user may pick from the list or type
// freely. The list never changes through typing and nothing is completed.
// OnChange follows each typed change and each pick, even a pick of the item
// already shown. The wheel steps through the list only while the box has the
// focus, as a pick; it never moves the focus here.
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    // Typing stops at this many characters.
    static constexpr int kTypedLengthLimit = 255;

    explicit TComboBox(QWidget *parent = nullptr);

    AnsiString Text() const;
    // Replaces the text; the same text again changes and raises nothing.
    void SetText(const AnsiString &text);

    // Whether the focus is leaving the box, which drops the selection in its edit field.
    bool leaving() const { return m_leaving; }

signals:
    void OnChange(QObject *Sender);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_leaving = false;
};
