#include "appsetup.h"
#include "displaycheck.h"
#include "tab.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // Whole scale factors only: a 5-pixel preview square then stays square and even
    // (1.5 would draw them 7 and 8 pixels wide by turns).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    DisplayCheck displayCheck; // no display at all: one line and exit status 1
    QApplication app(argc, argv);
    displayCheck.end();
    SetUpApplication();

    TForm1 window;
    Form1 = &window;
    window.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
