#pragma once

#include <QString>

class SettingsStore;
class MessageService;

// What a window needs from the outside world: the settings store, the program's folder
// (language files, pros.dic) and the services that talk to the user. Tests pass their own.
struct AppContext {
    SettingsStore* settings = nullptr;
    QString appDir;
    MessageService* messages = nullptr;
};
