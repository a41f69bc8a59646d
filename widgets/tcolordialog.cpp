#include "tcolordialog.h"

#include "syscolors.h"

#include <QColorDialog>
#include <QPointer>
#include <QWidget>

namespace {

constexpr QRgb kUnsetSlot = 0xFFFFFFFFu;

void writeCustomColors(const std::array<QRgb, TColorDialog::kCustomColorCount> &colors) {
    for (int i = 0; i < TColorDialog::kCustomColorCount; ++i) {
        // Only real changes, so an untouched slot is not marked as set by the program.
        if (QColorDialog::customColor(i).rgba() != colors[std::size_t(i)])
            QColorDialog::setCustomColor(i, QColor::fromRgba(colors[std::size_t(i)]));
    }
}

// Qt keeps the slots process-wide and may have filled them from another program's
// settings; this program starts every run with all of them empty.
void startWithEmptySlots() {
    static bool started = false;
    if (started)
        return;
    started = true;
    std::array<QRgb, TColorDialog::kCustomColorCount> empty;
    empty.fill(kUnsetSlot);
    writeCustomColors(empty);
}

} // namespace

TColorDialog::TColorDialog(QWidget *window)
    : QObject(window)
    , m_window(window) {}

bool TColorDialog::Execute() {
    const auto before = CustomColors();

    if (m_dialog == nullptr) {
        m_dialog = new QColorDialog(m_window);
        m_dialog->setOption(QColorDialog::DontUseNativeDialog);
        m_dialog->setWindowModality(Qt::ApplicationModal);
    }
    QPointer<TColorDialog> self(this);
    m_dialog->setCurrentColor(ResolveColor(m_color));
    const bool confirmed = m_dialog->exec() == QDialog::Accepted;
    // Closing the window from outside during the dialog's own event loop takes the
    // dialog and this object with it.
    if (!self || !m_dialog)
        return false;
    // The window the dialog covered asks for the keyboard back: a Wayland compositor leaves
    // none with it when the dialog's surface goes (Weston gives it back only after its closing
    // animation); Qt asks through xdg-activation where the compositor offers it.
    if (QWidget *window = m_window->window(); window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
    if (confirmed)
        m_color = ColorFromQColor(m_dialog->selectedColor());

    if (!confirmed)
        writeCustomColors(before);
    return confirmed;
}

std::array<QRgb, TColorDialog::kCustomColorCount> TColorDialog::CustomColors() {
    startWithEmptySlots();
    std::array<QRgb, kCustomColorCount> colors{};
    for (int i = 0; i < kCustomColorCount; ++i)
        colors[std::size_t(i)] = QColorDialog::customColor(i).rgba();
    return colors;
}
