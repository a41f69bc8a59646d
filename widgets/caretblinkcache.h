#pragma once

#include "longtext.h"

#include <QBasicTimer>
#include <QImage>
#include <QObject>

class QLineEdit;
class QPaintEvent;

// Qt repaints a line edit at every blink of its caret, and every paint measures and draws
// the whole text again, however little of it shows. While a long text has the focus, this
// paints the box from two images instead, the box as Qt draws it with and without its
// caret, made once after each change, and blinks between them itself.
class CaretBlinkCache : public QObject {
    Q_OBJECT

public:
    // Texts from this length on are painted from the images.
    static constexpr qsizetype kLongText = kLongTextLength;

    // The edit's text changes come through invalidate(): a listener to textChanged would
    // make the output box convert the long texts it keeps as bytes.
    explicit CaretBlinkCache(QLineEdit *edit);
    ~CaretBlinkCache() override;

    // What the box shows may have changed in a way no event or signal tells: the images are
    // made again at the next paint, and the caret shows at once.
    void invalidate();
    // Whether the last paint came from the images.
    bool painting() const { return m_painting; }
    // Whether the caret is in the on half of its blink.
    bool caretShown() const { return m_caretOn; }
    // How many times Qt has drawn the box into an image.
    int imagesMade() const { return m_imagesMade; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    class CaretlessStyle;

    bool applies() const;
    bool paint(QPaintEvent *event);
    void prepare();
    QImage drawBox(bool withCaret);
    void release();

    QLineEdit *m_edit;
    CaretlessStyle *m_style = nullptr; // owned by the edit, made on first use
    QImage m_withoutCaret;
    QImage m_withCaret;
    bool m_caretOn = true;
    bool m_drawing = false;
    bool m_painting = false;
    int m_imagesMade = 0;
    QBasicTimer m_blink;
    int m_period = 0; // of a whole blink, on and off
};
