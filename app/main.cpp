#include "appsetup.h"
#include "command.h"
#include "displaycheck.h"
#include "displaydepth.h"
#include "tab.h"

#include <QApplication>

#include <string_view>

namespace {

// The style named by Qt's -style option, or QT_STYLE_OVERRIDE; empty when none was named.
QString askedStyle(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-style" && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
        if (arg.starts_with("-style="))
            return QString::fromLocal8Bit(arg.substr(7));
    }
    return qEnvironmentVariable("QT_STYLE_OVERRIDE");
}

} // namespace

int main(int argc, char *argv[]) {
    if (IsCommand(argc, argv))
        return RunCommand(argc, argv);

    // Any other arguments are Qt's own (-session ID, -style fusion, -display :1...).
    PrepareProcess();
    const QString style = askedStyle(argc, argv); // QApplication takes the option out of argv
    DisplayCheck displayCheck;                    // no display at all: one line and exit status 1
    QApplication app(argc, argv);
    displayCheck.end();
    if (!DisplayDepthSupported())
        return 1;
    SetUpApplication();
    // The window's own choice is Fusion; a style the user names wins, when Qt has it.
    if (!style.isEmpty())
        QApplication::setStyle(style);

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
