/*
 * Assembles the diagnostic report. Program::current gathers the facts of this process, and text()
 * joins them with a fixed set of stored settings into CR LF separated lines. notice() and title()
 * frame the report for the message shown after it is copied.
 */
#include "DiagnosticReport.h"

#include "app/core/CommandLine.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace DiagnosticReport
{

Program Program::current(const QString& appPath)
{
    Program p;
    // mid(1) drops the program's own path; the remaining arguments are joined back into one line
    // by CommandLine::join.
    p.commandLine = CommandLine::join(QCoreApplication::arguments().mid(1));
    p.appPath = appPath;
    // completeBaseName drops only the last suffix: "tonvik.exe" gives "tonvik", "a.b.exe" gives
    // "a.b".
    p.exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return p;
}

QString text(const SettingsStore& settings, const Program& program)
{
    const auto options = QStringLiteral("options");
    // The empty entry makes the blank line between the program part and the settings part. The
    // obsolete dictionary path falls back to the program folder, so it reads as that folder when
    // it was never stored.
    const QStringList lines{
        QStringLiteral("Отладочная информация Tonvik:"),
        QStringLiteral("Command$=") + program.commandLine,
        QStringLiteral("App.Path=") + program.appPath,
        QStringLiteral("App.EXEName=") + program.exeName,
        QStringLiteral("Err.Number=") + QString::number(program.errorNumber),
        QStringLiteral("Err.Description=") + program.errorDescription,
        QString(),
        QStringLiteral("Данные в реестре:"),
        QStringLiteral("Font name=") +
            settings.read(options, QStringLiteral("fontn"), QStringLiteral("courier new cyr")),
        QStringLiteral("Font size=") + settings.read(options, QStringLiteral("fonts"), QStringLiteral("11")),
        QStringLiteral("Key emulator - words per minute=") +
            settings.read(options, QStringLiteral("WPM"), QStringLiteral("10")),
        QStringLiteral("TextBox highlight colour=") +
            settings.read(QStringLiteral("Settings"), QStringLiteral("ActiveTextBoxColor"), QStringLiteral("10546175")),
        QStringLiteral("Installed dictionary count=") +
            settings.read(QStringLiteral("Dics"), QStringLiteral("DCount"), QStringLiteral("-1")),
        QStringLiteral("Obsolete dictionary path=") +
            settings.read(options, QStringLiteral("dicpath"), program.appPath),
    };
    // The join puts no line end after the last line, so text appended later needs its own.
    return lines.join(QStringLiteral("\r\n"));
}

QString notice(const QString& report)
{
    return QStringLiteral("Данные скопированы в системный буфер обмена.\r\n\r\n") + report;
}

QString title(const Version& version)
{
    return QStringLiteral("Morse code encoder and decoder, v") + version.text();
}

} // namespace DiagnosticReport
