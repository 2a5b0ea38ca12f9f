#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the program asks of the desktop: open a web address in the browser, start another
// program. Programs are started with an argument list, never through a shell, so paths with
// spaces or quotes stay whole. Production uses QDesktopServices and QProcess;
// RecordingDesktopService records for tests.
class DesktopService {
public:
    virtual ~DesktopService() = default;
    // False when no browser could be asked.
    virtual bool openUrl(const QUrl& url) = 0;
    // False when the program could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

class QtDesktopService : public DesktopService {
public:
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

class RecordingDesktopService : public DesktopService {
public:
    QList<QUrl> urls;
    QList<QStringList> programs; // the program, then its arguments
    bool succeed = true;

    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return succeed;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        programs.append(QStringList{program} + arguments);
        return succeed;
    }
};
