/*
 * Loads a 7z help archive into memory with libarchive. Each regular file's bytes are stored under
 * its normalised path in lower case, and a second map keeps the path's original spelling. open()
 * checks the file and its signature, reads every entry under a total size limit, and returns
 * either the archive or nullopt with an Error; message() turns that Error into English and Russian
 * text. Lookups by name are case-insensitive, and a page is any .html or .htm file.
 */
#include "HelpArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace
{

// More than this in one archive is no help archive; a damaged header must not make the
// viewer try to hold gigabytes.
constexpr qint64 kMaxTotal = qint64(512) * 1024 * 1024;

// The first six bytes of the file must equal this signature before libarchive is given the file.
const QByteArray kSignature("7z\xBC\xAF\x27\x1C", 6);

// This lets unique_ptr free the reader on every return out of open(), failures included.
struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Extensions are compared without regard to case, so "INDEX.HTM" counts as a page.
bool isPage(const QString& name)
{
    return name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive);
}

QString libraryError(archive* a)
{
    const char* s = archive_error_string(a);
    // libarchive may have no message to give; the fixed text keeps the detail from being empty.
    return s ? QString::fromLocal8Bit(s) : QStringLiteral("unknown error");
}

} // namespace

// Resolves "." and ".." and drops empty parts: "doc/./img/../a.html" gives "doc/a.html", and
// "/a//b" gives "a/b". A ".." that would climb above the root gives an empty string, which no
// stored name can equal.
QString HelpArchive::normalise(const QString& name)
{
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral("."))
            continue;
        if (part == QStringLiteral("..")) {
            if (parts.isEmpty())
                return {};
            parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return parts.join(u'/');
}

std::optional<HelpArchive> HelpArchive::open(const QString& path, Error* error)
{
    // error may be null, and then the nullopt return is the only report of the failure.
    const auto fail = [&](Failure failure, const QString& detail = {}) -> std::optional<HelpArchive> {
        if (error)
            *error = Error{failure, path, detail};
        return std::nullopt;
    };

    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return fail(Failure::Missing);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Failure::Unreadable, file.errorString());
    // Tell "some other file" from "a 7z archive that is broken" before the library looks.
    if (file.read(kSignature.size()) != kSignature)
        return fail(Failure::NotSevenZip);
    // The Qt handle is closed, and libarchive opens the file again by its name.
    file.close();

    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    archive_read_support_format_7zip(a.get());
    const QByteArray local = QFile::encodeName(path);
    if (archive_read_open_filename(a.get(), local.constData(), 64 * 1024) != ARCHIVE_OK)
        return fail(Failure::Damaged, libraryError(a.get()));

    HelpArchive result;
    qint64 total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        // Warnings rank above ARCHIVE_WARN's threshold, so an entry with a warning is still read;
        // only failed and fatal results stop the load.
        if (r < ARCHIVE_WARN)
            return fail(Failure::Damaged, libraryError(a.get()));
        // Directories, links and other non-regular entries get no place in the maps.
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const QString name =
            normalise(utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry)));
        QByteArray data;
        // The declared size is used only as a reservation hint, and only when it is positive and
        // under the limit, so a damaged header cannot force a huge allocation.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0 && archive_entry_size(entry) < kMaxTotal)
            data.reserve(static_cast<qsizetype>(archive_entry_size(entry)));
        char block[64 * 1024];
        for (;;) {
            const la_ssize_t n = archive_read_data(a.get(), block, sizeof block);
            if (n == 0)
                break;
            if (n < 0)
                return fail(Failure::Damaged, libraryError(a.get()));
            // The limit counts bytes across all entries, including those later dropped for an
            // empty name. The error detail reads "more than 512 MB of contents".
            total += n;
            if (total > kMaxTotal)
                return fail(Failure::Damaged, QStringLiteral("more than %1 MB of contents").arg(kMaxTotal >> 20));
            data.append(block, n);
        }
        // Entries whose path climbs above the root are read and counted, but they are not stored.
        if (name.isEmpty())
            continue;
        // A zero-length file is stored as a non-null empty array, so callers of file() can tell it
        // from an absent name, for which QHash::value gives a null array.
        if (data.isNull())
            data = QByteArray("");
        // Both maps are keyed in lower case, so when two entries differ only in case, the later
        // one replaces the earlier.
        result.m_files.insert(name.toLower(), data);
        result.m_names.insert(name.toLower(), name);
    }
    // An archive that holds no .html or .htm file fails as NoPages.
    if (result.pages().isEmpty())
        return fail(Failure::NoPages);
    return result;
}

QString HelpArchive::message(const Error& error)
{
    QString en;
    QString ru;
    switch (error.failure) {
    case Failure::Missing:
        en = QStringLiteral("The help file does not exist.");
        ru = QStringLiteral("Файл справки не существует.");
        break;
    case Failure::Unreadable:
        en = QStringLiteral("The help file cannot be read (%1).").arg(error.detail);
        ru = QStringLiteral("Файл справки не удаётся прочитать (%1).").arg(error.detail);
        break;
    case Failure::NotSevenZip:
        en = QStringLiteral("The help file is not a 7z archive.");
        ru = QStringLiteral("Файл справки не является архивом 7z.");
        break;
    case Failure::Damaged:
        en = QStringLiteral("The help archive is damaged (%1).").arg(error.detail);
        ru = QStringLiteral("Архив справки повреждён (%1).").arg(error.detail);
        break;
    case Failure::NoPages:
        en = QStringLiteral("The help archive holds no help pages.");
        ru = QStringLiteral("В архиве справки нет страниц справки.");
        break;
    }
    const QString path = QDir::toNativeSeparators(error.path);
    // The result is the English line, the native path, a blank line, then the Russian line and the
    // path again.
    return en + QStringLiteral("\n") + path + QStringLiteral("\n\n") + ru + QStringLiteral("\n") + path;
}

QByteArray HelpArchive::file(const QString& name) const
{
    return m_files.value(normalise(name).toLower());
}

bool HelpArchive::contains(const QString& name) const
{
    return m_files.contains(normalise(name).toLower());
}

QStringList HelpArchive::files() const
{
    // The names are sorted by QString ordering, which compares code units, so upper-case names
    // come before lower-case ones.
    QStringList names = m_names.values();
    std::sort(names.begin(), names.end());
    return names;
}

QStringList HelpArchive::pages() const
{
    QStringList names = files();
    names.removeIf([](const QString& n) { return !isPage(n); });
    return names;
}

QString HelpArchive::indexPage() const
{
    // The keys are lower case, so "Index.HTML" at the root is found here and returned in its
    // stored spelling. Failing that, the first page in sorted order is returned, or an empty
    // string when there are no pages.
    if (const auto it = m_names.constFind(QStringLiteral("index.html")); it != m_names.constEnd())
        return *it;
    const QStringList all = pages();
    return all.isEmpty() ? QString() : all.first();
}
