/*
 * Tests for the dictionary translation engine mdlLexbind and for TextSpan::difference. Each test
 * writes a dictionary into a TempFolder, loads it with LoadDic, checks the returned ErrorRecord,
 * and then compares ApplyDic either with fixed strings or with the static mdlLexbind::applyPairs,
 * which serves as the plain whole-text replacement to check against. Because the engine remembers
 * earlier texts and results, many tests call ApplyDic repeatedly, edit the text between calls, or
 * move the memory between engines with TakeCache, and expect the same output a fresh whole-text
 * pass would give. The last tests cover the error thrown when replacements would grow the result
 * past resultLimit.
 */
#include "common/TempFiles.h"
#include "common/TestSeed.h"
#include "platform/TextCodec.h"
#include "translate/TextSpan.h"
#include "translate/mdlLexbind.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestTranslate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadOutcomes_data();
    void loadOutcomes();
    void failedLoadKeepsTables();
    void translation_data();
    void translation();
    void invalidModeThrows();
    void clearedTablesChangeNothing();
    void encodingsAndUpperCase_data();
    void encodingsAndUpperCase();
    void badFiles();
    void hugeDictionary();
    void lineMemoryMatchesWholeText();
    void largeTextMatchesWholeText();
    void entryWithLineFeedStillExact();
    void differingSpan_data();
    void differingSpan();
    void editsTranslateAsWholeText();
    void takenCacheKeepsOwnTables();
    void runawayGrowthStops_data();
    void runawayGrowthStops();
    void growthWithinTheBoundStillTranslates();
};

// Rows give raw file bytes, the expected error number (0 for success, 10002 for an invalid file)
// and the pair count. Only CR LF or a lone CR ends a line, and a final line ending adds no empty
// line, so an odd number of lines is invalid.
void TestTranslate::loadOutcomes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("pairs");
    QTest::newRow("two lines") << QByteArray("A\r\n.-") << 0 << 1;
    QTest::newRow("two lines, final CR LF") << QByteArray("A\r\n.-\r\n") << 0 << 1;
    QTest::newRow("lone CR ends a line") << QByteArray("A\r.-\rB\r-...") << 0 << 2;
    // The final CR LF closes ".-" and the second CR LF closes an empty third line: three lines, an
    // odd count, so the whole file is rejected.
    QTest::newRow("empty line after the pair") << QByteArray("A\r\n.-\r\n\r\n") << 10002 << 0;
    QTest::newRow("empty file") << QByteArray() << 10002 << 0;
    QTest::newRow("odd count") << QByteArray("A\r\n.-\r\nB") << 10002 << 0;
    // With no CR anywhere, the whole file is a single line, which is an odd count.
    QTest::newRow("LF only is one line") << QByteArray("A\n.-\nB\n-...\n") << 10002 << 0;
    QTest::newRow("LF inside a line") << QByteArray("A\nB\r\nX") << 0 << 1;
    // Lines "", "X", "Y", "": an empty line is a real entry, so two pairs load.
    QTest::newRow("empty entries are lines") << QByteArray("\r\nX\r\nY\r\n\r\n") << 0 << 2;
}

void TestTranslate::loadOutcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    QFETCH(int, pairs);
    TempFolder dir;
    mdlLexbind lex;
    const ErrorRecord e = lex.LoadDic(dir.write(QStringLiteral("t.dic"), bytes));
    QCOMPARE(e.number, number);
    QCOMPARE(lex.DicPairCount(), pairs);
    // Only the invalid-file outcome is checked for its source and text; success leaves these
    // unset.
    if (number == 10002) {
        QCOMPARE(e.source, QStringLiteral("Lexbind"));
        QCOMPARE(e.description, QStringLiteral("The dictionary file is invalid"));
    }
}

// A failed load of any kind must leave the previously loaded tables in place, both for an invalid
// file and for a path that cannot be opened.
void TestTranslate::failedLoadKeepsTables()
{
    TempFolder dir;
    mdlLexbind lex;
    QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("good.dic"), "A\r\n.-")).isSet());

    const ErrorRecord invalid = lex.LoadDic(dir.write(QStringLiteral("bad.dic"), "A\r\n.-\r\n\r\n"));
    QCOMPARE(invalid.number, 10002);
    QCOMPARE(lex.ApplyDic(QStringLiteral("A"), 1), QStringLiteral(".-"));

    // An empty path, a file that does not exist and a directory all give the same not-found error,
    // and the single good pair stays loaded.
    for (const QString& path : {QString(), dir.path(QStringLiteral("missing.dic")), dir.root()}) {
        const ErrorRecord missing = lex.LoadDic(path);
        QCOMPARE(missing.number, 10003);
        QCOMPARE(missing.description, QStringLiteral("The dictionary file is not found."));
        QCOMPARE(lex.DicPairCount(), 1);
    }
    QVERIFY(!mdlLexbind::DicFileExists(QString()));
    QVERIFY(!mdlLexbind::DicFileExists(dir.root()));
}

// Mode 1 replaces each left entry by its right entry, mode 2 does the opposite; pairs are applied
// one after another in file order over the whole text.
void TestTranslate::translation_data()
{
    QTest::addColumn<QByteArray>("dic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("forward") << QByteArray("A\r\n.-") << u"A A"_s << 1 << u".- .-"_s;
    QTest::newRow("backward") << QByteArray("A\r\n.-") << u".-.-"_s << 2 << u"AA"_s;
    // Forward pairs A->B then B->C: "A" becomes "B" under the first pair, and the second pair then
    // turns it into "C".
    QTest::newRow("order forward") << QByteArray("A\r\nB\r\nB\r\nC") << u"A"_s << 1 << u"C"_s;
    // Backward pairs B->A then C->B in the same file order: "C" has no B for the first pair, so
    // only the second applies, giving "B".
    QTest::newRow("order backward") << QByteArray("A\r\nB\r\nB\r\nC") << u"C"_s << 2 << u"B"_s;
    // Entries are upper-cased on load (a->A, b->B), but the text itself is not, so "a" survives.
    QTest::newRow("lower case text untouched") << QByteArray("a\r\nb") << u"aA"_s << 1 << u"aB"_s;
    QTest::newRow("empty left forward") << QByteArray("\r\nX") << u"AXA"_s << 1 << u"AXA"_s;
    // An empty left entry never matches in the forward direction, but backward it is the
    // replacement, so every "X" is deleted.
    QTest::newRow("empty left backward deletes") << QByteArray("\r\nX") << u"AXAX"_s << 2 << u"AA"_s;
    QTest::newRow("trailing space significant") << QByteArray("E\r\n. ") << u".. ."_s << 2 << u".E."_s;
    // "AA"->"A" on "AAA" replaces the first two characters and moves past them, so the result "AA"
    // is not scanned again.
    QTest::newRow("no overlap, no rescan") << QByteArray("AA\r\nA") << u"AAA"_s << 1 << u"AA"_s;
    // The inserted "AA" is not scanned for "A" again, so each of the two A's becomes exactly "AA".
    QTest::newRow("inserted text not rescanned") << QByteArray("A\r\nAA") << u"AA"_s << 1 << u"AAAA"_s;
    QTest::newRow("empty text") << QByteArray("A\r\n.-") << QString() << 1 << QString();
    QTest::newRow("lines translate alike") << QByteArray("A\r\n.-") << u"A\nBA\n\nA"_s << 1 << u".-\nB.-\n\n.-"_s;
}

void TestTranslate::translation()
{
    QFETCH(QByteArray, dic);
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    TempFolder dir;
    mdlLexbind lex;
    QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("t.dic"), dic)).isSet());
    QCOMPARE(lex.ApplyDic(text, mode), expected);
    // The same call again (served from the remembered lines) gives the same.
    QCOMPARE(lex.ApplyDic(text, mode), expected);
}

// Any mode other than 1 or 2 throws TonvikError with number 10003 instead of returning text.
void TestTranslate::invalidModeThrows()
{
    mdlLexbind lex;
    for (int mode : {0, 3, -1}) {
        try {
            lex.ApplyDic(QStringLiteral("A"), mode);
            QFAIL("no error");
        } catch (const TonvikError& e) {
            QCOMPARE(e.record().number, 10003);
            QCOMPARE(e.record().source, QStringLiteral("Lexbind"));
            QCOMPARE(e.record().description, QStringLiteral("Invalid translation mode"));
        }
    }
}

// After ClearDic, translation in both directions returns the text unchanged, and a later failed
// load does not restore the cleared pairs.
void TestTranslate::clearedTablesChangeNothing()
{
    TempFolder dir;
    mdlLexbind lex;
    QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("t.dic"), "A\r\n.-")).isSet());
    lex.ClearDic();
    QCOMPARE(lex.ApplyDic(QStringLiteral("A\nA"), 1), QStringLiteral("A\nA"));
    QCOMPARE(lex.LoadDic(dir.path(QStringLiteral("nothing.dic"))).number, 10003);
    QCOMPARE(lex.ApplyDic(QStringLiteral("A"), 2), QStringLiteral("A"));
    // Even empty tables keep one empty entry in front, as the loaded tables do in
    // encodingsAndUpperCase.
    QCOMPARE(lex.DicLeft(), QStringList{QString()});
}

// The same Cyrillic pairs in Windows-1251, in UTF-8 and in UTF-8 with a byte-order mark must all
// load to the same tables.
void TestTranslate::encodingsAndUpperCase_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString cyr = QStringLiteral("ж\r\nzh\r\nщ\r\nshch");
    QTest::newRow("windows-1251") << TextCodec::encodeWindows1251(cyr);
    QTest::newRow("utf-8") << cyr.toUtf8();
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + cyr.toUtf8();
}

void TestTranslate::encodingsAndUpperCase()
{
    QFETCH(QByteArray, bytes);
    TempFolder dir;
    mdlLexbind lex;
    QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("t.dic"), bytes)).isSet());
    // Index 0 holds an empty entry; the loaded pairs follow it, upper-cased.
    QCOMPARE(lex.DicLeft(), (QStringList{QString(), u"Ж"_s, u"Щ"_s}));
    QCOMPARE(lex.DicRight(), (QStringList{QString(), u"ZH"_s, u"SHCH"_s}));
    QCOMPARE(lex.ApplyDic(u"ЖЩ"_s, 1), u"ZHSHCH"_s);
}

// Random bytes must either load as pairs or fail as invalid, and translating with whatever loaded
// must not crash; then a file with no permissions must give a PathFileAccess error.
void TestTranslate::badFiles()
{
    TempFolder dir;
    mdlLexbind lex;
    // Binary bytes, NULs included: a valid even number of lines or 10002, never a crash.
    QByteArray binary;
    QRandomGenerator rng = seededGenerator("badFiles");
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>(rng.bounded(256)));
    const ErrorRecord e = lex.LoadDic(dir.write(QStringLiteral("bin.dic"), binary));
    QVERIFY(e.number == 0 || e.number == 10002);
    lex.ApplyDic(QString::fromLatin1(binary.left(200)), 1);

    const QString locked = dir.write(QStringLiteral("locked.dic"), "A\r\n.-");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // When the process can still open a file with all permissions removed, the unreadable case
    // cannot be produced, so the rest is skipped.
    if (QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("running with rights that read any file");
    const ErrorRecord unreadable = lex.LoadDic(locked);
    QCOMPARE(unreadable.number, static_cast<int>(ErrorNumbers::PathFileAccess));
    QVERIFY(unreadable.description.contains(QStringLiteral("cannot be read")));
}

// 50000 pairs must load and still translate the last entry.
void TestTranslate::hugeDictionary()
{
    TempFolder dir;
    QByteArray bytes;
    for (int i = 0; i < 50000; ++i)
        bytes += "W" + QByteArray::number(i) + "\r\nX" + QByteArray::number(i) + "\r\n";
    mdlLexbind lex;
    QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("huge.dic"), bytes)).isSet());
    QCOMPARE(lex.DicPairCount(), 50000);
    QCOMPARE(lex.ApplyDic(QStringLiteral("W49999"), 1), QStringLiteral("X49999"));
}

// Random dictionaries and texts over a small alphabet: translating line by line with the
// remembered lines must equal the plain whole-text replacement, also after edits.
void TestTranslate::lineMemoryMatchesWholeText()
{
    QRandomGenerator generator = seededGenerator("lineMemoryMatchesWholeText");
    QRandomGenerator* rng = &generator;
    // The sixth character is the line feed; entries draw only from the first five, so no
    // dictionary entry contains a line feed.
    const QString alphabet = QStringLiteral("AB. -\n");
    auto randomText = [&](int maxLen, bool withLf) {
        QString s;
        const int n = static_cast<int>(rng->bounded(maxLen + 1));
        for (int i = 0; i < n; ++i)
            s.append(alphabet[static_cast<int>(rng->bounded(withLf ? 6 : 5))]);
        return s;
    };
    TempFolder dir;
    for (int round = 0; round < 200; ++round) {
        QByteArray dic;
        const int pairs = 1 + static_cast<int>(rng->bounded(6));
        for (int p = 0; p < pairs; ++p)
            dic += randomText(3, false).toLatin1() + "\r\n" + randomText(4, false).toLatin1() + "\r\n";
        mdlLexbind lex;
        QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("r.dic"), dic)).isSet());
        QString text = randomText(60, true);
        for (int edit = 0; edit < 5; ++edit) {
            for (int mode : {1, 2})
                QCOMPARE(lex.ApplyDic(text, mode),
                         mdlLexbind::applyPairs(text, mode == 1 ? lex.DicLeft() : lex.DicRight(),
                                                mode == 1 ? lex.DicRight() : lex.DicLeft()));
            // Inserting up to three characters at a random place, line feeds included, gives the
            // next round an edited text, which exercises the remembered lines.
            text.insert(static_cast<int>(rng->bounded(text.size() + 1)), randomText(3, true));
        }
    }
}

// A text large enough to be shared between cores, with characters whose low bytes
// coincide (A is U+0041, Ł is U+0141), against the plain sequence of replacements.
void TestTranslate::largeTextMatchesWholeText()
{
    QRandomGenerator rng(7);
    const QString alphabet = u"AŁB. -"_s;
    auto randomText = [&](int len) {
        QString t;
        for (int i = 0; i < len; ++i)
            t.append(alphabet[static_cast<int>(rng.bounded(alphabet.size()))]);
        return t;
    };
    TempFolder dir;
    QByteArray dic;
    // Left entries have one to three characters; right entries can be empty (p % 4 == 0), so the
    // forward direction also deletes text.
    for (int p = 0; p < 12; ++p)
        dic += randomText(1 + p % 3).toUtf8() + "\r\n" + randomText(p % 4).toUtf8() + "\r\n";
    mdlLexbind lex;
    // The byte-order mark makes the loader read the entries as UTF-8, so Ł is not read as two
    // single-byte characters.
    QVERIFY(!lex.LoadDic(dir.write(u"big.dic"_s, "\xEF\xBB\xBF" + dic)).isSet());
    QStringList lines;
    for (int i = 0; i < 4000; ++i)
        lines.append(randomText(static_cast<int>(rng.bounded(60))));
    const QString text = lines.join(u'\n');
    for (int mode : {1, 2}) {
        const QString expected = mdlLexbind::applyPairs(text, mode == 1 ? lex.DicLeft() : lex.DicRight(),
                                                        mode == 1 ? lex.DicRight() : lex.DicLeft());
        QCOMPARE(lex.ApplyDic(text, mode), expected);
        // Dropping the memory makes the second direction start from nothing instead of reusing the
        // first result.
        lex.DropCache();
    }
}

void TestTranslate::entryWithLineFeedStillExact()
{
    TempFolder dir;
    mdlLexbind lex;
    // "A<LF>B" is one entry: it must be found across the line feed.
    QVERIFY(!lex.LoadDic(dir.write(QStringLiteral("lf.dic"), "A\nB\r\nX")).isSet());
    QCOMPARE(lex.ApplyDic(QStringLiteral("A\nB\nA"), 1), QStringLiteral("X\nA"));
}

// Rows give the expected length of the common start (prefix) and the common end (suffix) between
// two texts. The prefix is measured first, and the suffix counts only what remains after it.
void TestTranslate::differingSpan_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<int>("suffix");
    QTest::newRow("same") << u"ABC"_s << u"ABC"_s << 3 << 0;
    QTest::newRow("both empty") << QString() << QString() << 0 << 0;
    QTest::newRow("insert in the middle") << u"ABCD"_s << u"ABXCD"_s << 2 << 2;
    QTest::newRow("insert at the start") << u"AB"_s << u"XAB"_s << 0 << 2;
    QTest::newRow("append") << u"AB"_s << u"ABX"_s << 2 << 0;
    QTest::newRow("delete") << u"ABCD"_s << u"AD"_s << 1 << 1;
    // A repeated character may count to the start or the end, never to both.
    QTest::newRow("repeat") << u"AAA"_s << u"AAAA"_s << 3 << 0;
    QTest::newRow("replace") << u"A.-B"_s << u"A-.B"_s << 1 << 1;
    // U+1F600 against U+1F601: same high surrogate, the low one differs.
    QTest::newRow("pair differs at its end") << u"A\U0001F600"_s << u"A\U0001F601"_s << 1 << 0;
    // U+1F600 against U+10600: same low surrogate, the high one differs.
    QTest::newRow("pair differs at its start") << u"\U0001F600B"_s << u"\U00010600B"_s << 0 << 1;
    // Long enough for the block comparison, with the change near a block boundary.
    const QString longText = QString(2000, u'A') + u"\n"_s + QString(2000, u'B');
    QString changed = longText;
    changed[1030] = u'X';
    // The text has 4001 characters and the change is at index 1030, so the prefix is 1030 and the
    // suffix 4001 - 1031 = 2970.
    QTest::newRow("long") << longText << changed << 1030 << 2970;
}

void TestTranslate::differingSpan()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, prefix);
    QFETCH(int, suffix);
    // Besides the exact numbers, the check below confirms that the reported prefix and suffix
    // really match in both texts.
    const TextSpan::Change c = TextSpan::difference(before, after);
    QCOMPARE(c.prefix, prefix);
    QCOMPARE(c.suffix, suffix);
    // The two versions really agree outside the span.
    QCOMPARE(before.left(prefix), after.left(prefix));
    QCOMPARE(before.right(suffix), after.right(suffix));
}

// The engine remembers the last text and its result; whatever the next text (an edit at a
// line's start or end, a line feed added or removed, a paste, a cut, another direction or
// dictionary in between), the result must be the whole-text replacement's.
void TestTranslate::editsTranslateAsWholeText()
{
    // The seed changes from run to run and is logged, so a failing sequence can be replayed with
    // the same seed.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator rng(seed);
    const QString alphabet = u"AB. -\n"_s;
    auto randomText = [&](int maxLen) {
        QString s;
        const int n = static_cast<int>(rng.bounded(maxLen + 1));
        for (int i = 0; i < n; ++i)
            s.append(alphabet[static_cast<int>(rng.bounded(alphabet.size()))]);
        return s;
    };
    // Entries drop line feeds from the random text, so only the text being translated contains
    // them.
    auto randomEntry = [&](int maxLen) { return randomText(maxLen).remove(u'\n').toLatin1(); };
    TempFolder dir;
    for (int round = 0; round < 100; ++round) {
        QByteArray dic;
        const int pairs = 1 + static_cast<int>(rng.bounded(6));
        for (int p = 0; p < pairs; ++p)
            dic += randomEntry(3) + "\r\n" + randomEntry(4) + "\r\n";
        mdlLexbind lex;
        mdlLexbind other; // a second table set, so that remembered results alternate
        QVERIFY(!lex.LoadDic(dir.write(u"r.dic"_s, dic)).isSet());
        QVERIFY(!other.LoadDic(dir.write(u"o.dic"_s, "A\r\nB\r\n")).isSet());
        QString text = randomText(300);
        for (int edit = 0; edit < 30; ++edit) {
            const int mode = 1 + static_cast<int>(rng.bounded(2));
            const QString expected = mdlLexbind::applyPairs(text, mode == 1 ? lex.DicLeft() : lex.DicRight(),
                                                            mode == 1 ? lex.DicRight() : lex.DicLeft());
            QCOMPARE(lex.ApplyDic(text, mode), expected);
            // About one edit in four also translates on the second engine, so the two engines'
            // calls interleave.
            if (rng.bounded(4) == 0)
                other.ApplyDic(text, mode);
            const int at = static_cast<int>(rng.bounded(text.size() + 1));
            // The number of removed characters is at most 40 and never goes past the end of the
            // text; the replacement is usually up to 3 characters and sometimes up to 40.
            const int removed = static_cast<int>(rng.bounded(std::min<qsizetype>(text.size() - at, 40) + 1));
            text.replace(at, removed, randomText(rng.bounded(3) == 0 ? 40 : 3));
        }
    }
}

// A memory taken from another engine serves only the same tables in the same direction.
void TestTranslate::takenCacheKeepsOwnTables()
{
    TempFolder dir;
    const QString text = u"AB\nBA\nAB"_s;
    mdlLexbind worker;
    QVERIFY(!worker.LoadDic(dir.write(u"w.dic"_s, "A\r\n.-\r\nB\r\n-...\r\n")).isSet());
    QCOMPARE(worker.ApplyDic(text, 1), u".--...\n-....-\n.--..."_s);
    // The worker's memory now holds results for both directions: the three-line text forward and
    // ".-" backward.
    QCOMPARE(worker.ApplyDic(u".-"_s, 2), u"A"_s);

    mdlLexbind same;
    QVERIFY(!same.LoadDic(dir.path(u"w.dic"_s)).isSet());
    mdlLexbind other;
    QVERIFY(!other.LoadDic(dir.write(u"o.dic"_s, "A\r\nX\r\n")).isSet());
    // The copy made before the moves below gives the engine with different tables its own memory
    // to take.
    mdlLexbind donor = worker;
    same.TakeCache(worker);
    other.TakeCache(donor);
    QCOMPARE(same.ApplyDic(text, 1), u".--...\n-....-\n.--..."_s);
    QCOMPARE(same.ApplyDic(text + u"\nA"_s, 1), u".--...\n-....-\n.--...\n.-"_s);
    // Backward, the text contains no Morse entry, so it must come back unchanged, not as anything
    // remembered from the forward call.
    QCOMPARE(same.ApplyDic(text, 2), text);
    // The other engine's own pair A->X must apply, even though it took a memory built with tables
    // that map A to ".-".
    QCOMPARE(other.ApplyDic(text, 1), u"XB\nBX\nXB"_s);
}

// A dictionary whose pairs feed each other: each "A" -> "AA" doubles the text, so 40 pairs
// would ask one "A" for 2^40 characters. The translation stops at the bound with its own
// error, the engine keeps what it remembered, and the next text translates as before.
void TestTranslate::runawayGrowthStops_data()
{
    QTest::addColumn<QByteArray>("dictionary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");

    const QByteArray doubling = QByteArray("A\r\nAA\r\n").repeated(40);
    QTest::newRow("one letter, forward") << doubling << u"A"_s << 1;
    QTest::newRow("one letter in a line of others") << doubling << u"XYZ A\nB"_s << 1;
    // Several lines, each under the bound, together over it.
    QTest::newRow("many lines") << QByteArray("A\r\nAA\r\n").repeated(19) << u"A\n"_s.repeated(200) << 1;
    QTest::newRow("backward") << QByteArray("BB\r\nB\r\n").repeated(40) << u"B"_s << 2;
    // Halves of a long text translate on two threads, each under the bound.
    QTest::newRow("two halves") << QByteArray("A\r\nAA\r\n").repeated(8) << u"A\n"_s.repeated(40000) << 1;
    // One-character pairs that the engine runs in one pass over the text.
    QTest::newRow("one pass of single characters")
        << QByteArray("A\r\n" + QByteArray(200, 'X') + "\r\nB\r\nY\r\n") << u"A"_s.repeated(100000) << 1;
    QTest::newRow("entries with line feeds") << QByteArray("A\r\nAA\r\n").repeated(40) + "X\nY\r\nZ\r\n" << u"A"_s << 1;
}

void TestTranslate::runawayGrowthStops()
{
    QFETCH(QByteArray, dictionary);
    QFETCH(QString, text);
    QFETCH(int, mode);

    TempFolder dir;
    mdlLexbind lex;
    // A smaller allowance than the program's keeps the test quick; the rule is the same.
    lex.setGrowthAllowance(4 * 1024 * 1024);
    // The limit is 64 characters per input character plus the allowance: 10 * 64 + 4 MiB.
    QCOMPARE(lex.resultLimit(10), 640 + 4 * 1024 * 1024);
    QVERIFY(!lex.LoadDic(dir.write(u"grow.dic"_s, dictionary)).isSet());
    // The result for "X" from before the failure is kept to show that the failure changes nothing.
    const QString before = lex.ApplyDic(u"X"_s, mode);
    QElapsedTimer clock;
    clock.start();
    try {
        lex.ApplyDic(text, mode);
        QFAIL("a translation past the bound must not return");
    } catch (const TonvikError& e) {
        QCOMPARE(e.record().number, mdlLexbind::ErrTooLarge);
        QCOMPARE(e.record().number, 10004);
        QCOMPARE(e.record().source, u"Lexbind"_s);
    }
    // The error must come soon, without first building the oversized result.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(u"took %1 ms"_s.arg(clock.elapsed())));
    // After the error, both a remembered text and a new one translate as they did before.
    QCOMPARE(lex.ApplyDic(u"X"_s, mode), before);
    QCOMPARE(lex.ApplyDic(u"Q"_s, mode), u"Q"_s);
}

void TestTranslate::growthWithinTheBoundStillTranslates()
{
    // 24 doublings: 2^24 characters, far past any real dictionary but within the bound of
    // the program's allowance.
    TempFolder dir;
    mdlLexbind lex;
    // With the default allowance the limit for one character is 64 + 64 MiB, well above the 2^24
    // characters produced below.
    QCOMPARE(lex.resultLimit(1), 64 + 64 * 1024 * 1024);
    QVERIFY(!lex.LoadDic(dir.write(u"grow.dic"_s, QByteArray("A\r\nAA\r\n").repeated(24))).isSet());
    QCOMPARE(lex.ApplyDic(u"A"_s, 1).size(), 1 << 24);
}

QTEST_GUILESS_MAIN(TestTranslate)
#include "tst_translate.moc"
