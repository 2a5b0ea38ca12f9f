#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <chrono>
#include <cstdio>

namespace {

// For the start-up benchmark: with TONVIK_REPORT_SHOWN set, the program prints "shown
// <steady clock in ns>" when the main window first paints, and ends.
class ShownReport : public QObject {
public:
    explicit ShownReport(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("shown %lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

int main(int argc, char* argv[])
{
    // Answered before any window exists, so they work without a display too.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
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
    const bool firstStart = !QFileInfo::exists(settings.fileName());
    QtMessageService messages;
    QtFileDialogService dialogs;
    QtColorDialogService colors;
    QtDesktopService desktop;
    QtPrinterService printers;
    AppContext ctx{&settings, appDir, &messages, &dialogs, &colors, &desktop, &printers};

    frmMain w(ctx);
    Startup startup(w, CommandLine::join(QApplication::arguments().mid(1)), firstStart);
    // Ending during start-up: no window asks and nothing more is written.
    if (const std::optional<int> status = startup.run())
        return *status;
    ShownReport report(&w);
    if (qEnvironmentVariableIsSet("TONVIK_REPORT_SHOWN"))
        app.installEventFilter(&report);
    w.show();
    return QApplication::exec();
}
