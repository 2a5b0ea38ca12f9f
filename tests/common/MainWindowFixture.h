#pragma once

#include "app/frmMain.h"
#include "common/TempFiles.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

#include <memory>

// A main window over a temporary program folder and settings store, with scripted message
// boxes. Dictionaries are written into the program folder by name.
struct MainWindowFixture {
    TempFolder app;
    TempFolder config;
    std::unique_ptr<SettingsStore> settings;
    ScriptedMessageService messages;
    std::unique_ptr<frmMain> window;

    explicit MainWindowFixture(const QByteArray& languageFile = defaultLanguage())
    {
        app.write(QStringLiteral("en.ini"), languageFile);
        settings = std::make_unique<SettingsStore>(config.path(QStringLiteral("Tonvik.ini")));
    }

    static QByteArray defaultLanguage()
    {
        return "[frmMain]\r\nTitle=Tonvik\r\nUntitledFile=Untitled\r\nCantFindProsDic=The prosign dictionary is missing.\r\n";
    }

    // Installs the given dictionaries (name -> contents) as entries 1..n.
    void installDictionaries(const QList<std::pair<QString, QByteArray>>& dics)
    {
        int i = 0;
        for (const auto& [name, bytes] : dics) {
            ++i;
            settings->write(QStringLiteral("Dics"), QStringLiteral("D%1file").arg(i), app.write(name, bytes));
            settings->write(QStringLiteral("Dics"), QStringLiteral("D%1name").arg(i), name);
        }
        settings->write(QStringLiteral("Dics"), QStringLiteral("DCount"), QString::number(i));
    }

    frmMain& open()
    {
        AppContext ctx{settings.get(), app.root(), &messages};
        window = std::make_unique<frmMain>(ctx);
        window->LoadDicList();
        return *window;
    }
};
