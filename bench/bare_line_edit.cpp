// The yardstick for keystroke cost under X: a Qt 6 window of the program's size holding one
// QLineEdit where the program has its cell text box, so the same clicks and keys reach it.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_line_edit"));
    window.setFixedSize(404, 163);
    QLineEdit edit(QStringLiteral("x"), &window);
    edit.setGeometry(173, 28, 66, 20);
    window.show();
    return QApplication::exec();
}
