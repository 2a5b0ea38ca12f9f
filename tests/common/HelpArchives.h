/*
 * Writes help archives to disk for tests through libarchive. write stores each named byte array as
 * a regular file, in the order given, in an archive of the chosen format; the first libarchive
 * call that does not succeed fails the test. page builds a minimal HTML page with a lang
 * attribute.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>
#include <archive.h>
#include <archive_entry.h>
#include <utility>

// Help archives written by the tests themselves.
namespace HelpArchives
{

using Files = QList<std::pair<QString, QByteArray>>;

// Writes an archive of the given format ("7zip", "zip") holding the files in this order.
inline void write(const QString& path, const Files& files, const char* format = "7zip")
{
    archive* a = archive_write_new();
    QCOMPARE(archive_write_set_format_by_name(a, format), ARCHIVE_OK);
    QCOMPARE(archive_write_open_filename(a, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const auto& [name, bytes] : files) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, name.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, bytes.size());
        QCOMPARE(archive_write_header(a, e), ARCHIVE_OK);
        // The call must report the full byte count, so a short write fails the test.
        QCOMPARE(archive_write_data(a, bytes.constData(), static_cast<size_t>(bytes.size())), la_ssize_t(bytes.size()));
        archive_entry_free(e);
    }
    QCOMPARE(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
}

inline QByteArray page(const QByteArray& title, const QByteArray& body, const QByteArray& lang = "en")
{
    // The parts are joined as raw bytes, with nothing escaped.
    return "<html lang=\"" + lang + "\"><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

} // namespace HelpArchives
