#include "appsetup.h"
#include "command.h"
#include "displaycheck.h"
#include "displaydepth.h"
#include "tab.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    if (IsCommand(argc, argv))
        return RunCommand(argc, argv);

    // Any other arguments are Qt's own (-session ID, -style fusion, -display :1...).
    PrepareProcess();
    DisplayCheck displayCheck; // no display at all: one line and exit status 1
    QApplication app(argc, argv);
    displayCheck.end();
    if (!DisplayDepthSupported())
        return 1;
    SetUpApplication();

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
