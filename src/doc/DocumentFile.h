#pragma once

#include "platform/TextCodec.h"

#include <QString>
#include <optional>

// Document files as the main window opens and saves them: plain text or MRC timing text,
// chosen by the end of the file's name. A line ends at CR LF or at a lone CR; a lone LF stays
// inside its line, except in a file whose line ends are LF.
//
// Reading takes the last line's own line end back off and remembers that it was there, and
// remembers the encoding and the line-end convention, so a document opened and saved again
// without an edit keeps its bytes.
namespace DocumentFile {

enum class Format { Plain, TimingText };

// How a file ends its lines. A new document gets CR LF.
enum class LineEnd { CrLf, Lf, Cr };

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
    // The lines joined by CR LF, without the file's last line end.
    QString text;
    // The file ended with a line end, a lone LF included (an empty file has no line).
    bool finalLineEnd = false;
    // That of the file's first line end. When it is LF, a lone LF ends a line too; a file
    // that mixes conventions is written back in this one. CR LF when the file has none.
    LineEnd lineEnd = LineEnd::CrLf;
    TextEncoding encoding = TextEncoding::Windows1251;
    // The reason when Failed.
    QString error;

    bool ok() const { return status != Status::Failed; }
};

// Missing: the path names nothing (empty text). Failed: a folder, a device or pipe, a file
// too large or one that cannot be read.
Content read(const QString& path);

// Writes `text` (lines joined by CR LF, or ended by a lone CR) with every line end made
// `lineEnd`, followed by one more when `finalLineEnd` is set, through a temporary file that
// replaces the old one only when all was written. A lone LF is written as it is. Returns an
// empty string on success, else the reason.
//
// Windows-1251 bytes that happen to form valid UTF-8 would read back as other characters,
// so such a text is written in UTF-8 instead; `used` receives the encoding written.
QString write(const QString& path, const QString& text, TextEncoding encoding, bool finalLineEnd = true,
              TextEncoding* used = nullptr, LineEnd lineEnd = LineEnd::CrLf);

// How a document's text is kept in the file: its encoding (none yet for a new document),
// whether its last line has a line end, and which line end it uses.
struct Layout {
    std::optional<TextEncoding> encoding;
    bool finalLineEnd = true;
    LineEnd lineEnd = LineEnd::CrLf;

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
