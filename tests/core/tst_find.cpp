/*
 * Drives FindReplace and FoundListModel through Qt Test data-driven cases: each *_data slot fills
 * a table of rows, and the slot of the same name fetches one row at a time and checks the result
 * of find, replace, listMatches, replacePlain, findFirst or difference. An Outcome carries a kind
 * (Message, Select, List, Replace or Failure), and find() compares only the fields that belong to
 * the row's kind. The regular-expression tests each create one RegExp object, set its global flag,
 * time limit or cancel check before the call, and inspect it afterwards. The random test draws its
 * texts from seededGenerator.
 */
#include "doc/FindReplace.h"
#include "platform/RegExp.h"

#include <QElapsedTimer>
#include <QtTest>

#include "common/TestSeed.h"

using namespace Qt::StringLiterals;
using Kind = FindReplace::Outcome::Kind;

// Registers Kind with QMetaType so that QTest::addColumn<Kind> and QFETCH can carry it in data
// rows.
Q_DECLARE_METATYPE(Kind)

namespace
{

// Captions handed to setListing in every listing test: the header line, the prefix before a match
// position, the text between the position and the matched text, and the line shown when there is
// no match. The expected texts in listing_data are built from these four strings.
const FoundListModel::Texts kTexts{u"Matches:"_s, u"At "_s, u", text: "_s, u"Nothing was found."_s};

// Collects each row's EditRole text, which keeps line breaks inside a match as typed, so that
// listing() can rebuild the full text from the rows.
QStringList rows(const FoundListModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r), Qt::EditRole).toString();
    return out;
}

} // namespace

// Test object run by QTEST_GUILESS_MAIN. Each private slot is a test function, and each *_data
// slot supplies the rows for the slot of the same name.
class TestFind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
    void foldedSearchAgreesWithAFoldedCopy();
    void listing_data();
    void listing();
    void listingOverALongPane_data();
    void listingOverALongPane();
    void badPatterns_data();
    void badPatterns();
    void replace_data();
    void replace();
    void runawayPatternEndsWithAMessage_data();
    void runawayPatternEndsWithAMessage();
    void oneSearchHasOneBudget_data();
    void oneSearchHasOneBudget();
    void cancelledSearchStopsAtOnce();
    void listingShowsOneRowPerMatch();
    void difference_data();
    void difference();
};

// Columns: the pane text, the search text, whether Ё and Е are folded, whether the search text is
// a regular expression, the expected kind, and the fields that kind fills. Fields that a kind
// leaves unset are given as empty or zero and are never compared.
void TestFind::find_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("foldE");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("pattern");

    // A null QString, used both as an empty search field and as filler for the columns that the
    // row's kind does not check.
    const QString none;
    // A null pane and a null search text give NoneToFind, in contrast to the "empty pane" row
    // below, where a non-empty search text gives NothingFound.
    QTest::newRow("empty field") << u"АБВ"_s << none << false << false << Kind::Message << u"NoneToFind"_s
                                 << qsizetype(0) << qsizetype(0) << none;
    QTest::newRow("empty field, regular expressions") << u"АБВ"_s << none << false << true << Kind::Message
                                                      << u"NoneToFind"_s << qsizetype(0) << qsizetype(0) << none;
    // In "НА ВЕРХУ ЕЖ" the word ЕЖ starts at index 9, after two letters, a space, five letters and
    // a space. So a folded ЁЖ selects start 9, length 2.
    QTest::newRow("Ё finds Е when folded")
        << u"НА ВЕРХУ ЕЖ"_s << u"ЁЖ"_s << true << false << Kind::Select << none << qsizetype(9) << qsizetype(2) << none;
    // In "ВСЁ ЕЩЁ" the indices run В0 С1 Ё2, space 3, Е4 Щ5 Ё6. The folded ЕЩЕ therefore selects
    // start 4, length 3, and in the unfolded row below ЩЁ selects start 5, length 2.
    QTest::newRow("Е finds Ё when folded")
        << u"ВСЁ ЕЩЁ"_s << u"ЕЩЕ"_s << true << false << Kind::Select << none << qsizetype(4) << qsizetype(3) << none;
    QTest::newRow("Ё does not find Е unfolded") << u"НА ВЕРХУ ЕЖ"_s << u"ЁЖ"_s << false << false << Kind::Message
                                                << u"NothingFound"_s << qsizetype(0) << qsizetype(0) << none;
    QTest::newRow("Е does not find Ё unfolded") << u"ВСЁ ЕЩЁ"_s << u"ЕЩЕ"_s << false << false << Kind::Message
                                                << u"NothingFound"_s << qsizetype(0) << qsizetype(0) << none;
    QTest::newRow("Ё finds Ё unfolded") << u"ВСЁ ЕЩЁ"_s << u"ЩЁ"_s << false << false << Kind::Select << none
                                        << qsizetype(5) << qsizetype(2) << none;
    // The row name counts from 1: X stands at indices 2 and 9, and the first one is selected.
    QTest::newRow("letter at 3 and 10: the one at 3")
        << u"ABXDEFGHIXK"_s << u"X"_s << false << false << Kind::Select << none << qsizetype(2) << qsizetype(1) << none;
    // A lower-case x still selects the upper-case X at 2, so a plain search here does not depend
    // on letter case.
    QTest::newRow("search text upper-cased")
        << u"ABXDEFGHIXK"_s << u"x"_s << false << false << Kind::Select << none << qsizetype(2) << qsizetype(1) << none;
    // Without regular expressions the dot is literal, so "X.B" matches neither "A.B" nor "AXB".
    QTest::newRow("compared exactly, no pattern") << u"A.B AXB"_s << u"X.B"_s << false << false << Kind::Message
                                                  << u"NothingFound"_s << qsizetype(0) << qsizetype(0) << none;
    // A \n in the search text matches a line feed, U+2029 and U+2028 in the pane alike. The
    // separator counts as one unit of the length, so "B\nC" has length 3.
    QTest::newRow("across a line end") << u"AB\nCD"_s << u"B\nC"_s << false << false << Kind::Select << none
                                       << qsizetype(1) << qsizetype(3) << none;
    QTest::newRow("across a pane's paragraph end") << u"AB\u2029CD"_s << u"B\nC"_s << false << false << Kind::Select
                                                   << none << qsizetype(1) << qsizetype(3) << none;
    QTest::newRow("across a pane's line end, folded") << u"ЁB\u2028CD"_s << u"ЕB\nC"_s << true << false << Kind::Select
                                                      << none << qsizetype(0) << qsizetype(4) << none;
    QTest::newRow("empty pane") << QString() << u"A"_s << false << false << Kind::Message << u"NothingFound"_s
                                << qsizetype(0) << qsizetype(0) << none;
    // With regular expressions on, find does not select anything. It returns List with the pattern
    // after the letter token is expanded: \Л\Б becomes the letter class, and the trailing + is
    // kept.
    QTest::newRow("letter token, as typed") << u"AБ"_s << u"\\Л\\Б+"_s << false << true << Kind::List << none
                                            << qsizetype(0) << qsizetype(0) << u"[a-zA-Zа-яА-ЯёЁ]+"_s;
    // Every case pairing of the token expands to the same class, and the alternation bars stay in
    // place.
    QTest::newRow("letter token, any case")
        << u"AБ"_s << u"\\л\\Б|\\Л\\б|\\л\\б"_s << false << true << Kind::List << none << qsizetype(0) << qsizetype(0)
        << u"[a-zA-Zа-яА-ЯёЁ]|[a-zA-Zа-яА-ЯёЁ]|[a-zA-Zа-яА-ЯёЁ]"_s;
    // Folding is not applied to a pattern. A lone \Л without \Б is not expanded either, so the
    // pattern comes back as typed.
    QTest::newRow("pattern otherwise as typed, folding ticked")
        << u"AБ"_s << u"Ё\\Л"_s << true << true << Kind::List << none << qsizetype(0) << qsizetype(0) << u"Ё\\Л"_s;
}

// Fetches one row and runs find twice with the same inputs. Start, length, message and pattern are
// compared only when the row's kind fills them.
void TestFind::find()
{
    QFETCH(QString, pane);
    QFETCH(QString, what);
    QFETCH(bool, foldE);
    QFETCH(bool, regExp);
    QFETCH(Kind, kind);

    // Every Find starts at the beginning: a second one gives the same answer.
    for (int click = 0; click < 2; ++click) {
        // The initializer order is search text, replacement text, fold flag, regular-expression
        // flag. replace() is called with the same order below.
        const FindReplace::Outcome o = FindReplace::find({what, u"R"_s, foldE, regExp}, pane);
        QCOMPARE(o.kind, kind);
        if (kind == Kind::Message)
            QTEST(o.message, "message");
        if (kind == Kind::Select) {
            QTEST(o.start, "start");
            QTEST(o.length, "length");
        }
        if (kind == Kind::List)
            QTEST(o.pattern, "pattern");
    }
}

// A random check of findFirst and replacePlain against QString::indexOf. The reference runs on
// copies that were passed through foldE when folding is on, and on which U+2029 was turned into
// \n. There are 20000 rounds, with texts of up to 40 and search strings of up to 5 characters
// drawn from the alphabet below.
void TestFind::foldedSearchAgreesWithAFoldedCopy()
{
    // Short texts over a few letters that fold, or not, and line ends of every kind.
    const QString alphabet = u"ЕЁеёЖA\n\u2029"_s;
    // Takes its argument by value, so that replace works on a copy. Only U+2029 needs mapping,
    // because it is the only separator other than \n in the alphabet.
    auto lineFeeds = [](QString t) { return t.replace(QChar::ParagraphSeparator, u'\n'); };
    QRandomGenerator rng = seededGenerator("foldedSearch");
    auto random = [&](int maxLength) {
        QString t;
        // The length is drawn from 0 to maxLength inclusive, so empty texts and empty search
        // strings both occur.
        const int n = static_cast<int>(rng.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i)
            t += alphabet[rng.bounded(alphabet.size())];
        return t;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString text = random(40);
        const QString what = random(5);
        const bool fold = rng.bounded(2) == 1;
        const QString haystack = lineFeeds(fold ? FindReplace::foldE(text) : text);
        const QString needle = lineFeeds(fold ? FindReplace::foldE(what) : what);
        // An empty search string must give -1, although QString::indexOf with an empty needle
        // returns 0.
        const qsizetype expected = what.isEmpty() ? -1 : haystack.indexOf(needle);
        QCOMPARE(FindReplace::findFirst(text, what, fold), expected);

        // Replacing: the same occurrences, the rest of the text as it was.
        if (what.contains(u'\n') || what.contains(QChar::ParagraphSeparator))
            continue;
        // The expected text takes its occurrence indices from the folded haystack but copies the
        // gaps from the unfolded text. This relies on foldE and the line-feed mapping keeping
        // every index in place.
        QString replaced;
        qsizetype count = 0;
        qsizetype last = 0;
        // The !what.isEmpty() guard ends the loop at once for an empty needle, which indexOf would
        // otherwise find at every position. Searching on from last, just past the previous
        // occurrence, keeps occurrences from overlapping.
        for (qsizetype at = haystack.indexOf(needle); !what.isEmpty() && at >= 0; at = haystack.indexOf(needle, last)) {
            replaced += text.mid(last, at - last) + u"<>"_s;
            last = at + needle.size();
            ++count;
        }
        replaced += text.mid(last);
        // Compared both as a count and as the whole resulting text, so a replacement that changes
        // the unmatched text also fails.
        const FindReplace::PlainReplacement r = FindReplace::replacePlain(text, what, u"<>"_s, fold);
        QCOMPARE(r.count, count);
        QCOMPARE(r.text, replaced);
    }
}

// Each row gives a pane, a pattern, the full text the model must build from kTexts, and the
// caption for the match count.
void TestFind::listing_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");

    // The expanded token without + matches one letter at a time. In "A1Б ё-z\nЁ" the letters sit
    // at 0, 2, 4, 6 and 8, while the digit, the space, the hyphen and the line feed are skipped.
    QTest::newRow("every letter, Latin or Cyrillic")
        << u"A1Б ё-z\nЁ"_s << FindReplace::expandLetterToken(u"\\Л\\Б"_s)
        << u"Matches:\r\nAt 0, text: A.\r\nAt 2, text: Б.\r\nAt 4, text: ё.\r\nAt 6, text: z.\r\n"
           "At 8, text: Ё.\r\n"_s
        << u"Results: 5"_s;
    QTest::newRow("three matches") << u"ТРИ ТРИ ТРИ"_s << u"Т\\S+"_s
                                   << u"Matches:\r\nAt 0, text: ТРИ.\r\nAt 4, text: ТРИ.\r\nAt 8, text: ТРИ.\r\n"_s
                                   << u"Results: 3"_s;
    // With no match, the text is only the kTexts line for that case, with no header and no
    // trailing CRLF.
    QTest::newRow("no match") << u"ABC"_s << u"X"_s << u"Nothing was found."_s << u"Results: 0"_s;
    QTest::newRow("empty pane") << QString() << u"A"_s << u"Nothing was found."_s << u"Results: 0"_s;
    // X* matches empty text at 0, at 1 and at the end, 2, so a two-character pane gives three
    // empty matches. The listing must step past each empty match to get there.
    QTest::newRow("empty matches") << u"AB"_s << u"X*"_s
                                   << u"Matches:\r\nAt 0, text: .\r\nAt 1, text: .\r\nAt 2, text: .\r\n"_s
                                   << u"Results: 3"_s;
    // [^X] takes the line feed, and the listed text keeps the \n inside the match.
    QTest::newRow("match across a line") << u"A\nB"_s << u"A[^X]B"_s << u"Matches:\r\nAt 0, text: A\nB.\r\n"_s
                                         << u"Results: 1"_s;
    // \D also matches the space, so the row for position 2 shows two spaces after "text:".
    QTest::newRow("upper-case class escape")
        << u"A1 B2"_s << u"\\D"_s << u"Matches:\r\nAt 0, text: A.\r\nAt 2, text:  .\r\nAt 3, text: B.\r\n"_s
        << u"Results: 3"_s;
}

// Builds the model from listMatches and checks its text and caption. It then checks that the rows
// joined by CRLF give the same text, and that listMatches left the RegExp in global mode.
void TestFind::listing()
{
    QFETCH(QString, pane);
    QFETCH(QString, pattern);
    QFETCH(QString, text);

    RegExp re;
    re.setGlobal(false); // the listing turns it on itself
    FoundListModel model;
    model.setListing(kTexts, FindReplace::listMatches(re, pattern, pane));
    QCOMPARE(model.text(), text);
    // caption puts the count in place of $: "Results: $" with 5 matches gives "Results: 5".
    QTEST(FoundListModel::caption(u"Results: $"_s, model.matchCount()), "caption");
    // One row per line of the text.
    const QStringList lines = rows(model);
    // The text ends with a CRLF after the last match row, but the no-match text has none. So the
    // trailing CRLF is added back only when there are matches.
    QCOMPARE(lines.join(u"\r\n"_s) + (model.matchCount() ? u"\r\n"_s : QString()), text);
    QVERIFY(re.global());
}

// Match positions lie around 1024 and 2048 and at the last index of a 5000-character pane. The
// expected column lists each match's firstIndex in order.
void TestFind::listingOverALongPane_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<qsizetype>>("positions");

    using P = QList<qsizetype>;
    const QString dots(5000, u'.');
    // Overwrites the dots at each given index, so the length stays 5000.
    auto at = [&](const QList<qsizetype>& where, const QString& what) {
        QString t = dots;
        for (const qsizetype p : where)
            t.replace(p, what.size(), what);
        return t;
    };
    const P around{1023, 1024, 1025, 1026, 2048, 2049, 2050, 2051, 4999};
    QTest::newRow("one letter anywhere") << at(around, u"Z"_s) << u"Z"_s << around;
    // Z+ reports each ZZZZ once, at its first index, including the one at 1019 that runs to 1022.
    QTest::newRow("a word anywhere") << at({1019, 1024, 2047, 4990}, u"ZZZZ"_s) << u"Z+"_s << P{1019, 1024, 2047, 4990};
    // ^ and $ anchor only to the whole pane, so the Z's at 1025 and 3000, or at 1025 alone, are
    // not reported.
    QTest::newRow("text start only at 0") << at({0, 1025, 3000}, u"Z"_s) << u"^Z"_s << P{0};
    QTest::newRow("text end only at the end") << at({1025, 4999}, u"Z"_s) << u"Z$"_s << P{4999};
    // After 1025 X's comes "B B". The B at 1025 follows an X, so there is no word boundary before
    // it; only the B at 1027 has one.
    QTest::newRow("word boundary sees the text before") << QString(1025, u'X') + u"B B"_s << u"\\bB"_s << P{1027};
    QTest::newRow("no word boundary inside a word") << QString(1025, u'X') + u"B B"_s << u"\\BB"_s << P{1025};
    // Characters outside the Basic Multilingual Plane take two units each.
    QTest::newRow("after astral characters")
        << u"\U0001D400"_s.repeated(1500) + u"Z"_s + dots + u"Z"_s << u"Z"_s << P{3000, 8001};
    // Positions count UTF-16 units. In the row above, 1500 astral characters fill 3000 units, so
    // the Z's are at 3000 and 3000 + 1 + 5000 = 8001. Here each ".\U0001D400" pair takes three
    // units, so the high surrogate of pair i starts at 3i + 1. The pattern names the character by
    // its two surrogates.
    QTest::newRow("astral matches across windows") << u".\U0001D400"_s.repeated(1100) << u"\\uD835\\uDC00"_s << [] {
        P p;
        for (qsizetype i = 0; i < 1100; ++i)
            p << 3 * i + 1;
        return p;
    }();
    // 5000 dots and no Z give an empty list.
    QTest::newRow("nothing in a long pane") << dots << u"Z"_s << P{};
}

// Only each match's firstIndex is compared, in the order listMatches returns them.
void TestFind::listingOverALongPane()
{
    QFETCH(QString, pane);
    QFETCH(QString, pattern);
    QFETCH(QList<qsizetype>, positions);

    RegExp re;
    QList<qsizetype> found;
    for (const RegExpMatch& m : FindReplace::listMatches(re, pattern, pane))
        found << m.firstIndex;
    QCOMPARE(found, positions);
}

// Pairs each malformed pattern with the RegExp error number it must raise.
void TestFind::badPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("number");

    QTest::newRow("unbalanced bracket") << u"[AB"_s << RegExp::ErrBracket;
    QTest::newRow("unbalanced parenthesis") << u"(AB"_s << RegExp::ErrParen;
    QTest::newRow("closing parenthesis alone") << u"AB)"_s << RegExp::ErrSyntax;
    QTest::newRow("nothing to repeat") << u"*A"_s << RegExp::ErrQuantifier;
    // A range whose first letter comes after its last.
    QTest::newRow("range out of order") << u"[Я-А]"_s << RegExp::ErrRange;
}

// listMatches reports a bad pattern by throwing, and failure() turns the thrown record into the
// InvalRE message. replace() is called without a try block, so it must return that same message
// itself, using the same RegExp object after the failed compile.
void TestFind::badPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(int, number);

    RegExp re;
    try {
        FindReplace::listMatches(re, pattern, u"AB"_s);
        QFAIL("a bad pattern must not list");
    } catch (const TonvikError& e) {
        QCOMPARE(e.record().number, number);
        const FindReplace::Outcome o = FindReplace::failure(e.record());
        QCOMPARE(o.kind, Kind::Message);
        QCOMPARE(o.message, u"InvalRE"_s);
    }
    // Replace reports the same.
    const FindReplace::Outcome o = FindReplace::replace(re, {pattern, u"X"_s, false, true}, u"AB"_s);
    QCOMPARE(o.kind, Kind::Message);
    QCOMPARE(o.message, u"InvalRE"_s);
}

// result holds the message key when the kind is Message, and the whole new text otherwise.
void TestFind::replace_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("foldE");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("result"); // the message's key or the new text

    // An empty search field or an empty replacement gives NoneToRepl, whether or not regular
    // expressions are on.
    QTest::newRow("empty search field") << u"AB"_s << QString() << u"X"_s << false << true << Kind::Message
                                        << u"NoneToRepl"_s;
    QTest::newRow("empty replacement") << u"AB"_s << u"A"_s << QString() << false << true << Kind::Message
                                       << u"NoneToRepl"_s;
    QTest::newRow("empty replacement, plain")
        << u"AB"_s << u"A"_s << QString() << false << false << Kind::Message << u"NoneToRepl"_s;
    // Each A is replaced once, and the A inside the replacement is not searched again. ABRACADABRA
    // has five A's, so 11 characters grow to 16.
    QTest::newRow("every A becomes AB once")
        << u"ABRACADABRA"_s << u"A"_s << u"AB"_s << false << true << Kind::Replace << u"ABBRABCABDABBRAB"_s;
    QTest::newRow("groups swapped") << u"AB AB"_s << u"(A)(B)"_s << u"$2$1"_s << false << true << Kind::Replace
                                    << u"BA BA"_s;
    // $& is the match, $$ is a dollar sign, $` is the text before and $' is the text after. For A
    // in XAY that gives [A$XY].
    QTest::newRow("whole match, dollar, before and after")
        << u"XAY"_s << u"A"_s << u"[$&$$$`$']"_s << false << true << Kind::Replace << u"X[A$XY]Y"_s;
    QTest::newRow("no match leaves the text")
        << u"ABC"_s << u"Z"_s << u"X"_s << false << true << Kind::Replace << u"ABC"_s;
    // Unlike find, replace does not expand the letter token. The escaped letters match ЛБ as
    // written, so AB stays.
    QTest::newRow("letter token not expanded")
        << u"ЛБ AB"_s << u"\\Л\\Б"_s << u"X"_s << false << true << Kind::Replace << u"X AB"_s;
    // The fold flag has no effect with regular expressions: ЕЖ does not match ЁЖ.
    QTest::newRow("no folding with regular expressions")
        << u"ЁЖ ЕЖ"_s << u"ЕЖ"_s << u"Ж"_s << true << true << Kind::Replace << u"ЁЖ Ж"_s;
    // \s takes each line feed, so both "A\n" become X.
    QTest::newRow("over several lines") << u"A\nA\nB"_s << u"A\\s"_s << u"X"_s << false << true << Kind::Replace
                                        << u"XXB"_s;
    QTest::newRow("plain: literal text") << u"Б.Б ББB"_s << u"Б.Б"_s << u"X"_s << false << false << Kind::Replace
                                         << u"X ББB"_s;
    // Without regular expressions the replacement text is inserted as typed, so $& stays.
    QTest::newRow("plain: replacement taken as typed")
        << u"ABA"_s << u"A"_s << u"$&"_s << false << false << Kind::Replace << u"$&B$&"_s;
    // AAAA yields BB: matching resumes after each replaced AA, so occurrences do not overlap.
    QTest::newRow("plain: no overlaps") << u"AAAA"_s << u"AA"_s << u"B"_s << false << false << Kind::Replace << u"BB"_s;
    QTest::newRow("plain: folded") << u"ЁЖ ЕЖ"_s << u"ЕЖ"_s << u"Ж"_s << true << false << Kind::Replace << u"Ж Ж"_s;
    // Folding affects only matching. The Ё in ЁЛКА is kept as it was, not replaced by its folded
    // form.
    QTest::newRow("plain: folded keeps the rest")
        << u"ЁЛКА ЁЖ"_s << u"ЁЖ"_s << u"X"_s << true << false << Kind::Replace << u"ЁЛКА X"_s;
    QTest::newRow("plain: unfolded") << u"ЁЖ ЕЖ"_s << u"ЕЖ"_s << u"Ж"_s << false << false << Kind::Replace << u"ЁЖ Ж"_s;
    QTest::newRow("plain: search text upper-cased")
        << u"AB"_s << u"b"_s << u"C"_s << false << false << Kind::Replace << u"AC"_s;
    // A plain replace with no occurrence gives NothingFound. The regular-expression row with no
    // match instead returns the text unchanged, with kind Replace.
    QTest::newRow("plain: nothing found")
        << u"AB"_s << u"Z"_s << u"C"_s << false << false << Kind::Message << u"NothingFound"_s;
}

// Runs replace on one row and compares result with the message or the new text, depending on the
// expected kind.
void TestFind::replace()
{
    QFETCH(QString, pane);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, foldE);
    QFETCH(bool, regExp);
    QFETCH(Kind, kind);
    QFETCH(QString, result);

    RegExp re;
    const FindReplace::Outcome o = FindReplace::replace(re, {what, with, foldE, regExp}, pane);
    QCOMPARE(o.kind, kind);
    QCOMPARE(kind == Kind::Message ? o.message : o.text, result);
}

void TestFind::runawayPatternEndsWithAMessage_data()
{
    QTest::addColumn<bool>("listing");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<int>("timeLimit"); // ms, 0 for none

    // One long run of a letter backtracks past the match limit at its first start; runs of
    // 20 stay under it at every start, but not many starts together. Runs of 12 stay under
    // it even so, and 1 MB of them would take a minute: the time limit ends them.
    const QString longRun(200'000, u'A');
    // 2000 runs of 20 A's, each followed by a space, 42,000 units in all.
    const QString shortRuns = (QString(20, u'A') + u' ').repeated(2000);
    // 80,000 runs of 13 units each, 1,040,000 units in all.
    const QString shorterRuns = (QString(12, u'A') + u' ').repeated(80'000);
    QTest::newRow("one long run, listing") << true << longRun << 0;
    QTest::newRow("one long run, replace") << false << longRun << 0;
    QTest::newRow("many short runs, listing") << true << shortRuns << 0;
    QTest::newRow("many short runs, replace") << false << shortRuns << 0;
    QTest::newRow("1 MB of shorter runs, listing") << true << shorterRuns << 400;
    QTest::newRow("1 MB of shorter runs, replace") << false << shorterRuns << 400;
}

// (A+)+[BC] never matches runs of A that are followed by a space or by nothing, and its nested
// repetition makes each failing start costly. A listing must throw, and failure() turns the record
// into an outcome; replace returns the outcome directly. Either way the call must end within 5 s
// with kind Failure and error number 28.
void TestFind::runawayPatternEndsWithAMessage()
{
    QFETCH(bool, listing);
    QFETCH(QString, pane);
    QFETCH(int, timeLimit);

    const QString pattern = u"(A+)+[BC]"_s;
    RegExp re;
    // A time limit of 0 ms is passed unchanged for the rows that use none.
    re.setTimeLimit(std::chrono::milliseconds(timeLimit));
    QElapsedTimer clock;
    clock.start();
    FindReplace::Outcome o;
    if (listing) {
        try {
            FindReplace::listMatches(re, pattern, pane);
            QFAIL("a runaway search must not pass for a result");
        } catch (const TonvikError& e) {
            o = FindReplace::failure(e.record());
        }
    } else {
        o = FindReplace::replace(re, {pattern, u"X"_s, false, true}, pane);
    }
    // The 5 s bound is far above the 400 ms limit. It fails only if neither limit stops the
    // search.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(u"took %1 ms"_s.arg(clock.elapsed())));
    QCOMPARE(o.kind, Kind::Failure);
    QCOMPARE(o.error.number, 28);
    QCOMPARE(FindReplace::InternalErrorTitle, u"Ошибка"_s);
    // The text joins a fixed heading, a CRLF, the record's message and its number in parentheses.
    QCOMPARE(FindReplace::internalErrorText(o.error),
             u"Internal error:\r\nOut of stack space: the regular expression is too complex for this text(28)"_s);
}

void TestFind::oneSearchHasOneBudget_data()
{
    QTest::addColumn<bool>("listing");
    QTest::addColumn<int>("run");
    // Runs of letters, each ended by a "c", over 4 KB: every start inside a run backtracks
    // just under the engine's match limit, and a listing or a replacement makes one call per
    // match. The find window's time limit holds for the whole operation.
    for (int run : {20}) {
        // addRow formats the row name with the run length.
        QTest::addRow("listing, runs of %d", run) << true << run;
        QTest::addRow("replace, runs of %d", run) << false << run;
    }
}

// With runs of 20 the pane is 4096 / 21 = 195 copies of 20 a's and a c, 4095 units in all. Each c
// matches the second alternative, so the operation calls the engine once per c, while every start
// inside a run tries (?:a+)+b and fails.
void TestFind::oneSearchHasOneBudget()
{
    QFETCH(bool, listing);
    QFETCH(int, run);
    const QString pane = (QString(run, u'a') + u'c').repeated(4096 / (run + 1));
    const QString pattern = u"(?:a+)+b|c"_s;
    RegExp re;
    // SearchTimeLimit covers the whole operation, so the elapsed bound below is that limit plus
    // one second.
    re.setTimeLimit(FindReplace::SearchTimeLimit);
    QElapsedTimer clock;
    clock.start();
    FindReplace::Outcome o;
    if (listing) {
        try {
            FindReplace::listMatches(re, pattern, pane);
            // listMatches fills no outcome, so the kind is set here to match the replace branch.
            o.kind = Kind::List;
        } catch (const TonvikError& e) {
            o = FindReplace::failure(e.record());
        }
    } else {
        o = FindReplace::replace(re, {pattern, u"X"_s, false, true}, pane);
    }
    const qint64 took = clock.elapsed();
    qInfo("runs of %d: %lld ms", run, took);
    QVERIFY2(took < FindReplace::SearchTimeLimit.count() + 1000, qPrintable(u"took %1 ms"_s.arg(took)));
    // Either it finished in time or it ended with the find window's error.
    if (o.kind == Kind::Failure)
        QCOMPARE(o.error.number, 28);
    else
        QCOMPARE(o.kind, listing ? Kind::List : Kind::Replace);
}

// The cancel check is a callable that the RegExp asks. Returning true on its third call makes
// listMatches throw ErrCancelled from RegExp::Source. Because asked ends at 3, the check was not
// called again after that.
void TestFind::cancelledSearchStopsAtOnce()
{
    // 1 MB that takes the engine a minute without a limit: the user's cancel ends it at the
    // next call of the engine.
    const QString pane = (QString(12, u'A') + u' ').repeated(80'000);
    RegExp re;
    int asked = 0;
    // Counts the calls; only the third returns true.
    re.setCancelCheck([&asked] { return ++asked == 3; });
    QElapsedTimer clock;
    clock.start();
    try {
        FindReplace::listMatches(re, u"(A+)+[BC]"_s, pane);
        QFAIL("a cancelled search must not pass for a result");
    } catch (const TonvikError& e) {
        QCOMPARE(e.record().number, RegExp::ErrCancelled);
        QCOMPARE(e.record().source, RegExp::Source);
    }
    QCOMPARE(asked, 3);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(u"took %1 ms"_s.arg(clock.elapsed())));
    // Without the check the object searches as before.
    re.setCancelCheck({});
    // In "AA AA " the pattern "A " matches at 1 and at 4: two matches.
    QCOMPARE(FindReplace::listMatches(re, u"A "_s, u"AA AA "_s).size(), 2);
}

// 40,000 matches give 40,001 rows, with the header first, so match i sits on row i + 1 and
// line(40000) is the match at 39999. A single setListing sends exactly one modelReset.
void TestFind::listingShowsOneRowPerMatch()
{
    // Past the 16-bit count, and a line break inside a match shown on its own row.
    RegExp re;
    FoundListModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setListing(kTexts, FindReplace::listMatches(re, u"A"_s, QString(40'000, u'A')));
    QCOMPARE(model.matchCount(), 40'000);
    QCOMPARE(model.rowCount(), 40'001);
    QCOMPARE(model.line(40'000), u"At 39999, text: A."_s);
    // Every $ in the template is replaced, so both show 40000.
    QCOMPARE(FoundListModel::caption(u"Results ($; $)"_s, model.matchCount()), u"Results (40000; 40000)"_s);
    QCOMPARE(resets.size(), 1);

    // B[^X]+C spans the CRLF in "AB\r\nCD", giving the header and one match row.
    model.setListing(kTexts, FindReplace::listMatches(re, u"B[^X]+C"_s, u"AB\r\nCD"_s));
    QCOMPARE(model.rowCount(), 2);
    // DisplayRole shows each of CR and LF as ↵ so that the row stays on one line, while EditRole
    // keeps them.
    QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), u"At 1, text: B↵↵C."_s);
    QCOMPARE(model.data(model.index(1), Qt::EditRole).toString(), u"At 1, text: B\r\nC."_s);
    // The model is a flat list: a valid row index has no children.
    QCOMPARE(model.rowCount(model.index(0)), 0);
}

// A Change gives the index where the texts first differ, the number of units to remove there, and
// the text to insert, such that applying it to before gives after.
void TestFind::difference_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("removed");
    QTest::addColumn<QString>("inserted");

    // Equal texts give a start at the end of the text and nothing to remove or insert.
    QTest::newRow("same") << u"ABC"_s << u"ABC"_s << qsizetype(3) << qsizetype(0) << QString();
    // ABRA and ABBRAB share the prefix AB and no suffix, so the RA at 2 is replaced by BRAB.
    QTest::newRow("middle grows") << u"ABRA"_s << u"ABBRAB"_s << qsizetype(2) << qsizetype(2) << u"BRAB"_s;
    QTest::newRow("all new") << u"AB"_s << u"XY"_s << qsizetype(0) << qsizetype(2) << u"XY"_s;
    QTest::newRow("emptied") << u"AB"_s << QString() << qsizetype(0) << qsizetype(2) << QString();
    // AAA is a prefix of AAAA, so the change is an insertion at 3.
    QTest::newRow("repeated letter") << u"AAA"_s << u"AAAA"_s << qsizetype(3) << qsizetype(0) << u"A"_s;
    // Two astral characters that share their high surrogate.
    QTest::newRow("surrogate pair kept whole")
        << u"X\U0001D400Y"_s << u"X\U0001D401Y"_s << qsizetype(1) << qsizetype(2) << u"\U0001D401"_s;
}

void TestFind::difference()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    const FindReplace::Change c = FindReplace::difference(before, after);
    QTEST(c.start, "start");
    QTEST(c.removed, "removed");
    QTEST(c.inserted, "inserted");
    QString applied = before;
    applied.replace(c.start, c.removed, c.inserted);
    QCOMPARE(applied, after);
}

QTEST_GUILESS_MAIN(TestFind)
#include "tst_find.moc"
