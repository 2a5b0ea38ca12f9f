/*
 * Keeps one file name shared across opens and saves, and turns the language files' filter strings
 * into a file dialog request. Both public calls go through choose, which picks the start folder,
 * hands a Request to the virtual run, and adds the chosen filter's extension to a saved name.
 * QtFileDialogService runs a real QFileDialog, and ScriptedFileDialogService answers from queues.
 */
#include "FileDialogService.h"

#include "platform/DialogFilter.h"

#include <QDir>
#include <QFileDialog>

QString FileDialogService::getOpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& document)
{
    // The open dialog is offered the kept name again.
    return choose(parent, Kind::Open, title, filter, fileName, document);
}

QString FileDialogService::getSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& name)
{
    // The given name also serves as the document path from which the start folder is found.
    return choose(parent, Kind::Save, title, filter, name, name);
}

QString FileDialogService::choose(QWidget* parent, Kind kind, const QString& title, const QString& filter,
                                  const QString& name, const QString& document)
{
    // Taken before fileName is overwritten, so that the folder can fall back to the last use.
    const QString lastUsed = fileName;
    // From here on the kept name is `name`, even if the dialog is then cancelled; for an open it
    // is the same name.
    fileName = name;
    const QStringList filters = DialogFilter::toQt(filter);
    const QString folder = DialogFilter::startFolder(document, lastUsed, QDir::homePath());
    Choice chosen = run(parent, {kind, title, filters, name, folder});
    if (chosen.path.isEmpty())
        return {};
    // The index is -1 when the dialog's filter was not found among the filters, and then the path
    // stays as typed.
    if (kind == Kind::Save && chosen.filter >= 0 && chosen.filter < filters.size())
        chosen.path = DialogFilter::withExtension(chosen.path, filters[chosen.filter]);
    fileName = chosen.path;
    return chosen.path;
}

FileDialogService::Choice QtFileDialogService::run(QWidget* parent, const Request& request)
{
    QFileDialog dlg(parent, request.title);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    if (request.kind == Kind::Open) {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
    }
    if (!request.filters.isEmpty())
        dlg.setNameFilters(request.filters);
    dlg.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dlg.selectFile(request.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    // indexOf gives -1 for an unknown filter text, which choose ignores.
    return {dlg.selectedFiles().constFirst(), static_cast<int>(request.filters.indexOf(dlg.selectedNameFilter()))};
}

FileDialogService::Choice ScriptedFileDialogService::run(QWidget*, const Request& request)
{
    requests.append(request);
    // One filter answer is used up by each dialog, even a cancelled one.
    const int filter = filterAnswers.isEmpty() ? 0 : filterAnswers.takeFirst();
    return {answers.isEmpty() ? QString() : answers.takeFirst(), filter};
}
