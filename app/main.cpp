#include "appsetup.h"
#include "displaycheck.h"
#include "htmlcommand.h"
#include "tab.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    if (IsHtmlCommand(argc, argv))
        return RunHtmlCommand(argc, argv);

    // Whole scale factors only: a 5-pixel preview square then stays square and even
    // (1.5 would draw them 7 and 8 pixels wide by turns).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    PrepareProcess();
    DisplayCheck displayCheck; // no display at all: one line and exit status 1
    QApplication app(argc, argv);
    displayCheck.end();
    SetUpApplication();

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
