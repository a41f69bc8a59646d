#include "shownnotice.h"

#include <QToolTip>
#include <QWidget>

#include <limits>

ShownNotice::ShownNotice(QWidget *at)
    : QObject(at)
    , m_at(at) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(DisplayTime);
    connect(&m_timer, &QTimer::timeout, this, &ShownNotice::hideOwnTip);
}

void ShownNotice::show(const QString &message) {
    if (m_at == nullptr || !m_at->isVisible())
        return;
    m_message = message;
    // Placed just below the control, outside the rectangle it belongs to: Qt takes a tip for
    // the same text at a place inside that rectangle as the one already showing and leaves
    // it, a hide already under way included. The pointer leaving the control hides it.
    const QPoint below = m_at->mapToGlobal(QPoint(0, m_at->height()));
    // Qt's own time runs out only after ours, which ends it.
    QToolTip::showText(below, message, m_at, m_at->rect(), std::numeric_limits<int>::max());
    m_timer.start();
}

void ShownNotice::hideOwnTip() {
    // Another control's hint, shown meanwhile, is left to Qt.
    if (QToolTip::isVisible() && QToolTip::text() == m_message)
        QToolTip::hideText();
}
