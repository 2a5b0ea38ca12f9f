/*
 * Carries out the Help menu's commands for the main window. The help viewer and archive come from
 * HelpFiles and are started through the context's desktop service. The web pages come from
 * AboutLinks and are opened through the same service, and the About box runs modally. Messages go
 * through the context's message service, with texts looked up in the language file's frmMain
 * section.
 */
#include "HelpMenu.h"

#include "about/core/AboutLinks.h"
#include "about/core/HelpFiles.h"
#include "app/MainWindowApi.h"
#include "frmAbout.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

namespace HelpMenu
{

namespace
{

// The key is looked up in the frmMain section, and the box is owned by the main widget and titled
// with the program's name.
void tell(MainWindowApi& main, MessageService::Icon icon, const char* key)
{
    main.context().messages->show(main.mainWidget(), icon, MainWindowApi::AppTitle,
                                  main.GetUiStr(QString::fromLatin1(key), QStringLiteral("frmMain")));
}

// Without a desktop service nothing opens and nothing is said.
void open(MainWindowApi& main, const QUrl& url)
{
    // As with the shell, what becomes of the address is not looked at.
    if (DesktopService* desktop = main.context().desktop)
        desktop->openUrl(url);
}

} // namespace

void showHelp(MainWindowApi& main)
{
    const AppContext& ctx = main.context();
    const QString language =
        ctx.settings->read(QStringLiteral("Settings"), QStringLiteral("UIlanguage"), QStringLiteral("en"));
    const HelpFiles::Choice choice = HelpFiles::choose(ctx.appDir, language);
    using Outcome = HelpFiles::Choice::Outcome;
    if (choice.outcome == Outcome::NoHelp) {
        tell(main, MessageService::Icon::Critical, "NoHelp1");
        return;
    }
    // The Russian fallback is announced first; the viewer is still started on it afterwards.
    if (choice.outcome == Outcome::Russian)
        tell(main, MessageService::Icon::Information, "NoHelp3");
    // The archive is the viewer's one argument, whatever blanks the paths hold.
    if (!ctx.desktop || !ctx.desktop->startProgram(choice.viewer, {choice.archive}))
        tell(main, MessageService::Icon::Critical, "NoHelp1");
}

void openForum(MainWindowApi& main)
{
    open(main, AboutLinks::forumTopic());
}

void openProgramPage(MainWindowApi& main, const Version& version)
{
    open(main, AboutLinks::programPage(version));
}

void showAbout(MainWindowApi& main, const Version& version)
{
    // The report's facts are taken when the box opens, from this process and the program folder.
    frmAbout box(main, DiagnosticReport::Program::current(main.context().appDir), version, main.mainWidget());
    box.exec();
}

} // namespace HelpMenu
