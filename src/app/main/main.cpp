#include "app/frmMain.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/FirstStart.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tonvik"));
    QApplication::setOrganizationName(QStringLiteral("Tonvik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    // Metric-compatible stand-ins for the fonts the windows name.
    for (const char* name : {"Courier New", "Courier New CYR"})
        QFont::insertSubstitutions(QString::fromLatin1(name), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});

    SettingsStore settings;
    const QString appDir = QApplication::applicationDirPath();
    FirstStart::seedDictionaryList(settings, appDir);
    QtMessageService messages;
    QtFileDialogService dialogs;
    AppContext ctx{&settings, appDir, &messages, &dialogs};

    frmMain w(ctx);
    w.TranslateUI();
    w.LoadDicList();
    w.SetCaption(w.GetUiStr(QStringLiteral("UntitledFile"), QStringLiteral("frmMain")));
    w.IsChanged = false;
    w.show();
    return QApplication::exec();
}
