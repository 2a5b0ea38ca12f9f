#include "SettingsStore.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The text after "=" (blanks around it already dropped) as a value.
QString decodeValue(QStringView text)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return text.toString();
    QString value;
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 1; i < last; ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return text.toString(); // a quote inside: not one quoted value, so it is taken as written
        if (c == u'\\' && i + 1 < last) {
            const QChar next = text[i + 1];
            if (next == u'\\' || next == u'"') {
                value += next;
                ++i;
                continue;
            }
            if (next == u'n' || next == u'r') {
                value += next == u'n' ? u'\n' : u'\r';
                ++i;
                continue;
            }
        } else if (c == u'\\') {
            return text.toString(); // the closing quote is escaped: the value never closes
        }
        value += c;
    }
    return value;
}

// The text written after "=": the value itself whenever it reads back the same.
QString encodeValue(const QString& value)
{
    const bool plain =
        value == value.trimmed() && !value.startsWith(u'"') && !value.contains(u'\n') && !value.contains(u'\r');
    if (plain)
        return value;
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'\\' || c == u'"')
            text += u'\\' + QString(c);
        else if (c == u'\n')
            text += QStringLiteral("\\n");
        else if (c == u'\r')
            text += QStringLiteral("\\r");
        else
            text += c;
    }
    return text + u'"';
}

QString keyLine(const QString& key, const QString& value)
{
    return key + u'=' + encodeValue(value);
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultFileName()) {}

SettingsStore::SettingsStore(const QString& iniPath) : m_path(iniPath) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tonvik/Tonvik.ini");
}

QString SettingsStore::fileName() const
{
    return m_path;
}

SettingsStore::Stamp SettingsStore::currentStamp() const
{
    struct stat st = {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return {};
    // A replaced file has a new inode, so a change within one clock tick is seen as well.
    return {true, static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_ino),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

void SettingsStore::refresh() const
{
    if (!m_loaded || currentStamp() != m_stamp)
        load();
}

void SettingsStore::load() const
{
    m_loaded = true;
    m_lines.clear();
    m_unreadable = false;
    m_stamp = currentStamp();
    if (m_stamp.exists) {
        const TextFileContent file = TextFile::read(m_path);
        m_unreadable = !file.ok;
        QStringView text(file.text);
        while (!text.isEmpty()) {
            qsizetype end = 0;
            while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
                ++end;
            Line line;
            line.text = text.first(end).toString();
            const QStringView t = text.first(end).trimmed();
            if (t.startsWith(u'[')) {
                const qsizetype close = t.indexOf(u']');
                line.kind = Line::Kind::Section;
                line.name = t.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
            } else if (!t.startsWith(u';') && !t.startsWith(u'#')) {
                const qsizetype eq = t.indexOf(u'=');
                const QStringView key = eq < 0 ? QStringView() : t.first(eq).trimmed();
                if (!key.isEmpty()) {
                    line.kind = Line::Kind::Key;
                    line.name = key.toString();
                    line.value = decodeValue(t.mid(eq + 1).trimmed());
                }
            }
            m_lines.push_back(std::move(line));
            if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
                ++end;
            text = text.mid(std::min(end + 1, text.size()));
        }
    }
    for (const Change& change : m_unsaved)
        apply(change);
}

qsizetype SettingsStore::find(const QString& section, const QString& key) const
{
    bool inSection = false;
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Line::Kind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == Line::Kind::Key && sameName(line.name, key))
            return i;
    }
    return -1;
}

void SettingsStore::apply(const Change& change) const
{
    // Every line of the key goes, but the first when a value is written: a file that names a
    // key twice then reads the same in every reader.
    const qsizetype first = find(change.section, change.key);
    if (first >= 0) {
        bool inSection = false;
        std::vector<Line> kept;
        kept.reserve(m_lines.size());
        for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
            Line& line = m_lines[i];
            if (line.kind == Line::Kind::Section)
                inSection = sameName(line.name, change.section);
            const bool match = inSection && line.kind == Line::Kind::Key && sameName(line.name, change.key);
            if (match && (i > first || !change.value))
                continue;
            if (match) {
                line.value = *change.value;
                line.text = keyLine(line.name, line.value);
            }
            kept.push_back(std::move(line));
        }
        m_lines = std::move(kept);
        return;
    }
    if (!change.value)
        return;
    Line added{Line::Kind::Key, keyLine(change.key, *change.value), change.key, *change.value};
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        if (m_lines[i].kind != Line::Kind::Section || !sameName(m_lines[i].name, change.section))
            continue;
        // After the section's last key, so blank lines and comments before the next one stay there.
        qsizetype at = i + 1;
        for (qsizetype j = i + 1; j < qsizetype(m_lines.size()) && m_lines[j].kind != Line::Kind::Section; ++j) {
            if (m_lines[j].kind == Line::Kind::Key)
                at = j + 1;
        }
        m_lines.insert(m_lines.begin() + at, std::move(added));
        return;
    }
    if (!m_lines.empty() && !QStringView(m_lines.back().text).trimmed().isEmpty())
        m_lines.push_back({});
    m_lines.push_back({Line::Kind::Section, u'[' + change.section + u']', change.section, {}});
    m_lines.push_back(std::move(added));
}

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    refresh();
    const qsizetype i = find(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    refresh();
    return find(section, key) >= 0;
}

bool SettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    return record({section, key, value});
}

bool SettingsStore::remove(const QString& section, const QString& key)
{
    return record({section, key, std::nullopt});
}

bool SettingsStore::record(Change change)
{
    refresh();
    const qsizetype i = find(change.section, change.key);
    const bool unchanged = change.value ? (i >= 0 && m_lines[i].value == *change.value) : i < 0;
    const auto sameKey = [&](const Change& c) {
        return sameName(c.section, change.section) && sameName(c.key, change.key);
    };
    // Nothing to write when the file already holds it.
    if (unchanged && std::none_of(m_unsaved.begin(), m_unsaved.end(), sameKey))
        return true;
    std::erase_if(m_unsaved, sameKey);
    apply(change);
    m_unsaved.push_back(std::move(change));
    return m_inBatch || save();
}

bool SettingsStore::sync()
{
    refresh();
    return save();
}

bool SettingsStore::batch(const std::function<void()>& writes)
{
    if (m_inBatch) {
        writes();
        return true;
    }
    m_inBatch = true;
    try {
        writes();
    } catch (...) {
        m_inBatch = false;
        save();
        throw;
    }
    m_inBatch = false;
    return sync();
}

QString SettingsStore::text() const
{
    QString out;
    for (const Line& line : m_lines)
        out += line.text + u'\n';
    return out;
}

bool SettingsStore::save()
{
    if (m_unsaved.empty())
        return true;
    // A file that is there but cannot be read would lose everything else it holds.
    if (m_unreadable)
        return false;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    if (!TextFile::write(m_path, text(), TextEncoding::Utf8).isEmpty())
        return false;
    m_unsaved.clear();
    m_stamp = currentStamp();
    ++m_saves;
    return true;
}
