#include "appsetup.h"
#include "command.h"
#include "displaycheck.h"
#include "displaydepth.h"
#include "tab.h"

#include <QApplication>

#include <string_view>

namespace {

// The value of Qt's option -name (given as "-name value" or "-name=value"), or null.
const char *qtOption(int argc, char *argv[], std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (!arg.starts_with('-') || !arg.substr(1).starts_with(name))
            continue;
        arg.remove_prefix(1 + name.size());
        if (arg.empty() && i + 1 < argc)
            return argv[i + 1];
        if (arg.starts_with('='))
            return argv[i] + 2 + name.size();
    }
    return nullptr;
}

// Qt's -display and -platform stand for DISPLAY and QT_QPA_PLATFORM, which the display check
// reads to say why no display answered: the environment is made to say the same.
void takeDisplayOptions(int argc, char *argv[]) {
    if (const char *display = qtOption(argc, argv, "display"))
        qputenv("DISPLAY", display);
    if (const char *platform = qtOption(argc, argv, "platform"))
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace

int main(int argc, char *argv[]) {
    if (IsCommand(argc, argv))
        return RunCommand(argc, argv);

    // Any other arguments are Qt's own (-session ID, -style fusion, -display :1...).
    PrepareProcess();
    takeDisplayOptions(argc, argv);
    // QApplication takes -style out of argv; the window sets its own style after it. Only the
    // option typed for this start counts: a desktop's QT_STYLE_OVERRIDE, set for every program,
    // does not replace the style the window was laid out in.
    const char *style = qtOption(argc, argv, "style");
    DisplayCheck displayCheck; // no display at all: one line and exit status 1
    QApplication app(argc, argv);
    displayCheck.end();
    if (!DisplayDepthSupported())
        return 1;
    SetUpApplication();
    // The window's own choice is Fusion; a style the user names wins, when Qt has it.
    if (style != nullptr && *style != '\0')
        QApplication::setStyle(QString::fromLocal8Bit(style));

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
