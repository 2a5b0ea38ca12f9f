#include "FileDialogService.h"

#include "platform/DialogFilter.h"

#include <QFileDialog>

QString FileDialogService::getOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    return choose(parent, Kind::Open, title, filter, fileName);
}

QString FileDialogService::getSaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& name)
{
    return choose(parent, Kind::Save, title, filter, name);
}

QString FileDialogService::choose(QWidget* parent, Kind kind, const QString& title, const QString& filter,
                                  const QString& name)
{
    fileName = name;
    const QString chosen = run(parent, {kind, title, DialogFilter::toQt(filter), name});
    if (!chosen.isEmpty())
        fileName = chosen;
    return chosen;
}

QString QtFileDialogService::run(QWidget* parent, const Request& request)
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
    if (!request.fileName.isEmpty())
        dlg.selectFile(request.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString ScriptedFileDialogService::run(QWidget*, const Request& request)
{
    requests.append(request);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
