#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The program's one file dialog. Like a single shared dialog it keeps the file
// name of its last use: the open dialog shows it again, the save dialog is given a name by
// its caller. Filters come in the language files' "description|pattern|..." form. A
// cancelled dialog returns an empty path and changes nothing.
// Production shows QFileDialog; ScriptedFileDialogService answers tests.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;

    // The file name kept from the last use.
    QString fileName;

    // Shows an open dialog starting at the kept file name.
    QString getOpenFileName(QWidget* parent, const QString& title, const QString& filter);
    // Shows a save dialog starting at `name` (an empty name leaves the name box empty).
    QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& name);

    enum class Kind { Open, Save };
    struct Request {
        Kind kind;
        QString title;
        QStringList filters; // in Qt's form
        QString fileName;    // what the name box showed
    };

protected:
    // Returns the chosen path, or an empty string when the user cancelled.
    virtual QString run(QWidget* parent, const Request& request) = 0;

private:
    QString choose(QWidget* parent, Kind kind, const QString& title, const QString& filter, const QString& name);
};

class QtFileDialogService : public FileDialogService {
protected:
    QString run(QWidget* parent, const Request& request) override;
};

class ScriptedFileDialogService : public FileDialogService {
public:
    // Paths chosen by the next file dialogs, in order; an empty string, or an empty queue,
    // cancels.
    QStringList answers;
    QList<Request> requests;

    void clear()
    {
        answers.clear();
        requests.clear();
        fileName.clear();
    }

protected:
    QString run(QWidget* parent, const Request& request) override;
};
