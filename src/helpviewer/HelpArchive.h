#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// A 7z help archive read whole into memory: its files by name (pages, pictures, the style
// sheet). Names match without regard to letter case; "./" and ".." are resolved.
class HelpArchive
{
public:
    enum class Failure { Missing, Unreadable, NotSevenZip, Damaged, NoPages };

    struct Error {
        Failure failure;
        QString path;
        QString detail; // what the archive library said, for a damaged archive
    };

    // Reads the archive at `path`; nothing when it cannot be used, and `error` says why.
    static std::optional<HelpArchive> open(const QString& path, Error* error = nullptr);
    // The message for a failure, in English and in Russian: the viewer cannot know the
    // language of an archive it could not read.
    static QString message(const Error& error);

    // A file's contents; a null array when there is no such file.
    QByteArray file(const QString& name) const;
    bool contains(const QString& name) const;
    // The names of every file, as stored, in name order.
    QStringList files() const;
    // The HTML pages, in name order.
    QStringList pages() const;
    // The page shown first: "index.html" when there is one, else the first page.
    QString indexPage() const;

    // `name` without "./", "..", doubled or leading slashes; empty when it leaves the archive.
    static QString normalise(const QString& name);

private:
    // Keys are the normalised names in lower case.
    QHash<QString, QByteArray> m_files;
    QHash<QString, QString> m_names;
};
