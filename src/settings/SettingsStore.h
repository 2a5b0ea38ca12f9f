#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The per-user settings store (application "Tonvik"): an INI file of "[section]" lines and
// "key=value" lines. Section and key names match without regard to letter case, also in a
// file that someone else wrote: a read of "dics"/"dcount" finds "Dics"/"DCount", and a write
// goes to the spelling already stored. Values are strings; a read names the default for a
// key (or section) that does not exist.
//
// A value is the text after "=" as written, without the blanks around it: commas,
// semicolons, "#", backslashes and quotes in it are ordinary characters, so a file written
// by hand reads as its author sees it. Only a value that starts and ends with a double quote
// is decoded ("\\", "\"", "\n" and "\r" inside it; any other backslash stays). The store
// itself quotes a value only when the plain form would not read back the same (blanks at its
// ends, a line break, a leading quote).
//
// Every write goes to the file at once (or at the end of a batch), through a temporary file,
// and says whether it got there. A value that could not be written still counts for the rest
// of the run, and the next write or sync() tries again. Lines the store does not change (comments, other keys) stay
// as they were.
class SettingsStore {
public:
    // The user's own store: $XDG_CONFIG_HOME/Tonvik/Tonvik.ini.
    SettingsStore();
    // A store in the given file, for tests and tools.
    explicit SettingsStore(const QString& iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    bool contains(const QString& section, const QString& key) const;
    // False when the file could not be written (read-only or full disk, a folder in the way,
    // a file that exists but cannot be read and so must not be replaced).
    bool write(const QString& section, const QString& key, const QString& value);
    bool remove(const QString& section, const QString& key);
    // Writes what earlier writes could not; false while some change is still not in the file.
    bool sync();
    // Runs `writes` (calls of write and remove on this store) and writes the file once at the
    // end: many keys cost one write of the file. Inside, write and remove only record the
    // change; the result tells whether all of them got into the file.
    bool batch(const std::function<void()>& writes);

    QString fileName() const;
    static QString defaultFileName();
    // How many times the file has been written; a failure report is due again only after
    // this has moved on.
    quint64 savesDone() const { return m_saves; }

private:
    struct Line {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        QString text;  // the line as it stands in the file
        QString name;  // section or key name
        QString value; // a key's value, decoded
    };
    struct Change {
        QString section;
        QString key;
        std::optional<QString> value; // nothing: removed
    };
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        qint64 inode = -1;
        qint64 modifiedNs = -1;
        bool operator==(const Stamp&) const = default;
    };

    Stamp currentStamp() const;
    // Reads the file again when it changed since it was last read or written.
    void refresh() const;
    void load() const;
    void apply(const Change& change) const;
    qsizetype find(const QString& section, const QString& key) const;
    bool record(Change change);
    bool save();
    QString text() const;

    QString m_path;
    mutable std::vector<Line> m_lines;
    mutable Stamp m_stamp;
    mutable bool m_loaded = false;
    // The file exists but could not be read: it is never replaced.
    mutable bool m_unreadable = false;
    // Changes that have not reached the file yet, applied again after each reading.
    std::vector<Change> m_unsaved;
    bool m_inBatch = false;
    quint64 m_saves = 0;
};
