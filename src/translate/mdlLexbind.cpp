#include "mdlLexbind.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

// One replacement step: left to right, no overlaps, never rescanning what it put in.
void replaceAll(QString& text, const QString& from, const QString& to)
{
    qsizetype pos = text.indexOf(from);
    if (pos < 0)
        return;
    QString out;
    out.reserve(text.size() + std::max<qsizetype>(0, to.size() - from.size()) * 16);
    qsizetype last = 0;
    while (pos >= 0) {
        out.append(QStringView(text).mid(last, pos - last));
        out.append(to);
        last = pos + from.size();
        pos = text.indexOf(from, last);
    }
    out.append(QStringView(text).mid(last));
    text = std::move(out);
}

} // namespace

mdlLexbind::mdlLexbind()
{
    ClearDic();
}

void mdlLexbind::ClearDic()
{
    m_left = QStringList{QString()};
    m_right = QStringList{QString()};
    tablesChanged();
}

bool mdlLexbind::DicFileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

ErrorRecord mdlLexbind::LoadDic(const QString& path)
{
    if (!DicFileExists(path))
        return {ErrNotFound, Source, QStringLiteral("The dictionary file is not found.")};
    const TextFileContent file = TextFile::read(path);
    if (!file.ok)
        return {ErrorNumbers::PathFileAccess, Source,
                QStringLiteral("The dictionary file cannot be read: %1").arg(file.error)};
    const QStringList lines = TextFile::splitLines(file.text);
    if (lines.isEmpty() || lines.size() % 2 != 0)
        return {ErrInvalidFile, Source, QStringLiteral("The dictionary file is invalid")};

    const qsizetype pairs = lines.size() / 2;
    QStringList left, right;
    left.reserve(pairs + 1);
    right.reserve(pairs + 1);
    left.append(QString());
    right.append(QString());
    for (qsizetype j = 0; j < pairs; ++j) {
        left.append(lines[2 * j].toUpper());
        right.append(lines[2 * j + 1].toUpper());
    }
    m_left = std::move(left);
    m_right = std::move(right);
    tablesChanged();
    return {};
}

void mdlLexbind::tablesChanged()
{
    m_fingerprint = qHashMulti(0, m_left, m_right);
    m_entriesHoldLf = false;
    for (const QStringList* side : {&m_left, &m_right}) {
        for (const QString& e : *side)
            m_entriesHoldLf = m_entriesHoldLf || e.contains(u'\n');
    }
}

void mdlLexbind::DropCache() const
{
    for (LineMemo& m : m_memos)
        m = LineMemo{};
}

QString mdlLexbind::applyPairs(const QString& text, const QStringList& from, const QStringList& to)
{
    QString result = text;
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (!from[i].isEmpty() && !result.isEmpty())
            replaceAll(result, from[i], to[i]);
    }
    return result;
}

QString mdlLexbind::ApplyDic(const QString& text, int mode) const
{
    if (mode != ModeForward && mode != ModeBackward)
        throw TonvikError({ErrNotFound, Source, QStringLiteral("Invalid translation mode")});
    const QStringList& from = mode == ModeForward ? m_left : m_right;
    const QStringList& to = mode == ModeForward ? m_right : m_left;
    if (DicPairCount() == 0 || text.isEmpty())
        return text;
    // A line feed is never put in nor taken out when no entry holds one, so every line
    // translates on its own and a line seen before needs no new work.
    if (m_entriesHoldLf || !text.contains(u'\n'))
        return applyPairs(text, from, to);

    const size_t key = qHashMulti(m_fingerprint, mode);
    LineMemo* memo = nullptr;
    for (LineMemo& m : m_memos) {
        if (m.used && m.key == key)
            memo = &m;
    }
    if (!memo) {
        memo = &*std::min_element(m_memos.begin(), m_memos.end(),
                                  [](const LineMemo& a, const LineMemo& b) { return a.lastUse < b.lastUse; });
        *memo = LineMemo{key, true, 0, {}};
    }
    memo->lastUse = ++m_useClock;

    QHash<QString, QString> seen;
    QString out;
    out.reserve(text.size() * 2);
    qsizetype start = 0;
    while (true) {
        const qsizetype nl = text.indexOf(u'\n', start);
        const QString line = text.mid(start, nl < 0 ? -1 : nl - start);
        auto it = seen.constFind(line);
        if (it == seen.cend()) {
            auto old = memo->lines.constFind(line);
            it = seen.insert(line, old != memo->lines.cend() ? old.value() : applyPairs(line, from, to));
        }
        out.append(it.value());
        if (nl < 0)
            break;
        out.append(u'\n');
        start = nl + 1;
    }
    // Keep only the lines of this text, so memory follows the document.
    memo->lines = std::move(seen);
    return out;
}
