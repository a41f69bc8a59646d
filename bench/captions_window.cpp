// A yardstick for start-up and memory beside the bare window: the same Japanese captions
// as the program's window, in the same font, drawn by one painter (bench/captionswindow.h).

#include "captionswindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    CaptionsWindow window;
    window.show();
    return QApplication::exec();
}
