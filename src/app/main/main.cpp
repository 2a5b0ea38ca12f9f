#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"
#include "settings/FirstStart.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonvik"));
    QApplication::setOrganizationName(QStringLiteral("Tonvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    installFontSubstitutes();

    SettingsStore settings;
    const QString appDir = QApplication::applicationDirPath();
    // What an installer would do: the very first start gets the shipped dictionaries.
    if (!QFileInfo::exists(settings.fileName()))
        FirstStart::seedDictionaryList(settings, appDir);
    QtMessageService messages;
    QtFileDialogService dialogs;
    QtColorDialogService colors;
    QtDesktopService desktop;
    QtPrinterService printers;
    AppContext ctx{&settings, appDir, &messages, &dialogs, &colors, &desktop, &printers};

    frmMain w(ctx);
    Startup startup(w, CommandLine::join(QApplication::arguments().mid(1)));
    if (const std::optional<int> status = startup.run()) {
        // Ending during start-up: no window asks and nothing more is written.
        settings.sync();
        return *status;
    }
    w.show();
    return QApplication::exec();
}
