/*
 * Finds the help viewer and a help archive in the program's Help folder. choose() looks for the
 * viewer first and gives up without it, then for the archive named after the language, then for
 * the Russian one. findFile() does each lookup: the exact name first, then a scan of the folder
 * that ignores letter case.
 */
#include "HelpFiles.h"

#include <QDir>
#include <QFileInfo>

namespace HelpFiles
{

QString archiveName(const QString& language)
{
    return QStringLiteral("TonvikHelp") + language + QStringLiteral(".7z");
}

QString findFile(const QString& folder, const QString& name)
{
    // A name is looked up in the folder only, never in one it leads to.
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    const QFileInfo exact(folder + u'/' + name);
    if (exact.isFile() && !exact.isHidden())
        return exact.absoluteFilePath();
    // The listing is sorted by name, so among names that differ only in case the first in that
    // order wins.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    }
    return {};
}

Choice choose(const QString& appDir, const QString& language)
{
    const QString folder = appDir + u'/' + Folder;
    Choice choice;
    choice.viewer = findFile(folder, ViewerName);
    // Without a viewer the outcome stays at its default, NoHelp, and the archive is not looked
    // for.
    if (choice.viewer.isEmpty())
        return choice;
    choice.archive = findFile(folder, archiveName(language));
    if (!choice.archive.isEmpty()) {
        choice.outcome = Choice::Outcome::Language;
        return choice;
    }
    choice.archive = findFile(folder, RussianArchive);
    choice.outcome = choice.archive.isEmpty() ? Choice::Outcome::NoHelp : Choice::Outcome::Russian;
    return choice;
}

} // namespace HelpFiles
