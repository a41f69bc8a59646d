// The yardstick for the colour dialog's memory per opening (scripts/measure-colordialog.sh):
// a bare Qt window whose one button, at the top left, opens Qt's colour dialog, made once
// and shown again ("reuse") or made and destroyed at each click ("fresh").
// Usage: bare_color_dialog reuse|fresh

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

#include <memory>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Nothing read from or written to the user's settings, as in the program.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        QSettings::setPath(format, QSettings::SystemScope, QStringLiteral("/dev/null"));
    }
    const bool reuse = argc > 1 && QByteArray(argv[1]) == "reuse";
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare colour dialog"));
    window.setFixedSize(404, 163);
    QPushButton button(QStringLiteral("colour"), &window);
    button.setGeometry(0, 0, 80, 30);
    QColorDialog *kept = nullptr;
    QObject::connect(&button, &QPushButton::clicked, &window, [&] {
        std::unique_ptr<QColorDialog> fresh;
        QColorDialog *dialog = kept;
        if (dialog == nullptr) {
            dialog = new QColorDialog(&window);
            dialog->setOption(QColorDialog::DontUseNativeDialog);
            dialog->setWindowModality(Qt::ApplicationModal);
            if (reuse)
                kept = dialog;
            else
                fresh.reset(dialog);
        }
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->exec();
    });
    window.show();
    return QApplication::exec();
}
