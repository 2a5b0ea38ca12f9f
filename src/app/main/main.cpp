/*
 * Program entry: a command line with an answer of its own is answered on stdout before any window
 * exists. Otherwise it builds the application, the Qt services and the context that holds pointers
 * to them, then runs start-up on the main window. The event loop starts only when start-up does
 * not end the program first.
 */
#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"
#include "platform/gui/ShownReport.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Answered before any window exists, so they work without a display too.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // When terminalAnswer returns a text, it is printed and the program ends with status 0,
    // without creating a QApplication.
    if (const std::optional<QString> answer = CommandLine::terminalAnswer(CommandLine::join(arguments), Version{})) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonvik"));
    QApplication::setOrganizationName(QStringLiteral("Tonvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    installFontSubstitutes();

    SettingsStore settings;
    const QString appDir = QApplication::applicationDirPath();
    // The first start is decided by whether the settings file exists at this point.
    const bool firstStart = !QFileInfo::exists(settings.fileName());
    QtMessageService messages;
    QtFileDialogService dialogs;
    QtColorDialogService colors;
    QtDesktopService desktop;
    QtPrinterService printers;
    // The services are locals declared before w, so they are destroyed after it and outlive every
    // use through ctx.
    AppContext ctx{&settings, appDir, &messages, &dialogs, &colors, &desktop, &printers};

    frmMain w(ctx);
    // Start-up takes QApplication::arguments(), from which Qt has already removed the options it
    // handles itself.
    Startup startup(w, CommandLine::join(QApplication::arguments().mid(1)), firstStart);
    // Ending during start-up: no window asks and nothing more is written.
    if (const std::optional<int> status = startup.run())
        return *status;
    // The report is built before the window is shown and lives until exec() returns.
    ShownReport report(&w);
    w.show();
    return QApplication::exec();
}
