#include "mdlLexbind.h"

#include "TextSpan.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

namespace {

// The character of an entry a search looks for first, or -1: the spaces, dots and dashes of
// Morse fill a translated text, so an entry made of them only is searched as a whole.
qsizetype anchorOf(QStringView entry)
{
    auto common = [](QChar c) { return c == u' ' || c == u'.' || c == u'-'; };
    for (qsizetype i = entry.size() - 1; i >= 0; --i) {
        if (!common(entry[i]))
            return i;
    }
    return -1;
}

[[noreturn]] void tooLarge()
{
    throw TonvikError({mdlLexbind::ErrTooLarge, mdlLexbind::Source,
                       QStringLiteral("The translation would be too large: the dictionary makes the text grow "
                                      "without end.")});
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
    for (const QChar c : s)
        addChar(c.unicode());
}

bool mdlLexbind::CharSet::containsAll(const CharSet& other) const
{
    for (size_t i = 0; i < bits.size(); ++i) {
        if (other.bits[i] & ~bits[i])
            return false;
    }
    return true;
}

bool mdlLexbind::CharSet::intersects(const CharSet& other) const
{
    for (size_t i = 0; i < bits.size(); ++i) {
        if (other.bits[i] & bits[i])
            return true;
    }
    return false;
}

int mdlLexbind::Stage::lookupOther(char16_t c) const
{
    const auto it = std::lower_bound(others.begin(), others.end(), c,
                                     [](const std::pair<char16_t, int>& e, char16_t v) { return e.first < v; });
    return it != others.end() && it->first == c ? it->second : -1;
}

void mdlLexbind::CharSet::add(const CharSet& other)
{
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] |= other.bits[i];
}

qsizetype mdlLexbind::find(QStringView text, const Step& step, qsizetype from)
{
    const QStringView needle(step.from);
    if (step.anchor < 0)
        return text.indexOf(needle, from);
    if (needle.size() == 1)
        return text.indexOf(needle.front(), from);
    // Jump from one occurrence of the anchor to the next (a vectorised scan) and compare the
    // whole entry only there; where the anchor turns out to be frequent, search as a whole.
    const QChar anchor = needle[step.anchor];
    const qsizetype lastStart = text.size() - needle.size();
    int misses = 0;
    for (qsizetype at = text.indexOf(anchor, from + step.anchor); at >= 0; at = text.indexOf(anchor, at + 1)) {
        const qsizetype start = at - step.anchor;
        if (start > lastStart)
            return -1;
        if (std::memcmp(text.data() + start, needle.data(), static_cast<size_t>(needle.size()) * sizeof(QChar)) == 0)
            return start;
        if (++misses == 4)
            return text.indexOf(needle, start + 1);
    }
    return -1;
}

bool mdlLexbind::translate(QStringView text, const Steps& steps, QStringView& result, qsizetype limit)
{
    // Each step writes into one buffer while reading the other; both live as long as the
    // thread, so a line costs no allocation of its own.
    thread_local std::u16string work, next;
    auto giveUp = [] {
        // The buffers may have grown to the limit: hand that memory back.
        std::u16string().swap(work);
        std::u16string().swap(next);
        tooLarge();
    };
    result = text;
    if (steps.hasCommonNeed && !text.contains(steps.everyStepNeeds))
        return false;
    // A superset of the characters in `result`, worked out when a step needs it: a
    // replacement adds those of its output and may remove some, which only lets a step
    // through to a search that finds nothing.
    CharSet present;
    bool known = false;
    bool changed = false;
    for (size_t i = 0; i < steps.stages.size(); ++i) {
        const Stage& stage = steps.stages[i];
        const bool last = i + 1 == steps.stages.size();
        qsizetype length = 0;
        if (stage.step < 0) {
            if (known && !present.intersects(stage.needs))
                continue;
            qsizetype need = result.size() * stage.longest;
            if (need > limit) {
                // The exact size, before the buffer is made that large.
                need = 0;
                for (const QChar ch : result) {
                    const int k = stage.lookup(ch.unicode());
                    need += k < 0 ? 1 : steps.list[static_cast<size_t>(k)].to.size();
                }
                if (need > limit)
                    giveUp();
            }
            const size_t room = static_cast<size_t>(need);
            if (next.size() < room)
                next.resize(room);
            char16_t* out = next.data();
            CharSet now;
            bool replaced = false;
            for (const QChar ch : result) {
                const char16_t c = ch.unicode();
                const int k = stage.lookup(c);
                if (k < 0) {
                    *out++ = c;
                    if (!last)
                        now.addChar(c);
                } else {
                    const Step& step = steps.list[static_cast<size_t>(k)];
                    const char16_t* to = QStringView(step.to).utf16();
                    for (qsizetype j = 0; j < step.to.size(); ++j)
                        *out++ = to[j];
                    if (!last)
                        now.add(step.gives);
                    replaced = true;
                }
            }
            present = now;
            known = !last;
            if (!replaced)
                continue;
            length = out - next.data();
        } else {
            const Step& step = steps.list[static_cast<size_t>(stage.step)];
            if (!known) {
                present = CharSet(result);
                known = true;
            }
            if (!present.containsAll(step.needs))
                continue;
            qsizetype pos = find(result, step, 0);
            if (pos < 0)
                continue;
            // Left to right, no overlaps, never rescanning what the step put in.
            next.clear();
            qsizetype from = 0;
            while (pos >= 0) {
                next.append(result.utf16() + from, static_cast<size_t>(pos - from));
                next.append(QStringView(step.to).utf16(), static_cast<size_t>(step.to.size()));
                from = pos + step.from.size();
                if (static_cast<qsizetype>(next.size()) + (result.size() - from) > limit)
                    giveUp();
                pos = find(result, step, from);
            }
            next.append(result.utf16() + from, static_cast<size_t>(result.size() - from));
            length = static_cast<qsizetype>(next.size());
            present.add(step.gives);
        }
        work.swap(next);
        result = QStringView(work.data(), length);
        changed = true;
    }
    return changed;
}

mdlLexbind::Lines mdlLexbind::translateLines(QStringView text, const Steps& steps, qsizetype limit)
{
    auto run = [&steps, limit](QStringView lines, Lines& out) {
        qsizetype start = 0;
        bool estimated = false;
        for (;;) {
            out.inStarts.push_back(start);
            const qsizetype end = lines.indexOf(u'\n', start);
            QStringView line;
            if (translate(lines.mid(start, (end < 0 ? lines.size() : end) - start), steps, line, limit) &&
                !out.changed) {
                // Until now every line stayed as it was.
                out.changed = true;
                out.text.reserve(lines.size() + 16);
                out.text.append(lines.left(start));
            }
            if (!out.changed) {
                out.outStarts.push_back(start);
            } else {
                if (!estimated && start > 16 * 1024) {
                    // Room for the whole result at the rate the text grew so far, to spare the
                    // copies of a growing string (Morse is three times as long as its text).
                    out.text.reserve(out.text.size() * lines.size() / start * 9 / 8 + 16);
                    estimated = true;
                }
                out.outStarts.push_back(out.text.size());
                // Each line within the limit is not enough: together they must be too.
                if (out.text.size() + line.size() > limit)
                    tooLarge();
                out.text.append(line);
                if (end >= 0)
                    out.text.append(u'\n');
            }
            if (end < 0)
                return;
            start = end + 1;
        }
    };
    Lines out;
    // A large batch (opening a document) goes to two cores; a keystroke stays on this one.
    const qsizetype split = text.size() >= 64 * 1024 && std::thread::hardware_concurrency() >= 2
                                ? text.indexOf(u'\n', text.size() / 2)
                                : -1;
    if (split < 0) {
        run(text, out);
        return out;
    }
    Lines second;
    std::exception_ptr failed;
    std::thread worker([&] {
        try {
            run(text.mid(split + 1), second);
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        run(text.left(split), out);
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    if (failed)
        std::rethrow_exception(failed);
    if (out.text.size() + second.text.size() > limit)
        tooLarge();
    if (out.changed || second.changed) {
        if (!out.changed)
            out.text = text.left(split).toString();
        out.text.append(u'\n');
        const qsizetype outShift = out.text.size();
        out.text.append(second.changed ? QStringView(second.text) : text.mid(split + 1));
        for (qsizetype s : second.outStarts)
            out.outStarts.push_back(s + outShift);
    } else {
        for (qsizetype s : second.outStarts)
            out.outStarts.push_back(s + split + 1);
    }
    for (qsizetype s : second.inStarts)
        out.inStarts.push_back(s + split + 1);
    out.changed = out.changed || second.changed;
    return out;
}

void mdlLexbind::tablesChanged()
{
    for (int mode : {ModeForward, ModeBackward}) {
        const QStringList& from = mode == ModeForward ? m_left : m_right;
        const QStringList& to = mode == ModeForward ? m_right : m_left;
        Steps& steps = m_steps[static_cast<size_t>(mode - 1)];
        steps.list.clear();
        steps.stages.clear();
        steps.list.reserve(static_cast<size_t>(from.size()));
        Stage group;
        int members = 0;
        qsizetype firstMember = -1;
        std::u16string produced; // the characters the group's steps put in
        auto closeGroup = [&] {
            if (members == 1) {
                // One step alone is searched for, which skips a line much faster.
                Stage single;
                single.step = firstMember;
                steps.stages.push_back(std::move(single));
            } else if (members > 1) {
                std::sort(group.others.begin(), group.others.end());
                steps.stages.push_back(std::move(group));
            }
            group = Stage{};
            members = 0;
            produced.clear();
        };
        for (qsizetype i = 0; i < from.size(); ++i) {
            steps.list.push_back({from[i], to[i], CharSet(from[i]), CharSet(to[i]), anchorOf(from[i])});
            if (from[i].isEmpty())
                continue;
            const bool oneChar = from[i].size() == 1 && !from[i].front().isSurrogate();
            const char16_t c = from[i].front().unicode();
            if (oneChar && members > 0 && produced.find(c) == std::u16string::npos) {
                // A character already in the group is gone from the line by now: no-op.
                if (group.lookup(c) >= 0)
                    continue;
            } else {
                closeGroup();
                if (!oneChar) {
                    Stage single;
                    single.step = i;
                    steps.stages.push_back(std::move(single));
                    continue;
                }
            }
            if (c < group.latin.size())
                group.latin[c] = static_cast<int>(i) + 1;
            else
                group.others.emplace_back(c, static_cast<int>(i));
            group.needs.addChar(c);
            group.longest = std::max(group.longest, to[i].size());
            produced.append(QStringView(to[i]).utf16(), static_cast<size_t>(to[i].size()));
            if (members++ == 0)
                firstMember = i;
        }
        closeGroup();

        steps.hasCommonNeed = false;
        QString common;
        bool first = true;
        for (const Step& step : steps.list) {
            if (step.from.isEmpty())
                continue;
            if (first) {
                common = step.from;
                first = false;
            } else {
                QString kept;
                for (const QChar c : std::as_const(common)) {
                    if (step.from.contains(c) && !kept.contains(c))
                        kept.append(c);
                }
                common = kept;
            }
            if (common.isEmpty())
                break;
        }
        if (!first && !common.isEmpty()) {
            steps.hasCommonNeed = true;
            steps.everyStepNeeds = common.front();
        }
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
    for (Memo& m : m_memos)
        m = Memo{};
}

void mdlLexbind::TakeCache(mdlLexbind& other)
{
    for (Memo& theirs : other.m_memos) {
        if (!theirs.used)
            continue;
        Memo& mine = memoFor(theirs.key);
        const quint64 lastUse = mine.lastUse;
        mine = std::move(theirs);
        mine.lastUse = lastUse;
        theirs = Memo{};
    }
}

QString mdlLexbind::applyPairs(const QString& text, const QStringList& from, const QStringList& to)
{
    QString result = text;
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (!from[i].isEmpty() && !result.isEmpty())
            result.replace(from[i], to[i]);
    }
    return result;
}

mdlLexbind::Memo& mdlLexbind::memoFor(size_t key) const
{
    Memo* memo = nullptr;
    for (Memo& m : m_memos) {
        if (m.used && m.key == key)
            memo = &m;
    }
    if (!memo) {
        memo = &*std::min_element(m_memos.begin(), m_memos.end(),
                                  [](const Memo& a, const Memo& b) { return a.lastUse < b.lastUse; });
        *memo = Memo{};
        memo->key = key;
        memo->used = true;
    }
    memo->lastUse = ++m_useClock;
    return *memo;
}

QString mdlLexbind::ApplyDic(const QString& text, int mode) const
{
    if (mode != ModeForward && mode != ModeBackward)
        throw TonvikError({ErrNotFound, Source, QStringLiteral("Invalid translation mode")});
    const Steps& steps = m_steps[static_cast<size_t>(mode - 1)];
    if (DicPairCount() == 0 || text.isEmpty())
        return text;
    const qsizetype limit = resultLimit(text.size());
    if (m_entriesHoldLf) {
        QStringView out;
        return translate(text, steps, out, limit) ? out.toString() : text;
    }

    // A line feed is never put in nor taken out when no entry holds one, so every line
    // translates on its own, and the k-th line of the result is that of the k-th line of the
    // text. Lines the last text shared at its start and end keep their translation.
    Memo& memo = memoFor(qHashMulti(m_fingerprint, mode));
    if (memo.input.size() == text.size() && (memo.input.constData() == text.constData() || memo.input == text))
        return memo.output;
    const qsizetype oldSize = memo.input.size();
    const TextSpan::Change change = TextSpan::difference(memo.input, text);
    const std::vector<qsizetype>& in = memo.inStarts;
    const std::vector<qsizetype>& out = memo.outStarts;
    // The first line that changed, and the first of the unchanged lines at the end (every
    // line that starts after a line feed in the common end).
    const size_t first = static_cast<size_t>(std::upper_bound(in.begin(), in.end(), change.prefix) - in.begin()) - 1;
    const size_t kept = static_cast<size_t>(
        std::lower_bound(in.begin() + static_cast<qsizetype>(first) + 1, in.end(), oldSize - change.suffix + 1) -
        in.begin());
    const qsizetype start = in[first];
    const qsizetype shift = text.size() - oldSize;
    const qsizetype end = kept < in.size() ? in[kept] - 1 + shift : text.size();
    const qsizetype outStart = out[first];
    const qsizetype outEnd = kept < out.size() ? out[kept] - 1 : memo.output.size();

    const Lines middle = translateLines(QStringView(text).mid(start, end - start), steps, limit);
    const QStringView middleText =
        middle.changed ? QStringView(middle.text) : QStringView(text).mid(start, end - start);
    if (outStart + middleText.size() + memo.output.size() - outEnd > limit)
        tooLarge();
    QString result;
    if (!middle.changed && memo.output.constData() == memo.input.constData()) {
        // Nothing was ever replaced: the result is the text itself, and shares its memory.
        result = text;
    } else if (outStart == 0 && outEnd == memo.output.size()) {
        result = middle.changed ? middle.text : text.mid(start, end - start); // nothing kept: no copy
    } else {
        result.reserve(outStart + middleText.size() + memo.output.size() - outEnd);
        result.append(QStringView(memo.output).left(outStart));
        result.append(middleText);
        result.append(QStringView(memo.output).mid(outEnd));
    }
    const qsizetype outShift = result.size() - memo.output.size();
    auto joined = [&](const std::vector<qsizetype>& old, const std::vector<qsizetype>& fresh, qsizetype at,
                      qsizetype by) {
        std::vector<qsizetype> starts;
        starts.reserve(first + fresh.size() + (old.size() - kept));
        starts.insert(starts.end(), old.begin(), old.begin() + static_cast<qsizetype>(first));
        for (qsizetype s : fresh)
            starts.push_back(s + at);
        for (size_t k = kept; k < old.size(); ++k)
            starts.push_back(old[k] + by);
        return starts;
    };
    std::vector<qsizetype> inStarts = joined(in, middle.inStarts, start, shift);
    std::vector<qsizetype> outStarts = joined(out, middle.outStarts, outStart, outShift);
    memo.inStarts = std::move(inStarts);
    memo.outStarts = std::move(outStarts);
    memo.input = text;
    memo.output = result;
    return result;
}
