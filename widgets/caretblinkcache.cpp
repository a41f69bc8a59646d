#include "caretblinkcache.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>

// The application's style, except that it can give the caret no width while the box is
// drawn into the image without it.
class CaretBlinkCache::CaretlessStyle : public QProxyStyle {
public:
    explicit CaretlessStyle(QObject *owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(owner);
    }

    void setCaretHidden(bool hidden) { m_hidden = hidden; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        if (metric == PM_TextCursorWidth && m_hidden)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    bool m_hidden = false;
};

CaretBlinkCache::CaretBlinkCache(QLineEdit *edit)
    : m_edit(edit) {
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &CaretBlinkCache::invalidate);
    connect(edit, &QLineEdit::selectionChanged, this, &CaretBlinkCache::invalidate);
}

CaretBlinkCache::~CaretBlinkCache() = default;

void CaretBlinkCache::invalidate() {
    m_withoutCaret = QImage();
    m_withCaret = QImage();
    m_caretOn = true;
    if (m_blink.isActive())
        m_blink.start(m_period / 2, this); // the caret shows steady after a change
}

bool CaretBlinkCache::applies() const {
    return m_edit->hasFocus() && !m_edit->isReadOnly() && m_edit->echoMode() == QLineEdit::Normal &&
           m_edit->inputMask().isEmpty() && m_edit->text().size() >= kLongText;
}

bool CaretBlinkCache::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_edit)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (m_drawing)
            return false; // Qt draws into the image
        m_painting = paint(static_cast<QPaintEvent *>(event));
        return m_painting;
    // These change nothing the box shows; a drag that selects tells by its signals.
    case QEvent::Timer:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::InputMethodQuery:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
        return false;
    default:
        invalidate();
        return false;
    }
}

bool CaretBlinkCache::paint(QPaintEvent *) {
    if (!applies()) {
        release();
        return false;
    }
    if (!m_blink.isActive()) {
        m_caretOn = true;
        m_period = QGuiApplication::styleHints()->cursorFlashTime();
        if (m_period < 2)
            return false; // a caret that does not blink costs nothing
        m_blink.start(m_period / 2, this);
    }
    // Until the text has rested for a blink, Qt draws the box itself.
    const QImage &image = m_caretOn ? m_withCaret : m_withoutCaret;
    if (image.isNull())
        return false;
    QPainter painter(m_edit);
    painter.drawImage(QPoint(), image);
    return true;
}

// Images are made at the blink, outside any paint: a widget cannot be drawn into an image
// while it paints itself.
void CaretBlinkCache::prepare() {
    if (!m_style) {
        m_style = new CaretlessStyle(m_edit);
        m_edit->setStyle(m_style);
    }
    if (m_withoutCaret.isNull())
        m_withoutCaret = drawBox(false);
    // Qt's own caret blinks too, at the same pace but not in step: drawn while it is off,
    // the image equals the one without, and the next blink tries again.
    if (m_withCaret.isNull()) {
        QImage withCaret = drawBox(true);
        if (withCaret != m_withoutCaret)
            m_withCaret = std::move(withCaret);
    }
}

QImage CaretBlinkCache::drawBox(bool withCaret) {
    const qreal ratio = m_edit->devicePixelRatio();
    QImage image(m_edit->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    m_style->setCaretHidden(!withCaret);
    m_drawing = true;
    m_edit->render(&image);
    m_drawing = false;
    m_style->setCaretHidden(false);
    ++m_imagesMade;
    return image;
}

void CaretBlinkCache::release() {
    m_blink.stop();
    m_withoutCaret = QImage();
    m_withCaret = QImage();
    m_caretOn = true;
}

void CaretBlinkCache::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_blink.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (!applies()) {
        release();
        m_edit->update();
        return;
    }
    m_caretOn = !m_caretOn;
    prepare();
    m_edit->update();
}
