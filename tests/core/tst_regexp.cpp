/*
 * Pins down RegExp, which gives patterns ECMAScript meaning on top of the PCRE2 engine behind
 * QRegularExpression. test reports whether there is a match, execute lists matches as RegExpMatch
 * values, and replace expands $ tokens; setGlobal, setIgnoreCase and setMultiline change how the
 * next use behaves. A bad pattern is recorded at construction or setPattern and read through
 * error() as a number with RegExp::Source and a description. Every later use throws it as a
 * TonvikError, and searches that grow too costly throw ErrTooComplex instead of running on.
 */
#include "platform/RegExp.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The field order global, ignoreCase, multiline is what the brace initialisers below depend on.
struct Options {
    bool global = false;
    bool ignoreCase = false;
    bool multiline = false;
};

// Sets all three flags every time, so no row relies on RegExp's own defaults.
RegExp make(const QString& pattern, Options o = {})
{
    RegExp re(pattern);
    re.setGlobal(o.global);
    re.setIgnoreCase(o.ignoreCase);
    re.setMultiline(o.multiline);
    return re;
}

using Matches = QList<RegExpMatch>;

// Builds an expected match whose length is taken from the value, so only the start index and the
// groups need writing.
RegExpMatch m(qsizetype index, const QString& value, const QStringList& groups = {})
{
    return {index, value.size(), value, groups};
}

} // namespace

Q_DECLARE_METATYPE(RegExpMatch)

class TestRegExp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ecmaScriptMeaning_data();
    void ecmaScriptMeaning();
    void errors_data();
    void errors();
    void everyUseRaisesThePatternError();
    void engineMessages_data();
    void engineMessages();
    void execute_data();
    void execute();
    void replace_data();
    void replace();
    void optionsTakeEffect();
    void longTextsAndRunawayPatterns();
};

void TestRegExp::ecmaScriptMeaning_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");

    // "$" is the end of the text only (PCRE2 would also match before a final line feed).
    QTest::newRow("$ at end") << u"\\.mrc$"_s << false << false << u"a.mrc"_s << true;
    QTest::newRow("$ not before final LF") << u"\\.mrc$"_s << false << false << u"a.mrc\n"_s << false;
    QTest::newRow("$ not inside") << u"\\.mrc$"_s << false << false << u"a.mrcx"_s << false;
    // In multiline mode ^ and $ treat CR and U+2028 as line ends, not only LF.
    QTest::newRow("multiline $ before CR") << u"a$"_s << false << true << u"a\rb"_s << true;
    QTest::newRow("multiline $ before U+2028") << u"a$"_s << false << true << u"a\u2028b"_s << true;
    QTest::newRow("^ start only") << u"^a"_s << false << false << u"b\na"_s << false;
    QTest::newRow("multiline ^ after LF") << u"^a"_s << false << true << u"b\na"_s << true;
    QTest::newRow("multiline ^ after CR") << u"^a"_s << false << true << u"b\ra"_s << true;
    QTest::newRow("multiline ^ not mid-line") << u"^a"_s << false << true << u"ba"_s << false;
    // "." stops at every line terminator of ECMAScript.
    QTest::newRow(". not LF") << u"a.b"_s << false << false << u"a\nb"_s << false;
    QTest::newRow(". not CR") << u"a.b"_s << false << false << u"a\rb"_s << false;
    QTest::newRow(". not U+2029") << u"a.b"_s << false << false << u"a\u2029b"_s << false;
    // Tab is not a line terminator, so . takes it.
    QTest::newRow(". tab") << u"a.b"_s << false << false << u"a\tb"_s << true;
    // Escapes PCRE2 reads otherwise.
    QTest::newRow("\\u0041") << u"\\u0041"_s << false << false << u"A"_s << true;
    QTest::newRow("\\u surrogate pair") << u"\\uD83D\\uDE00"_s << false << false << u"x😀"_s << true;
    QTest::newRow("\\u short is u") << u"\\u00"_s << false << false << u"u00"_s << true;
    QTest::newRow("\\x41") << u"\\x41"_s << false << false << u"A"_s << true;
    QTest::newRow("\\x short is x") << u"\\x4"_s << false << false << u"x4"_s << true;
    // Letters that are no ECMAScript escape, Cyrillic ones included, match themselves: \Q.\E is Q,
    // any character, then E. Likewise \R matches the letter R, so CR LF does not match.
    QTest::newRow("\\Q is Q") << u"\\Q.\\E"_s << false << false << u"QAE"_s << true;
    QTest::newRow("\\A is A") << u"\\A"_s << false << false << u"BA"_s << true;
    QTest::newRow("\\Z is Z") << u"B\\Z"_s << false << false << u"BZ"_s << true;
    QTest::newRow("\\N is N") << u"\\N"_s << false << false << u"N"_s << true;
    QTest::newRow("\\R is R") << u"\\R"_s << false << false << u"\r\n"_s << false;
    QTest::newRow("Cyrillic escape") << u"\\Л\\Б"_s << false << false << u"ЛБ"_s << true;
    QTest::newRow("\\v is VT only") << u"\\v"_s << false << false << u"\n"_s << false;
    QTest::newRow("\\v VT") << u"\\v"_s << false << false << u"\x0b"_s << true;
    QTest::newRow("\\cJ") << u"\\cJ"_s << false << false << u"\n"_s << true;
    // \c with no letter after it stays a literal backslash and c, so the text holds those two
    // characters before 1.
    QTest::newRow("\\c without letter") << u"\\c1"_s << false << false << u"\\c1"_s << true;
    QTest::newRow("\\0 NUL") << u"a\\0"_s << false << false << QStringView(u"a\0", 2).toString() << true;
    // \012 is read as octal for LF, \8 is the digit 8, and \2 with no groups behind it is octal 2
    // rather than a backreference.
    QTest::newRow("octal \\012") << u"\\012"_s << false << false << u"\n"_s << true;
    QTest::newRow("\\8 is 8") << u"\\8"_s << false << false << u"8"_s << true;
    QTest::newRow("\\2 octal without groups") << u"a\\2"_s << false << false << u"a\x02"_s << true;
    // ASCII classes, as the engine documents them.
    QTest::newRow("\\d ASCII") << u"\\d"_s << false << false << u"\u0665"_s << false;
    QTest::newRow("\\w ASCII") << u"\\w"_s << false << false << u"Ж"_s << false;
    QTest::newRow("\\s VT") << u"\\s"_s << false << false << u"\x0b"_s << true;
    QTest::newRow("\\b") << u"\\bAB\\b"_s << false << false << u"X AB."_s << true;
    QTest::newRow("\\B") << u"\\BB"_s << false << false << u"AB"_s << true;
    // Backreferences to groups that did not take part match the empty text.
    QTest::newRow("backref not taken") << u"(a)|\\1b"_s << false << false << u"b"_s << true;
    QTest::newRow("backref forward") << u"\\1(a)"_s << false << false << u"a"_s << true;
    // (a|b)\1 on ab fails because \1 must repeat the letter just taken, while abb matches at bb.
    QTest::newRow("backref") << u"(a|b)\\1"_s << false << false << u"ab"_s << false;
    QTest::newRow("backref repeats") << u"(a|b)\\1"_s << false << false << u"abb"_s << true;
    // Under ignore case the reference also matches the other case of Ж.
    QTest::newRow("backref ignore case") << u"(Ж)\\1"_s << true << false << u"жЖ"_s << true;
    // Classes.
    QTest::newRow("[] nothing") << u"a[]"_s << false << false << u"a]"_s << false;
    QTest::newRow("[^] anything") << u"a[^]b"_s << false << false << u"a\nb"_s << true;
    QTest::newRow("[\\b] backspace") << u"[\\b]"_s << false << false << u"\b"_s << true;
    QTest::newRow("[\\B] is B") << u"[\\B]"_s << false << false << u"B"_s << true;
    // \d cannot bound a range, so the - in [\d-z] is literal.
    QTest::newRow("class escape in range") << u"[\\d-z]"_s << false << false << u"-"_s << true;
    // With no POSIX classes, [[:alpha:]] is the set [ : a l p h followed by a literal ], so b
    // fails and p] matches.
    QTest::newRow("no POSIX classes") << u"[[:alpha:]]"_s << false << false << u"b"_s << false;
    QTest::newRow("[ in class") << u"[[:alpha:]]"_s << false << false << u"p]"_s << true;
    QTest::newRow("ignore case Latin range") << u"[a-z]"_s << true << false << u"Q"_s << true;
    // Ignore case reaches Cyrillic ranges as well as Latin ones.
    QTest::newRow("ignore case Cyrillic range") << u"[а-я]"_s << true << false << u"Ж"_s << true;
    QTest::newRow("case counts") << u"[а-я]"_s << false << false << u"Ж"_s << false;
    QTest::newRow("negated class") << u"^[^.-]+$"_s << false << false << u"ABC"_s << true;
    // Braces and brackets that form nothing stand for themselves.
    QTest::newRow("{ alone") << u"a{"_s << false << false << u"a{"_s << true;
    QTest::newRow("{,2} literal") << u"a{,2}"_s << false << false << u"a{,2}"_s << true;
    QTest::newRow("} and ]") << u"}]"_s << false << false << u"}]"_s << true;
    QTest::newRow("quantifier") << u"^a{2,3}$"_s << false << false << u"aaaa"_s << false;
    // The anchors force the lazy {2,}? to take all four a's.
    QTest::newRow("lazy") << u"^a{2,}?$"_s << false << false << u"aaaa"_s << true;
    QTest::newRow("lookahead") << u"(?=A)A"_s << false << false << u"A"_s << true;
    QTest::newRow("negative lookahead") << u"(?!A)."_s << false << false << u"A"_s << false;
    // An empty pattern matches the empty text.
    QTest::newRow("empty pattern") << QString() << false << false << QString() << true;
    QTest::newRow("# and space are literal") << u"# a"_s << false << false << u"# a"_s << true;
}

void TestRegExp::ecmaScriptMeaning()
{
    QFETCH(QString, pattern);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, multiline);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    const RegExp re = make(pattern, {false, ignoreCase, multiline});
    QCOMPARE(re.error().number, 0);
    QCOMPARE(re.test(text), matches);
}

// Each bad pattern maps to one number. engineMessages_data names 5018 nothing to repeat, 5019 a
// missing ], 5020 a missing ) and 5021 a range out of order, while 5017 takes every other failure
// in these rows.
void TestRegExp::errors_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("number");

    QTest::newRow("* first") << u"*a"_s << 5018;
    QTest::newRow("+ alone") << u"+"_s << 5018;
    QTest::newRow("a**") << u"a**"_s << 5018;
    // A possessive +, a third ?, a second {..} and a quantified ^ or \b also count as nothing to
    // repeat.
    QTest::newRow("possessive") << u"a*+"_s << 5018;
    QTest::newRow("a???") << u"a???"_s << 5018;
    QTest::newRow("{2}{3}") << u"a{2}{3}"_s << 5018;
    QTest::newRow("{2} first") << u"{2}"_s << 5018;
    QTest::newRow("after |") << u"a|*"_s << 5018;
    QTest::newRow("after (") << u"(*)"_s << 5018;
    QTest::newRow("^*") << u"^*"_s << 5018;
    QTest::newRow("\\b+") << u"\\b+"_s << 5018;
    QTest::newRow("[a") << u"[a"_s << 5019;
    QTest::newRow("[") << u"["_s << 5019;
    QTest::newRow("[\\") << u"[\\"_s << 5019;
    QTest::newRow("[^") << u"[^"_s << 5019;
    QTest::newRow("(a") << u"(a"_s << 5020;
    QTest::newRow("((a)") << u"((a)"_s << 5020;
    QTest::newRow("(?:a") << u"(?:a"_s << 5020;
    QTest::newRow("[z-a]") << u"[z-a]"_s << 5021;
    QTest::newRow("Cyrillic range") << u"[б-а]"_s << 5021;
    QTest::newRow("a)") << u"a)"_s << 5017;
    QTest::newRow("trailing \\") << u"a\\"_s << 5017;
    // PCRE2 syntax outside ECMAScript, such as lookbehind and (?P<name>), is refused.
    QTest::newRow("lookbehind") << u"(?<=a)b"_s << 5017;
    QTest::newRow("named group") << u"(?P<n>a)"_s << 5017;
    QTest::newRow("(?") << u"(?"_s << 5017;
    QTest::newRow("{3,1}") << u"a{3,1}"_s << 5017;
    // A repeat count of 70000, a lone surrogate, and nesting 300 or 100000 groups deep are
    // reported as errors rather than run.
    QTest::newRow("repeat too large") << u"a{70000}"_s << 5017;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 5017;
    QTest::newRow("deep nesting") << QString(300, u'(') + QString(300, u')') << 5017;
    QTest::newRow("very deep nesting") << QString(100000, u'(') << 5017;
}

void TestRegExp::errors()
{
    QFETCH(QString, pattern);
    QFETCH(int, number);
    // The error is read straight after construction, before any use.
    const RegExp re(pattern);
    const ErrorRecord e = re.error();
    QCOMPARE(e.number, number);
    QCOMPARE(e.source, RegExp::Source);
    // The description comes from RegExp::description and must not be empty for any number in these
    // rows.
    QCOMPARE(e.description, RegExp::description(number));
    QVERIFY(!e.description.isEmpty());
}

// A recorded error is thrown by test, execute and replace alike, each as a TonvikError with the
// same number, until setPattern gives a valid pattern.
void TestRegExp::everyUseRaisesThePatternError()
{
    RegExp re(u"[z-a]"_s);
    auto numberOf = [](const auto& use) {
        try {
            use();
        } catch (const TonvikError& e) {
            return e.record().number;
        }
        // Returns 0 when nothing was thrown, so a missing throw fails the comparison.
        return 0;
    };
    QCOMPARE(numberOf([&] { re.test(u"a"_s); }), 5021);
    QCOMPARE(numberOf([&] { re.execute(u"a"_s); }), 5021);
    QCOMPARE(numberOf([&] { re.replace(u"a"_s, u"b"_s); }), 5021);
    QCOMPARE(re.description(5021), u"Invalid range in character set"_s);
    // A good pattern afterwards works again.
    re.setPattern(u"[a-z]"_s);
    QVERIFY(re.test(u"a"_s));
}

void TestRegExp::engineMessages_data()
{
    QTest::addColumn<QString>("pcrePattern");
    QTest::addColumn<int>("number");
    QTest::newRow("nothing to repeat") << u"*a"_s << 5018;
    QTest::newRow("missing ]") << u"[a"_s << 5019;
    QTest::newRow("missing )") << u"(a"_s << 5020;
    QTest::newRow("range out of order") << u"[z-a]"_s << 5021;
    QTest::newRow("numbers out of order") << u"a{2,1}"_s << 5017;
    QTest::newRow("unmatched )") << u"a)"_s << 5017;
    QTest::newRow("backslash at end") << u"\\"_s << 5017;
}

void TestRegExp::engineMessages()
{
    // The engine's own wording, as QRegularExpression reports it, maps to the numbers.
    QFETCH(QString, pcrePattern);
    QFETCH(int, number);
    // The raw engine must reject the pattern for its message to exist at all.
    const QRegularExpression raw(pcrePattern);
    QVERIFY(!raw.isValid());
    QCOMPARE(RegExp::numberForEngineError(raw.errorString()), number);
}

// Positions are UTF-16 indexes from 0, so in АБЖЖ Ж the runs start at 2 and 5. A group that took
// no part is a null string.
void TestRegExp::execute_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Matches>("expected");

    QTest::newRow("global") << u"A"_s << true << u"BANANA"_s << Matches{m(1, u"A"_s), m(3, u"A"_s), m(5, u"A"_s)};
    QTest::newRow("first only") << u"A"_s << false << u"BANANA"_s << Matches{m(1, u"A"_s)};
    QTest::newRow("none") << u"X"_s << true << u"BANANA"_s << Matches{};
    QTest::newRow("positions from 0, Cyrillic") << u"Ж+"_s << true << u"АБЖЖ Ж"_s << Matches{m(2, u"ЖЖ"_s), m(5, u"Ж"_s)};
    // Empty matches are reported at every position, the end included. So ab gives 0, 1 and 2, and
    // a* on baa gives empty at 0, aa at 1 and empty at the end, 3.
    QTest::newRow("empty matches step on") << QString() << true << u"ab"_s
                                           << Matches{m(0, QString()), m(1, QString()), m(2, QString())};
    QTest::newRow("a*") << u"a*"_s << true << u"baa"_s << Matches{m(0, QString()), m(1, u"aa"_s), m(3, QString())};
    // After an empty match the search moves on; it does not retry the same place for a
    // longer match.
    QTest::newRow("empty alternative first") << u"(?:)|b"_s << true << u"b"_s << Matches{m(0, QString()), m(1, QString())};
    QTest::newRow("groups") << u"(A)|(B)"_s << true << u"AB"_s
                            << Matches{m(0, u"A"_s, {u"A"_s, QString()}), m(1, u"B"_s, {QString(), u"B"_s})};
    QTest::newRow("nested groups") << u"((.)(.))"_s << false << u"XYZ"_s << Matches{m(0, u"XY"_s, {u"XY"_s, u"X"_s, u"Y"_s})};
    // A lone surrogate counts as one unit, so B is at 2. A surrogate pair is stepped over whole,
    // giving empty matches at 0 and 2 only.
    QTest::newRow("lone surrogate keeps positions") << u"B"_s << true << QString(QChar(0xD800)) + u"AB"_s
                                                    << Matches{m(2, u"B"_s)};
    QTest::newRow("surrogate pair is one step") << QString() << true << u"😀"_s << Matches{m(0, QString()), m(2, QString())};
    // Without multiline, . cannot cross the LF and $ only ends the text, so there is no match.
    QTest::newRow("line by line") << u"^.+$"_s << true << u"AB\nCD"_s << Matches{};
}

void TestRegExp::execute()
{
    QFETCH(QString, pattern);
    QFETCH(bool, global);
    QFETCH(QString, text);
    QFETCH(Matches, expected);
    QCOMPARE(make(pattern, {global, false, false}).execute(text), expected);
}

// $& is the match, $n a group, $$ one dollar, and $` and $' the text before and after the match.
// $0, a group number past the last group, a lone $ and $x stay as written.
void TestRegExp::replace_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("global");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every A once") << u"A"_s << true << u"BANANA"_s << u"AB"_s << u"BABNABNAB"_s;
    QTest::newRow("first only") << u"A"_s << false << u"BANANA"_s << u"AB"_s << u"BABNANA"_s;
    QTest::newRow("no match") << u"X"_s << true << u"BANANA"_s << u"Y"_s << u"BANANA"_s;
    QTest::newRow("$&") << u"N"_s << true << u"ANAN"_s << u"[$&]"_s << u"A[N]A[N]"_s;
    QTest::newRow("$1 $2") << u"(\\w+) (\\w+)"_s << false << u"AB CD"_s << u"$2 $1"_s << u"CD AB"_s;
    QTest::newRow("$$") << u"A"_s << false << u"A"_s << u"$$1"_s << u"$1"_s;
    QTest::newRow("$` and $'") << u"N"_s << false << u"ANB"_s << u"[$`|$']"_s << u"A[A|B]B"_s;
    QTest::newRow("$0 stays") << u"(A)"_s << false << u"A"_s << u"$0"_s << u"$0"_s;
    QTest::newRow("$3 beyond groups stays") << u"(A)(B)"_s << false << u"AB"_s << u"$3"_s << u"$3"_s;
    // With one group, $10 reads as $1 followed by 0, whereas with eleven groups $11 is group 11;
    // $01 is group 1.
    QTest::newRow("$10 with one group") << u"(A)"_s << false << u"A"_s << u"$10"_s << u"A0"_s;
    QTest::newRow("$01") << u"(A)"_s << false << u"A"_s << u"$01"_s << u"A"_s;
    QTest::newRow("$11 with eleven groups") << u"(A)(B)(C)(D)(E)(F)(G)(H)(I)(J)(K)"_s << false << u"ABCDEFGHIJK"_s
                                            << u"$11$1"_s << u"KA"_s;
    QTest::newRow("$ at end") << u"A"_s << false << u"A"_s << u"X$"_s << u"X$"_s;
    QTest::newRow("$x") << u"A"_s << false << u"A"_s << u"$x"_s << u"$x"_s;
    // A group that took no part becomes empty text.
    QTest::newRow("group not taken") << u"(A)|(B)"_s << true << u"AB"_s << u"<$2>"_s << u"<><B>"_s;
    QTest::newRow("empty matches") << QString() << true << u"AB"_s << u"-"_s << u"-A-B-"_s;
    // X* on AXXB matches empty at 0, XX at 1, empty at 3 right after that match and empty at the
    // end, 4, giving -A--B-.
    QTest::newRow("X*") << u"X*"_s << true << u"AXXB"_s << u"-"_s << u"-A--B-"_s;
    QTest::newRow("empty replacement") << u"\\s+"_s << true << u"A B  C"_s << QString() << u"ABC"_s;
}

void TestRegExp::replace()
{
    QFETCH(QString, pattern);
    QFETCH(bool, global);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(make(pattern, {global, false, false}).replace(text, replacement), expected);
}

// Flag setters take effect on the next test. groupCount counts capturing groups only, so (?:), a
// lookahead, [(] and \( add nothing.
void TestRegExp::optionsTakeEffect()
{
    RegExp re(u"^b$"_s);
    QVERIFY(!re.test(u"a\nb"_s));
    re.setMultiline(true);
    QVERIFY(re.test(u"a\nb"_s));
    re.setPattern(u"ж"_s);
    QVERIFY(!re.test(u"Ж"_s));
    re.setIgnoreCase(true);
    QVERIFY(re.test(u"Ж"_s));
    QCOMPARE(re.groupCount(), 0);
    re.setPattern(u"(a)(?:b)(?=c)([x])"_s);
    QCOMPARE(re.groupCount(), 2);
    re.setPattern(u"[(]\\((a)"_s);
    QCOMPARE(re.groupCount(), 1);
}

void TestRegExp::longTextsAndRunawayPatterns()
{
    // A long text does not exhaust any stack, and a global search stays linear enough to
    // finish.
    const QString text = QString(1'000'000, u'A') + u'B';
    // A million A's then B against (A|C)*B must not exhaust the stack.
    QVERIFY(make(u"(A|C)*B"_s).test(text));
    // All 200000 matches of A must be found, the last at 199999, and doubling each with $&$& gives
    // 400000 characters.
    const Matches all = make(u"A"_s, {true, false, false}).execute(QString(200'000, u'A'));
    QCOMPARE(all.size(), 200'000);
    QCOMPARE(all.last().firstIndex, 199'999);
    QCOMPARE(make(u"A"_s, {true, false, false}).replace(QString(200'000, u'A'), u"$&$&"_s).size(), 400'000);
    // Exponential backtracking gives up instead of hanging, and says so.
    try {
        // Nested quantifiers on 40 A's with no B or C at the end backtrack exponentially. RegExp
        // must throw ErrTooComplex from RegExp::Source rather than return false.
        make(u"^(A+)+[BC]$"_s).test(QString(40, u'A'));
        QFAIL("a runaway search must not pass for a result");
    } catch (const TonvikError& e) {
        QCOMPARE(e.record().number, RegExp::ErrTooComplex);
        QCOMPARE(e.record().source, RegExp::Source);
    }
}

QTEST_GUILESS_MAIN(TestRegExp)
#include "tst_regexp.moc"
