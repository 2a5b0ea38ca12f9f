// Takes the pictures of Tonvik's windows that the help pages show, in one interface language:
// the main window with a sample text, the splash window, every window a menu
// command opens (as far as this build has them) and the help viewer. Run it through
// tools/help_screenshots.sh, which starts it under Xvfb for each language.
//
//     tonvik_shots <program folder> <language> <picture folder>
#include "HelpWindow.h"
#include "app/Startup.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/QtTranslations.h"
#include "settings/FirstStart.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace
{

QString g_out;
int g_failures = 0;

void settle(int ms = 150)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void save(QWidget* w, const QString& name)
{
    const QString path = g_out + u'/' + name + QStringLiteral(".png");
    if (w->grab().save(path, "PNG")) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
    }
}

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> set;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            set.insert(w);
    }
    return set;
}

// Runs a menu command and pictures the window it opens, modal or not, under that window's name.
void pictureCommand(QAction* action)
{
    if (!action->isEnabled())
        return;
    const QSet<QWidget*> before = shownWindows();
    bool taken = false;
    const auto take = [&] {
        if (taken)
            return;
        for (QWidget* w : shownWindows()) {
            if (before.contains(w))
                continue;
            taken = true;
            settle();
            save(w, w->objectName().isEmpty() ? action->objectName() : w->objectName());
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            w->close();
            return;
        }
    };
    // A modal window runs its own loop inside trigger(); the timer reaches it there.
    QTimer::singleShot(400, take);
    action->trigger();
    settle(500);
    take();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tonvik_shots <program folder> <language> <picture folder>\n");
        return 2;
    }
    const QString appDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString language = QString::fromLocal8Bit(argv[2]);
    g_out = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(g_out);
    installFontSubstitutes();
    QtTranslations::load(language);

    // A first start in a settings store of its own, with the shipped dictionaries.
    QTemporaryDir config;
    SettingsStore settings(config.filePath(QStringLiteral("Tonvik.ini")));
    FirstStart::seedDictionaryList(settings, appDir);
    settings.write(QStringLiteral("Settings"), QStringLiteral("UIlanguage"), language);
    ScriptedMessageService messages;
    ScriptedFileDialogService dialogs;
    ScriptedColorDialogService colors;
    RecordingDesktopService desktop;
    const AppContext ctx{&settings, appDir, &messages, &dialogs, &colors, &desktop};

    frmMain w(ctx);
    Startup startup(w, QString());
    if (startup.run()) {
        std::fprintf(stderr, "the start-up ended the program\n");
        return 1;
    }
    const bool russian = language.compare(QStringLiteral("ru"), Qt::CaseInsensitive) == 0;
    if (russian)
        w.cmbDic->setCurrentIndex(std::max(0, w.cmbDic->findText(QStringLiteral("Russian Morse"))));
    w.show();
    settle();
    w.txtTop->setFocus();
    w.txtTop->insertPlainText(russian ? QStringLiteral("ПРИВЕТ, МИР!") : QStringLiteral("CQ CQ DE TONVIK"));
    settle();
    save(&w, w.objectName());

    frmSplash* splash = w.Splash();
    splash->SetStep(w.GetUiStr(QStringLiteral("Init"), QStringLiteral("StartupSteps")));
    splash->show();
    settle();
    save(splash, splash->objectName().isEmpty() ? QStringLiteral("frmSplash") : splash->objectName());
    splash->hide();

    for (QAction* action :
         {w.mnuViewOptions, w.mnuViewSetFont, w.mnuDicMan, w.mnuEditFind, w.mnuFilePrint, w.mnuHelpAbout})
        pictureCommand(action);

    HelpWindow viewer(messages, desktop);
    const QString archive =
        appDir + (russian ? QStringLiteral("/Help/TonvikHelpRu.7z") : QStringLiteral("/Help/TonvikHelpen.7z"));
    if (viewer.openArchive(archive)) {
        viewer.resize(820, 560);
        viewer.show();
        settle();
        save(&viewer, QStringLiteral("lanterna"));
    }
    for (const auto& shown : messages.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(shown.text));
    return g_failures == 0 ? 0 : 1;
}
