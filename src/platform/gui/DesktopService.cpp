/*
 * Passes desktop requests straight to QDesktopServices and to QProcess::startDetached, which does
 * not wait for the program and reports only whether it started.
 */
#include "DesktopService.h"

#include <QDesktopServices>
#include <QProcess>

bool QtDesktopService::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtDesktopService::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}
