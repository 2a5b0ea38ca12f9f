// The help viewer: shows the pages of the 7z help archive named as its one argument.
#include "HelpWindow.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageService.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace
{

// For timing the start: with LANTERNA_QUIT_WHEN_SHOWN set, the viewer writes "shown" as soon
// as the first page has been painted, and ends.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lanterna"));
    installFontSubstitutes();
    QtMessageService messages;
    QtDesktopService desktop;
    HelpWindow window(messages, desktop);

    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 1) {
        messages.show(nullptr, MessageService::Icon::Information, QStringLiteral("Help viewer"),
                      QStringLiteral("Usage: lanterna.exe <help archive>.7z\n\n"
                                     "Использование: lanterna.exe <архив справки>.7z"),
                      MessageService::Buttons::Ok);
        return 2;
    }
    if (!window.openArchive(args.first()))
        return 1;
    if (qEnvironmentVariableIsSet("LANTERNA_QUIT_WHEN_SHOWN"))
        window.browser->viewport()->installEventFilter(new QuitAfterFirstPaint(&window));
    window.show();
    return QApplication::exec();
}
