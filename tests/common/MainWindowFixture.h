#pragma once

#include "app/frmMain.h"
#include "common/DataFiles.h"
#include "common/TempFiles.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"
#include "settings/SettingsStore.h"

#include <memory>

// A main window over a temporary program folder and settings store, with scripted message
// boxes and dialogs. Dictionaries and language files are written into the program folder.
struct MainWindowFixture {
    TempFolder app;
    TempFolder config;
    std::unique_ptr<SettingsStore> settings;
    ScriptedMessageService messages;
    ScriptedFileDialogService dialogs;
    ScriptedColorDialogService colors;
    RecordingDesktopService desktop;
    // No printer installed: printing goes to a PDF file.
    PdfPrinterService printers;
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

    // Copies files as they ship (language files, dictionaries) into the program folder.
    void installShipped(const QStringList& names)
    {
        for (const QString& name : names)
            app.write(name, shippedFile(name));
    }

    // Installs the given dictionaries (file name -> contents) as entries 1..n, listed under
    // their file names.
    void installDictionaries(const QList<std::pair<QString, QByteArray>>& dics)
    {
        int i = 0;
        for (const auto& [name, bytes] : dics)
            listDictionary(++i, app.write(name, bytes), name);
        settings->write(QStringLiteral("Dics"), QStringLiteral("DCount"), QString::number(i));
    }

    void listDictionary(int n, const QString& path, const QString& name)
    {
        settings->write(QStringLiteral("Dics"), QStringLiteral("D%1file").arg(n), path);
        settings->write(QStringLiteral("Dics"), QStringLiteral("D%1name").arg(n), name);
    }

    AppContext context()
    {
        return AppContext{settings.get(), app.root(), &messages, &dialogs, &colors, &desktop, &printers};
    }

    // The window as constructed, before any start-up step.
    frmMain& create()
    {
        if (!window)
            window = std::make_unique<frmMain>(context());
        return *window;
    }

    // The window with the dictionary list read.
    frmMain& open()
    {
        create().LoadDicList();
        return *window;
    }
};
