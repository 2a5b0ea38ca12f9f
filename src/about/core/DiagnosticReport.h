#pragma once

#include "app/core/Version.h"

#include <QString>

class SettingsStore;

// The short report a double-click on the About box's icon puts on the clipboard: how the
// program was started and what the settings store holds, for a user to paste into a
// message to support.
namespace DiagnosticReport
{

struct Program {
    QString commandLine; // after the program's name
    QString appPath;     // the program's folder
    QString exeName;     // the program file's name without its extension
    // A run-time error still pending; the program keeps none, so 0 and empty.
    int errorNumber = 0;
    QString errorDescription;

    // This process: its arguments, its file name, and the given program folder.
    static Program current(const QString& appPath);
};

// The report's lines joined by CR LF, with no line end after the last one. Settings are
// read as stored, each with its default when missing.
QString text(const SettingsStore& settings, const Program& program);
// The message shown after copying: a notice, an empty line, then the report.
QString notice(const QString& report);
// The message's title: what the program is, and its version.
QString title(const Version& version);

} // namespace DiagnosticReport
