#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The program's one file dialog. Like a single shared dialog it keeps the file
// name of its last use: the open dialog shows it again, the save dialog is given a name by
// its caller. Both start in the current document's folder, else the folder last used, else
// the user's home. Filters come in the language files' "description|pattern|..." form; a
// saved name without an extension gets the chosen filter's. A cancelled dialog returns an
// empty path and changes nothing.
// Production shows QFileDialog; ScriptedFileDialogService answers tests.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;

    // The file name kept from the last use.
    QString fileName;

    // Shows an open dialog showing the kept file name; `document` is the current document's
    // path (empty when untitled).
    QString getOpenFileName(QWidget* parent, const QString& title, const QString& filter,
                            const QString& document = {});
    // Shows a save dialog starting at `name` (an empty name leaves the name box empty).
    QString getSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& name);

    enum class Kind { Open, Save };
    struct Request {
        Kind kind;
        QString title;
        QStringList filters; // in Qt's form
        QString fileName;    // what the name box showed
        QString folder;      // where the dialog started
    };
    struct Choice {
        QString path; // empty when cancelled
        int filter = 0;
    };

protected:
    // The chosen path and the index of the filter chosen with it.
    virtual Choice run(QWidget* parent, const Request& request) = 0;

private:
    QString choose(QWidget* parent, Kind kind, const QString& title, const QString& filter, const QString& name,
                   const QString& document);
};

class QtFileDialogService : public FileDialogService {
protected:
    Choice run(QWidget* parent, const Request& request) override;
};

class ScriptedFileDialogService : public FileDialogService {
public:
    // Paths chosen by the next file dialogs, in order; an empty string, or an empty queue,
    // cancels.
    QStringList answers;
    // The filter chosen with each answer, in order; the first filter when none is left.
    QList<int> filterAnswers;
    QList<Request> requests;

    void clear()
    {
        answers.clear();
        filterAnswers.clear();
        requests.clear();
        fileName.clear();
    }

protected:
    Choice run(QWidget* parent, const Request& request) override;
};
