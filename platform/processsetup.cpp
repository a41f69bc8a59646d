#include "processsetup.h"

#include <QGuiApplication>
#include <QSettings>
#include <QString>

namespace {

QtMessageHandler otherQtMessages = nullptr;

// While it builds the application object, Qt looks for a Flatpak sandbox's marker in the
// session's runtime folder. A root shell outside a desktop session has no such folder, and
// Qt says so at every start although nothing is amiss (a sandbox always has one). Qt's other
// messages about the folder (wrong owner or permissions) still show.
void DropNoRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context,
                               const QString &text) {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    otherQtMessages(type, context, text);
}

} // namespace

void PreventQtSettingsFiles() {
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        QSettings::setPath(format, QSettings::SystemScope, QStringLiteral("/dev/null"));
    }
}

void PrepareProcess() {
    // Whole scale factors only: a 5-pixel preview square then stays square and even
    // (1.5 would draw them 7 and 8 pixels wide by turns).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Outside a desktop session libdbus would start a bus of its own for Qt's accessibility
    // bridge: a daemon that outlives the program and a file under ~/.dbus. Screen readers
    // are reached through the session's bus, so without one there is nobody to talk to.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && otherQtMessages == nullptr)
        otherQtMessages = qInstallMessageHandler(DropNoRuntimeFolderNotice);
}
