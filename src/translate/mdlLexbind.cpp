#include "mdlLexbind.h"

#include "platform/TextFile.h"

#include <QFileInfo>
#include <thread>

namespace {

// One replacement step: left to right, no overlaps, never rescanning what it put in.
// Returns whether anything was found.
bool replaceAll(QString& text, const QString& from, const QString& to)
{
    qsizetype pos = text.indexOf(from);
    if (pos < 0)
        return false;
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
    return true;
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

mdlLexbind::CharSet::CharSet(QStringView s)
{
    for (const QChar c : s) {
        const unsigned v = c.unicode() & 0xFFu;
        bits[v >> 6] |= quint64(1) << (v & 63u);
    }
}

bool mdlLexbind::CharSet::containsAll(const CharSet& other) const
{
    for (size_t i = 0; i < bits.size(); ++i) {
        if (other.bits[i] & ~bits[i])
            return false;
    }
    return true;
}

QString mdlLexbind::applySteps(const QString& line, const Steps& steps)
{
    QString result = line;
    CharSet present(result);
    for (size_t i = 0; i < steps.needs.size(); ++i) {
        const QString& from = steps.from[static_cast<qsizetype>(i)];
        if (from.isEmpty() || !present.containsAll(steps.needs[i]))
            continue;
        if (replaceAll(result, from, steps.to[static_cast<qsizetype>(i)]))
            present = CharSet(result);
    }
    return result;
}

QHash<QString, QString> mdlLexbind::translateLines(const QStringList& lines, const Steps& steps) const
{
    QHash<QString, QString> out;
    out.reserve(lines.size());
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size();
    // A large batch (opening a document) goes to a second core; a keystroke stays on this one.
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2 || total < 64 * 1024) {
        for (const QString& l : lines)
            out.insert(l, applySteps(l, steps));
        return out;
    }
    qsizetype half = 0;
    qsizetype split = 0;
    while (split < lines.size() && half < total / 2)
        half += lines[split++].size();
    QStringList second(split < lines.size() ? lines.mid(split) : QStringList());
    QStringList secondResults(second.size());
    std::thread worker([&] {
        for (qsizetype i = 0; i < second.size(); ++i)
            secondResults[i] = applySteps(second[i], steps);
    });
    for (qsizetype i = 0; i < split; ++i)
        out.insert(lines[i], applySteps(lines[i], steps));
    worker.join();
    for (qsizetype i = 0; i < second.size(); ++i)
        out.insert(second[i], secondResults[i]);
    return out;
}

void mdlLexbind::tablesChanged()
{
    for (int mode : {ModeForward, ModeBackward}) {
        Steps& steps = m_steps[static_cast<size_t>(mode - 1)];
        steps.from = mode == ModeForward ? m_left : m_right;
        steps.to = mode == ModeForward ? m_right : m_left;
        steps.needs.clear();
        for (const QString& f : std::as_const(steps.from))
            steps.needs.emplace_back(f);
    }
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
    const Steps& steps = m_steps[static_cast<size_t>(mode - 1)];
    if (DicPairCount() == 0 || text.isEmpty())
        return text;
    // A line feed is never put in nor taken out when no entry holds one, so every line
    // translates on its own and a line seen before needs no new work.
    if (m_entriesHoldLf || !text.contains(u'\n'))
        return applySteps(text, steps);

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

    const QStringList lines = text.split(u'\n');
    QHash<QString, QString> seen;
    QStringList unseen;
    for (const QString& line : lines) {
        if (seen.contains(line))
            continue;
        auto old = memo->lines.constFind(line);
        if (old != memo->lines.cend()) {
            seen.insert(line, old.value());
        } else {
            seen.insert(line, QString());
            unseen.append(line);
        }
    }
    if (!unseen.isEmpty())
        seen.insert(translateLines(unseen, steps));

    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.append(u'\n');
        out.append(seen.value(lines[i]));
    }
    // Keep only the lines of this text, so memory follows the document.
    memo->lines = std::move(seen);
    return out;
}
