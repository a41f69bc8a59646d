#include "appsetup.h"
#include "displaycheck.h"
#include "displaydepth.h"
#include "htmlcommand.h"
#include "tab.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    if (IsHtmlCommand(argc, argv))
        return RunHtmlCommand(argc, argv);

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
