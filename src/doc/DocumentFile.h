#pragma once

#include "platform/TextCodec.h"

#include <QString>
#include <optional>

// Document files as the main window opens and saves them: plain text or MRC timing text,
// chosen by the end of the file's name. A line ends at CR LF or at a lone CR; a lone LF stays
// inside its line. Files are written with CR LF.
//
// Reading takes the last line's own line end back off and remembers that it was there, so a
// document opened and saved again without an edit keeps its bytes (the encoding is kept too).
namespace DocumentFile {

enum class Format { Plain, TimingText };

// Saving: a name whose last three characters, lower-cased, are "mrc" gets timing text.
Format formatForSaving(const QString& path);
// Opening: a lower-cased name matching "\.mrc$" or "\.mrb$" is decoded from timing text.
Format formatForOpening(const QString& path);

// Larger files are refused with a message: a 100 MB document would take the panes a minute
// and several gigabytes of memory, 10 MB take about three seconds.
constexpr qint64 MaxBytes = qint64(32) * 1024 * 1024;

struct Content {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    // The lines joined by CR LF, without the line end of the last line.
    QString text;
    // The file's last line ended with a line end (an empty file has no line).
    bool finalLineEnd = false;
    TextEncoding encoding = TextEncoding::Windows1251;
    // The reason when Failed.
    QString error;

    bool ok() const { return status != Status::Failed; }
};

// Missing: the path names nothing (empty text). Failed: a folder, a device or pipe, a file
// too large or one that cannot be read.
Content read(const QString& path);

// Writes `text` (lines joined by CR LF), followed by CR LF when `finalLineEnd` is set,
// through a temporary file that replaces the old one only when all was written. Returns an
// empty string on success, else the reason.
//
// Windows-1251 bytes that happen to form valid UTF-8 would read back as other characters,
// so such a text is written in UTF-8 instead; `used` receives the encoding written.
QString write(const QString& path, const QString& text, TextEncoding encoding, bool finalLineEnd = true,
              TextEncoding* used = nullptr);

// How a document's text is kept in the file: its encoding (none yet for a new document) and
// whether its last line has a line end.
struct Layout {
    std::optional<TextEncoding> encoding;
    bool finalLineEnd = true;

    // The encoding to write `text` in: the one the document was read in unless Windows-1251
    // cannot hold the text; Windows-1251 or UTF-8 for a new document.
    TextEncoding encodingFor(const QString& text) const;
};

// A pane separates lines by LF; files by CR LF (or a lone CR when read).
QString toPaneText(const QString& fileText);
QString toFileText(const QString& paneText);

// The pane text of an opened document: its file text, decoded when the name asks for it.
QString paneTextForOpening(const QString& fileText, const QString& path);
// The file text for a pane's text saved under `path`: encoded when the name asks for it.
QString fileTextForSaving(const QString& paneText, const QString& path);

// Whether an ordinary file of that name exists. The name may hold the wildcards "*" and "?",
// and then any matching file counts. Folders, devices, pipes, broken links and hidden files
// (a name that starts with a dot) do not count.
bool IsFile(const QString& filename);

} // namespace DocumentFile
