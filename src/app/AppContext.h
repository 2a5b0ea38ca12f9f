#pragma once

#include <QString>

class SettingsStore;
class MessageService;
class FileDialogService;
class ColorDialogService;
class DesktopService;
class PrinterService;

// What a window needs from the outside world: the settings store, the program's folder
// (language files, pros.dic) and the services that talk to the user. Tests pass their own.
struct AppContext {
    SettingsStore* settings = nullptr;
    QString appDir;
    MessageService* messages = nullptr;
    // The open and save dialogs; without one, every file dialog counts as cancelled.
    FileDialogService* dialogs = nullptr;
    // The colour dialog of the settings window.
    ColorDialogService* colors = nullptr;
    // Web addresses and other programs (the help viewer); without one nothing is opened.
    DesktopService* desktop = nullptr;
    // The printers and the current one; without it nothing can be printed.
    PrinterService* printers = nullptr;
};
