// The shipped dictionaries, read by the real engine: every sign both ways, sentences, Morse
// as the key types it, MRC files, the prosign pass, and the limits of the sequential format.
#include "doc/MrcCodec.h"
#include "platform/IniReader.h"
#include "translate/mdlLexbind.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace
{

const QString kDataDir = QStringLiteral(TONVIK_SOURCE_DIR "/data/");
const QString kLetterGap = u"   "_s;
const QString kWordGap = u"       "_s;

// One sign of a Morse dictionary: its text, its code, and the text its code reads back as.
struct Sign {
    QString text;
    QString code;
    QString back;
};

// The reference tables, written down from the Morse standards independently of the
// generator (tools/make_dictionaries.py), so that a wrong code in a file shows up here.
QList<Sign> internationalSigns()
{
    QList<Sign> s;
    const char* latin[] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                           ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                           "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
    for (int i = 0; i < 26; ++i)
        s.append({QString(QChar(u'A' + i)), QString::fromLatin1(latin[i]), {}});
    const char* digits[] = {"-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----."};
    for (int i = 0; i < 10; ++i)
        s.append({QString(QChar(u'0' + i)), QString::fromLatin1(digits[i]), {}});
    s += QList<Sign>{{u"."_s, u".-.-.-"_s, {}},
                     {u","_s, u"--..--"_s, {}},
                     {u"?"_s, u"..--.."_s, {}},
                     {u"'"_s, u".----."_s, {}},
                     {u"!"_s, u"-.-.--"_s, {}},
                     {u"/"_s, u"-..-."_s, {}},
                     {u"("_s, u"-.--."_s, {}},
                     {u")"_s, u"-.--.-"_s, {}},
                     {u"&"_s, u".-..."_s, {}},
                     {u":"_s, u"---..."_s, {}},
                     {u";"_s, u"-.-.-."_s, {}},
                     {u"="_s, u"-...-"_s, {}},
                     {u"+"_s, u".-.-."_s, {}},
                     {u"–"_s, u"-....-"_s, {}},
                     {u"_"_s, u"..--.-"_s, {}},
                     {u"\""_s, u".-..-."_s, {}},
                     {u"$"_s, u"...-..-"_s, {}},
                     {u"@"_s, u".--.-."_s, {}},
                     {u"<AA>"_s, u".-.-"_s, {}},
                     {u"<BK>"_s, u"-...-.-"_s, {}},
                     {u"<CL>"_s, u"-.-..-.."_s, {}},
                     {u"<HH>"_s, u"........"_s, {}},
                     {u"<KA>"_s, u"-.-.-"_s, {}},
                     {u"<SK>"_s, u"...-.-"_s, {}},
                     {u"<SN>"_s, u"...-."_s, {}},
                     {u"<SOS>"_s, u"...---..."_s, {}},
                     // other spellings: forward only, their code reads back as the sign after them
                     {u"-"_s, u"-....-"_s, u"–"_s},
                     {u"—"_s, u"-....-"_s, u"–"_s},
                     {u"<AR>"_s, u".-.-."_s, u"+"_s},
                     {u"<AS>"_s, u".-..."_s, u"&"_s},
                     {u"<BT>"_s, u"-...-"_s, u"="_s},
                     {u"<KN>"_s, u"-.--."_s, u"("_s},
                     {u"<CT>"_s, u"-.-.-"_s, u"<KA>"_s},
                     {u"<VE>"_s, u"...-."_s, u"<SN>"_s}};
    return s;
}

QList<Sign> russianSigns()
{
    QList<Sign> s;
    const QString letters = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_s;
    const char* codes[] = {".-",   "-...", ".--",  "--.",  "-..",   ".",    "...-", "--..",  "..",   ".---", "-.-",
                           ".-..", "--",   "-.",   "---",  ".--.",  ".-.",  "...",  "-",     "..-",  "..-.", "....",
                           "-.-.", "---.", "----", "--.-", "--.--", "-.--", "-..-", "..-..", "..--", ".-.-"};
    for (int i = 0; i < letters.size(); ++i)
        s.append({QString(letters[i]), QString::fromLatin1(codes[i]), {}});
    const char* digits[] = {"-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----."};
    for (int i = 0; i < 10; ++i)
        s.append({QString(QChar(u'0' + i)), QString::fromLatin1(digits[i]), {}});
    // Russian usage: the period is six dots, the comma and the exclamation mark take the
    // international period's and comma's codes.
    s += QList<Sign>{
        {u"."_s, u"......"_s, {}},       {u","_s, u".-.-.-"_s, {}},          {u";"_s, u"-.-.-."_s, {}},
        {u":"_s, u"---..."_s, {}},       {u"?"_s, u"..--.."_s, {}},          {u"!"_s, u"--..--"_s, {}},
        {u"'"_s, u".----."_s, {}},       {u"\""_s, u".-..-."_s, {}},         {u"–"_s, u"-....-"_s, {}},
        {u"/"_s, u"-..-."_s, {}},        {u"("_s, u"-.--."_s, {}},           {u")"_s, u"-.--.-"_s, {}},
        {u"="_s, u"-...-"_s, {}},        {u"+"_s, u".-.-."_s, {}},           {u"@"_s, u".--.-."_s, {}},
        {u"<AS>"_s, u".-..."_s, {}},     {u"<BK>"_s, u"-...-.-"_s, {}},      {u"<CL>"_s, u"-.-..-.."_s, {}},
        {u"<HH>"_s, u"........"_s, {}},  {u"<KA>"_s, u"-.-.-"_s, {}},        {u"<SK>"_s, u"...-.-"_s, {}},
        {u"<SN>"_s, u"...-."_s, {}},     {u"<SOS>"_s, u"...---..."_s, {}},   {u"Ё"_s, u"."_s, u"Е"_s},
        {u"-"_s, u"-....-"_s, u"–"_s},   {u"—"_s, u"-....-"_s, u"–"_s},      {u"«"_s, u".-..-."_s, u"\""_s},
        {u"»"_s, u".-..-."_s, u"\""_s},  {u"<AR>"_s, u".-.-."_s, u"+"_s},    {u"<BT>"_s, u"-...-"_s, u"="_s},
        {u"<KN>"_s, u"-.--."_s, u"("_s}, {u"<CT>"_s, u"-.-.-"_s, u"<KA>"_s}, {u"<VE>"_s, u"...-."_s, u"<SN>"_s}};
    // Latin letters, as Russian operators key calls and "CQ": the international code, which
    // the Russian table gives to a Cyrillic letter.
    const QString latin = u"ABWGDEVZIJKLMNOPRSTUFHCQYX"_s;
    const QString cyrillic = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЩЫЬ"_s;
    for (int i = 0; i < latin.size(); ++i)
        s.append({QString(latin[i]), QString::fromLatin1(codes[letters.indexOf(cyrillic[i])]), QString(cyrillic[i])});
    return s;
}

// The written-notation dictionaries know the same signs; there the hyphen reads back as
// itself, and the dashes are its other spellings.
bool isWritten(const QString& dic)
{
    return dic.endsWith(u"Written.dic"_s);
}

QList<Sign> signsOf(const QString& dic)
{
    QList<Sign> s = dic.startsWith(u"MorseInt"_s) ? internationalSigns() : russianSigns();
    for (Sign& x : s) {
        if (x.back.isEmpty())
            x.back = x.text;
        if (isWritten(dic) && x.code == u"-....-"_s)
            x.back = u"-"_s;
    }
    return s;
}

// ".-" as the pane shows it: one space between the elements.
QString spaced(const QString& code)
{
    QString out;
    for (QChar c : code) {
        if (!out.isEmpty())
            out += u' ';
        out += c;
    }
    return out;
}

// Splits a text into its signs: a prosign name in angle brackets is one sign.
QStringList signTexts(const QString& word)
{
    QStringList out;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const qsizetype close = word[i] == u'<' ? word.indexOf(u'>', i) : -1;
        const qsizetype end = close > 0 ? close + 1 : i + 1;
        out.append(word.mid(i, end - i));
        i = end - 1;
    }
    return out;
}

// How signs are put side by side: the key's gaps in spaces, or MRC common notation.
struct Layout {
    QString dot = u"."_s;
    QString dash = u"-"_s;
    QString element = u" "_s;
    QString letter = kLetterGap;
    QString word = kWordGap;
    QString lineEnd = kLetterGap;
};

// The key at given gap widths, each line ending with the trailing gap.
Layout keyLayout(int element, int letter, int word, int trail)
{
    return {u"."_s, u"-"_s, QString(element, u' '), QString(letter, u' '), QString(word, u' '), QString(trail, u' ')};
}

// MRC common notation: "1" and "111" for the signs, a single "0" between them, "000"
// between letters, "0000000" between words.
const Layout kCommonMrc{u"1"_s, u"111"_s, u"0"_s, u"000"_s, u"0000000"_s, u"000"_s};

// Morse as people write it: the signs of a letter together, one space between letters,
// " / " between words.
const Layout kWritten{u"."_s, u"-"_s, QString(), u" "_s, u" / "_s, QString()};

QString render(const QList<Sign>& signs, const QString& text, const Layout& l = {})
{
    QHash<QString, QString> codeOf;
    for (const Sign& s : signs)
        codeOf.insert(s.text, s.code);
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        QStringList words;
        for (const QString& word : line.split(u' ')) {
            QStringList letters;
            for (const QString& sign : signTexts(word)) {
                QStringList elements;
                for (QChar e : codeOf.value(sign))
                    elements.append(e == u'.' ? l.dot : l.dash);
                letters.append(elements.join(l.element));
            }
            words.append(letters.join(l.letter));
        }
        lines.append(line.isEmpty() ? QString() : words.join(l.word) + l.lineEnd);
    }
    return lines.join(u'\n');
}

} // namespace

class TestDictionaries : public QObject
{
    Q_OBJECT

    QHash<QString, std::shared_ptr<mdlLexbind>> m_dics;

    const mdlLexbind& dic(const QString& name) const { return *m_dics.value(name); }

    // What the translator writes into the passive pane: the chosen dictionary over the
    // upper-cased text, then, with the prosign pass on, pros.dic forward over the result.
    QString translate(const QString& name, const QString& text, int mode, bool pros = false) const
    {
        const QString out = dic(name).ApplyDic(text.toUpper(), mode);
        return pros ? dic(u"pros.dic"_s).ApplyDic(out, mdlLexbind::ModeForward) : out;
    }
    QString toMorse(const QString& name, const QString& text, bool pros = false) const
    {
        return translate(name, text, mdlLexbind::ModeForward, pros);
    }
    QString toText(const QString& name, const QString& morse, bool pros = false) const
    {
        return translate(name, morse, mdlLexbind::ModeBackward, pros);
    }

private Q_SLOTS:
    void initTestCase();
    void filesLoad_data();
    void filesLoad();
    void firstStartList();
    void tablesCoverEveryEntry_data();
    void tablesCoverEveryEntry();
    void everySign_data();
    void everySign();
    void sentences_data();
    void sentences();
    void keyedGaps_data();
    void keyedGaps();
    void prosigns_data();
    void prosigns();
    void prosignDictionary_data();
    void prosignDictionary();
    void prosignPassLeavesOtherTextAlone();
    void transliterationLetters();
    void transliterationWords_data();
    void transliterationWords();
    void limits_data();
    void limits();
    void writtenEverySign_data();
    void writtenEverySign();
    void writtenSentences_data();
    void writtenSentences();
    void writtenPasted_data();
    void writtenPasted();
};

void TestDictionaries::initTestCase()
{
    for (const QString& name : {u"MorseInt.dic"_s, u"MorseRu.dic"_s, u"MorseIntWritten.dic"_s, u"MorseRuWritten.dic"_s,
                                u"RuEnT.dic"_s, u"pros.dic"_s}) {
        auto lex = std::make_shared<mdlLexbind>();
        QCOMPARE(lex->LoadDic(kDataDir + name).number, 0);
        m_dics.insert(name, lex);
    }
}

void TestDictionaries::filesLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("someLeft");
    QTest::addColumn<QString>("itsRight");
    // One pair per file, to show that its characters were decoded as written.
    QTest::newRow("MorseInt") << u"MorseInt.dic"_s << u"Q"_s << u"- - . -¦"_s;
    QTest::newRow("MorseRu") << u"MorseRu.dic"_s << u"Щ"_s << u"- - . -¦"_s;
    QTest::newRow("MorseIntWritten") << u"MorseIntWritten.dic"_s << u"Q"_s << u"--.-¦"_s;
    QTest::newRow("MorseRuWritten") << u"MorseRuWritten.dic"_s << u"Щ"_s << u"--.-¦"_s;
    QTest::newRow("RuEnT") << u"RuEnT.dic"_s << u"Щ"_s << u"SHCH"_s;
    QTest::newRow("pros") << u"pros.dic"_s << u"<. . .   - . -   >"_s << u". . . - . -   "_s;
}

void TestDictionaries::filesLoad()
{
    QFETCH(QString, name);
    QFETCH(QString, someLeft);
    QFETCH(QString, itsRight);
    mdlLexbind lex;
    lex.ClearDic();
    const ErrorRecord outcome = lex.LoadDic(kDataDir + name);
    QCOMPARE(outcome.number, 0);
    QVERIFY(lex.DicPairCount() > 0);
    const qsizetype at = lex.DicLeft().indexOf(someLeft);
    QVERIFY2(at > 0, qPrintable(someLeft));
    QCOMPARE(lex.DicRight().at(at), itsRight);
    // No entry holds a line break, so the engine can translate a long text line by line.
    for (const QStringList* side : {&lex.DicLeft(), &lex.DicRight()}) {
        for (const QString& e : *side)
            QVERIFY2(!e.contains(u'\n') && !e.contains(u'\r'), qPrintable(e));
    }
}

void TestDictionaries::firstStartList()
{
    const QString ini = kDataDir + u"tonvik-defaults.ini"_s;
    const IniReader reader;
    const auto read = [&](const QString& key) { return reader.ReadString(u"Dics"_s, key, ini); };
    // The written notation's dictionaries come after the ones listed before them.
    QCOMPARE(read(u"DCount"_s), u"5"_s);
    const QStringList files{u"MorseInt.dic"_s, u"MorseRu.dic"_s, u"RuEnT.dic"_s, u"MorseIntWritten.dic"_s,
                            u"MorseRuWritten.dic"_s};
    const QStringList names{u"International Morse"_s, u"Russian Morse"_s, u"Русско-латинский словарь"_s,
                            u"International Morse (.- -...)"_s, u"Russian Morse (.- -...)"_s};
    for (int i = 0; i < files.size(); ++i) {
        const QString n = QString::number(i + 1);
        QCOMPARE(read(u'D' + n + u"file"_s), files[i]);
        QCOMPARE(read(u'D' + n + u"name"_s), names[i]);
        mdlLexbind lex;
        QCOMPARE(lex.LoadDic(kDataDir + files[i]).number, 0);
    }
}

void TestDictionaries::tablesCoverEveryEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MorseInt") << u"MorseInt.dic"_s;
    QTest::newRow("MorseRu") << u"MorseRu.dic"_s;
    QTest::newRow("MorseIntWritten") << u"MorseIntWritten.dic"_s;
    QTest::newRow("MorseRuWritten") << u"MorseRuWritten.dic"_s;
}

// Every text a Morse dictionary knows is one of the reference signs, so everySign reaches
// every entry.
void TestDictionaries::tablesCoverEveryEntry()
{
    QFETCH(QString, name);
    QSet<QString> known;
    for (const Sign& s : signsOf(name))
        known.insert(s.text);
    // The gap marks and the stand-ins are the dictionary's own working characters.
    static const QString working = u".-/ ¦¤¶§¬†‡"_s;
    for (const QString& left : dic(name).DicLeft()) {
        const QString text = left.trimmed();
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return working.contains(c); }))
            continue;
        QVERIFY2(known.contains(text), qPrintable(text));
    }
}

void TestDictionaries::everySign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("back");
    for (const QString& name : {u"MorseInt.dic"_s, u"MorseRu.dic"_s}) {
        for (const Sign& s : signsOf(name))
            QTest::addRow("%s %s", qPrintable(name.chopped(4)), qPrintable(s.text))
                << name << s.text << s.code << s.back;
    }
}

void TestDictionaries::everySign()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, back);
    const QString morse = spaced(code) + kLetterGap;

    // Text to Morse and back, with and without the prosign pass, which changes neither.
    for (bool pros : {false, true}) {
        QCOMPARE(toMorse(name, text, pros), morse);
        QCOMPARE(toMorse(name, text.toLower(), pros), morse);
        QCOMPARE(toText(name, morse, pros), back);
        QCOMPARE(toMorse(name, toText(name, morse, pros), pros), morse);
    }
    // The translator's own order of calls, with a fresh load for each pass.
    mdlLexbind lex;
    lex.ClearDic();
    QCOMPARE(lex.LoadDic(kDataDir + name).number, 0);
    QString passive = lex.ApplyDic(text, mdlLexbind::ModeForward);
    lex.ClearDic();
    QCOMPARE(lex.LoadDic(kDataDir + u"pros.dic"_s).number, 0);
    passive = lex.ApplyDic(passive, mdlLexbind::ModeForward);
    QCOMPARE(passive, morse);

    // Morse in other forms: an MRC file written from the pane, the common notation,
    // adjacent elements, after and before a pause, and with no gap at the end.
    QCOMPARE(DecodeMrc(EncodeMrc(morse)), morse);
    QCOMPARE(toText(name, DecodeMrc(EncodeMrc(morse))), back);
    const QString common = render(signsOf(name), text, kCommonMrc);
    QVERIFY2(!common.contains(u' '), qPrintable(common));
    QCOMPARE(toText(name, DecodeMrc(common)), back);
    QCOMPARE(toText(name, code + kLetterGap), back);
    QCOMPARE(toText(name, QString(10, u' ') + spaced(code) + QString(10, u' ')), u' ' + back);
    // E's code alone at the very end is a limit (see keyedGaps).
    if (code != u"."_s) {
        QCOMPARE(toText(name, spaced(code)), back);
        QCOMPARE(toText(name, spaced(code) + u' '), back + u' ');
        QCOMPARE(toText(name, spaced(code) + u'\n' + morse), back + u'\n' + back);
    }
}

void TestDictionaries::sentences_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    const QString i = u"MorseInt.dic"_s;
    const QString r = u"MorseRu.dic"_s;
    QTest::newRow("words") << i << u"CQ CQ DE RA3ABC K"_s << u""_s;
    QTest::newRow("sentences") << i << u"THE END. A NEW START, OR NOT? YES!"_s << u""_s;
    QTest::newRow("lines") << i << u"LINE ONE.\nLINE TWO\n\nAFTER AN EMPTY LINE."_s << u""_s;
    QTest::newRow("period inside words") << i << u"E.G. 3.14 AND .5 OR 2.5."_s << u""_s;
    QTest::newRow("periods in a row") << i << u"WAIT... OK..."_s << u""_s;
    QTest::newRow("single letters") << i << u"I AM A B C."_s << u""_s;
    QTest::newRow("punctuation") << i << u"(1+1=2) \"IT'S\" A/B: X; Y_Z $5 @HOME & CO"_s << u""_s;
    QTest::newRow("prosigns") << i << u"<KA> QRV <BK> 73 <SK> <SOS> <HH> <AA>"_s << u""_s;
    QTest::newRow("hyphen") << i << u"WELL-KNOWN - OR NOT -5"_s << u"WELL–KNOWN – OR NOT –5"_s;
    QTest::newRow("words ru") << r << u"ПРИВЕТ МИР"_s << u""_s;
    QTest::newRow("sentences ru") << r << u"СЪЕШЬ ЕЩЁ ЭТИХ МЯГКИХ БУЛОК. ДА, ВЫПЕЙ ЧАЮ!"_s
                                  << u"СЪЕШЬ ЕЩЕ ЭТИХ МЯГКИХ БУЛОК. ДА, ВЫПЕЙ ЧАЮ!"_s;
    QTest::newRow("lines ru") << r << u"ПЕРВАЯ СТРОКА.\nВТОРАЯ: 1.5; 2,5?\n\"ЦИТАТА\" (СКОБКИ)"_s << u""_s;
    QTest::newRow("dashes and quotes ru") << r << u"КТО-ТО — «ТАМ»"_s << u"КТО–ТО – \"ТАМ\""_s;
    QTest::newRow("Latin calls ru") << r << u"CQ CQ DE RA3ABC K"_s << u"ЦЩ ЦЩ ДЕ РА3АБЦ К"_s;
    QTest::newRow("error signal ru") << r << u"ОШИБКА <HH> ЗАНОВО. <SK>"_s << u""_s;
}

void TestDictionaries::sentences()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, back);
    if (back.isEmpty())
        back = text;
    const QList<Sign> signs = signsOf(name);
    const QString morse = toMorse(name, text);
    QCOMPARE(morse, render(signs, back));

    for (bool pros : {false, true})
        QCOMPARE(toText(name, toMorse(name, text, pros), pros), back);
    QCOMPARE(toText(name, DecodeMrc(EncodeMrc(morse))), back);
    QCOMPARE(toText(name, DecodeMrc(render(signs, back, kCommonMrc))), back);
    QCOMPARE(toMorse(name, toText(name, morse)), morse);

    // As the key types it: each gap as wide as the key may make it.
    for (int element : {0, 1}) {
        for (int letter : {2, 3, 4}) {
            for (int word : {5, 6, 7, 8, 9, 10, 11}) {
                for (int trail : {2, 3, 4, 10}) {
                    const QString keyed = render(signs, back, keyLayout(element, letter, word, trail));
                    const QString got = toText(name, keyed);
                    QVERIFY2(got == back,
                             qPrintable(u"%1 %2 %3 %4: "_s.arg(element).arg(letter).arg(word).arg(trail) + got));
                    QCOMPARE(toMorse(name, got), morse);
                }
            }
        }
    }
}

void TestDictionaries::keyedGaps_data()
{
    QTest::addColumn<QString>("morse");
    QTest::addColumn<QString>("text");
    // "AB C" (".-" "-..." "-.-.") with the gaps as the key may type them.
    const auto keyed = [](int element, int letter, int word, int trail) {
        const QString e(element, u' ');
        return u"."_s + e + u"-"_s + QString(letter, u' ') + u"-"_s + e + u"."_s + e + u"."_s + e + u"."_s +
               QString(word, u' ') + u"-"_s + e + u"."_s + e + u"-"_s + e + u"."_s + QString(trail, u' ');
    };
    QTest::newRow("standard") << keyed(1, 3, 7, 3) << u"AB C"_s;
    QTest::newRow("adjacent elements") << keyed(0, 3, 7, 3) << u"AB C"_s;
    QTest::newRow("letter gap 2") << keyed(1, 2, 7, 3) << u"AB C"_s;
    QTest::newRow("letter gap 4") << keyed(1, 4, 7, 3) << u"AB C"_s;
    QTest::newRow("word gap 5") << keyed(1, 3, 5, 3) << u"AB C"_s;
    QTest::newRow("word gap 6") << keyed(1, 3, 6, 3) << u"AB C"_s;
    QTest::newRow("word gap 8") << keyed(1, 3, 8, 3) << u"AB C"_s;
    QTest::newRow("word gap 10") << keyed(1, 3, 10, 3) << u"AB C"_s;
    QTest::newRow("word gap 11") << keyed(1, 3, 11, 3) << u"AB C"_s;
    QTest::newRow("no gap at the end") << keyed(1, 3, 7, 0) << u"AB C"_s;
    QTest::newRow("one space at the end") << keyed(1, 3, 7, 1) << u"AB C "_s;
    QTest::newRow("pause at the end") << keyed(1, 3, 7, 10) << u"AB C"_s;
    QTest::newRow("pause at the start") << QString(10, u' ') + keyed(1, 3, 7, 3) << u" AB C"_s;
    QTest::newRow("word being keyed") << u".   -       -"_s << u"ET T"_s;
    QTest::newRow("after a period, word being keyed") << u". - . - . -       -"_s << u". T"_s;
    // Limits: two spaces inside a letter are a letter gap; past eleven spaces a pause may
    // no longer read as one word gap.
    QTest::newRow("element gap 2") << keyed(2, 3, 7, 3) << u"ETTEEE TETE"_s;
    QTest::newRow("word gap 13") << keyed(1, 3, 13, 3) << u"ABC"_s;
    // E's code is a lone dot, which the pairs for a last letter without a gap cannot tell
    // from a period read before them: such an E stays a dot until its gap is keyed.
    QTest::newRow("E without a gap at the end") << u"- . . .   ."_s << u"B."_s;
    QTest::newRow("E with one space at the end") << u"- . . .   . "_s << u"B. "_s;
    QTest::newRow("E with its gap at the end") << u"- . . .   .  "_s << u"BE"_s;
    QTest::newRow("E without a gap before a line end") << u".\n- . . .   "_s << u".\nB"_s;
}

void TestDictionaries::keyedGaps()
{
    QFETCH(QString, morse);
    QFETCH(QString, text);
    QCOMPARE(toText(u"MorseInt.dic"_s, morse), text);
    QCOMPARE(toText(u"MorseInt.dic"_s, morse, true), text);
}

void TestDictionaries::prosigns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withPass");
    QTest::addColumn<QString>("withoutPass");
    const QString i = u"MorseInt.dic"_s;
    const QString r = u"MorseRu.dic"_s;
    const QString ar = u". - . - .   "_s;
    // MorseInt knows every prosign name itself; the pass finds nothing left to join.
    QTest::newRow("AR") << i << u"<AR>"_s << ar << ar;
    QTest::newRow("SK") << i << u"<SK>"_s << u". . . - . -   "_s << u". . . - . -   "_s;
    QTest::newRow("AR between words") << i << u"K <AR> K"_s
                                      << u"- . -"_s + kWordGap + u". - . - ."_s + kWordGap + u"- . -   "_s
                                      << u"- . -"_s + kWordGap + u". - . - ."_s + kWordGap + u"- . -   "_s;
    // In Cyrillic letters the names go through the Russian letters' codes, and the pass
    // joins them.
    QTest::newRow("АР") << r << u"<АР>"_s << ar << u"<. -   . - .   >"_s;
    QTest::newRow("СК") << r << u"<СК>"_s << u". . . - . -   "_s << u"<. . .   - . -   >"_s;
    QTest::newRow("СОС") << r << u"<СОС>"_s << u". . . - - - . . .   "_s << u"<. . .   - - -   . . .   >"_s;
    QTest::newRow("БТ between words") << r << u"Я <БТ> Я"_s
                                      << u". - . -"_s + kWordGap + u"- . . . -"_s + kWordGap + u". - . -   "_s
                                      << u". - . -    <- . . .   -   >    . - . -   "_s;
    QTest::newRow("Latin name in MorseRu") << r << u"<AR>"_s << ar << ar;
    // The written notation: the pass joins the letters in their written form too.
    const QString iw = u"MorseIntWritten.dic"_s;
    const QString rw = u"MorseRuWritten.dic"_s;
    QTest::newRow("written AR") << iw << u"<AR>"_s << u".-.-."_s << u".-.-."_s;
    QTest::newRow("written АР") << rw << u"<АР>"_s << u".-.-."_s << u"<.- .-.>"_s;
    QTest::newRow("written СОС") << rw << u"<СОС>"_s << u"...---..."_s << u"<... --- ...>"_s;
    QTest::newRow("written БТ between words")
        << rw << u"Я <БТ> Я"_s << u".-.- / -...- / .-.-"_s << u".-.- / <-... -> / .-.-"_s;
    QTest::newRow("written Latin name in Russian") << rw << u"<SK>"_s << u"...-.-"_s << u"...-.-"_s;
    // Not a prosign: stays as written.
    QTest::newRow("other letters") << i << u"<ABC>"_s << u"<. -   - . . .   - . - .   >"_s
                                   << u"<. -   - . . .   - . - .   >"_s;
}

void TestDictionaries::prosigns()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, withPass);
    QFETCH(QString, withoutPass);
    QCOMPARE(toMorse(name, text, true), withPass);
    QCOMPARE(toMorse(name, text, false), withoutPass);
}

void TestDictionaries::prosignDictionary_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("back");
    QTest::newRow("AA") << u"AA"_s << u".-.-"_s << u"<AA>"_s;
    QTest::newRow("AR") << u"AR"_s << u".-.-."_s << u"+"_s;
    QTest::newRow("AS") << u"AS"_s << u".-..."_s << u"&"_s;
    QTest::newRow("BK") << u"BK"_s << u"-...-.-"_s << u"<BK>"_s;
    QTest::newRow("BT") << u"BT"_s << u"-...-"_s << u"="_s;
    QTest::newRow("CL") << u"CL"_s << u"-.-..-.."_s << u"<CL>"_s;
    QTest::newRow("CT") << u"CT"_s << u"-.-.-"_s << u"<KA>"_s;
    QTest::newRow("HH") << u"HH"_s << u"........"_s << u"<HH>"_s;
    QTest::newRow("KA") << u"KA"_s << u"-.-.-"_s << u"<KA>"_s;
    QTest::newRow("KN") << u"KN"_s << u"-.--."_s << u"("_s;
    QTest::newRow("SK") << u"SK"_s << u"...-.-"_s << u"<SK>"_s;
    QTest::newRow("SN") << u"SN"_s << u"...-."_s << u"<SN>"_s;
    QTest::newRow("SOS") << u"SOS"_s << u"...---..."_s << u"<SOS>"_s;
    QTest::newRow("VE") << u"VE"_s << u"...-."_s << u"<SN>"_s;
}

// Every pair of pros.dic: the letters of a prosign between angle brackets, as a Morse
// dictionary writes them, become the joined code; MorseInt reads that code back.
void TestDictionaries::prosignDictionary()
{
    QFETCH(QString, letters);
    QFETCH(QString, code);
    QFETCH(QString, back);
    const QString joined = spaced(code) + kLetterGap;
    const QString bracketed = u'<' + toMorse(u"MorseInt.dic"_s, letters) + u'>';
    const mdlLexbind& pros = dic(u"pros.dic"_s);
    QCOMPARE(pros.ApplyDic(bracketed, mdlLexbind::ModeForward), joined);
    QCOMPARE(pros.ApplyDic(u"- -   "_s + u' ' + bracketed, mdlLexbind::ModeForward), u"- -"_s + kWordGap + joined);
    QCOMPARE(toMorse(u"MorseInt.dic"_s, u'<' + letters + u'>', true), joined);
    QCOMPARE(toText(u"MorseInt.dic"_s, joined, true), back);
}

void TestDictionaries::prosignPassLeavesOtherTextAlone()
{
    // Decoded text and transliterated text never hold a bracketed Morse prosign.
    const QString russian = u"<АР> СЪЁЖИЛСЯ ЩЕГОЛ. <SK> <AR>"_s;
    const QString latin = toMorse(u"RuEnT.dic"_s, russian);
    QCOMPARE(toMorse(u"RuEnT.dic"_s, russian, true), latin);
    QCOMPARE(toText(u"RuEnT.dic"_s, latin, true), toText(u"RuEnT.dic"_s, latin));
    const QString morse = toMorse(u"MorseInt.dic"_s, u"<SK> <HH> + = (AR)"_s);
    QCOMPARE(toText(u"MorseInt.dic"_s, morse, true), u"<SK> <HH> + = (AR)"_s);
}

void TestDictionaries::transliterationLetters()
{
    // Every letter, every two letters and every three letters of the alphabet read back,
    // except where a sign follows a sign, which Russian never writes.
    const QString letters = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_s;
    const QString signs = u"ЪЬ"_s;
    for (QChar a : letters) {
        for (QChar b : letters) {
            for (int k = -1; k < letters.size(); ++k) {
                QString text = QString(a) + b;
                if (k >= 0)
                    text += letters[k];
                if ((signs.contains(a) && signs.contains(b)) ||
                    (k >= 0 && signs.contains(b) && signs.contains(letters[k])))
                    continue;
                const QString latin = toMorse(u"RuEnT.dic"_s, text);
                QVERIFY2(std::all_of(latin.begin(), latin.end(), [](QChar c) { return c.unicode() < 128; }),
                         qPrintable(text));
                QVERIFY2(toText(u"RuEnT.dic"_s, latin) == text, qPrintable(text + u' ' + latin));
            }
        }
    }
}

void TestDictionaries::transliterationWords_data()
{
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("latin");
    QTest::newRow("plain") << u"ПРИВЕТ, МИР!"_s << u"PRIVET, MIR!"_s;
    QTest::newRow("clusters") << u"ЖУК ХОЧЕТ ЩИ, ЦАРЬ ШЬЁТ"_s << u"ZHUK KHOCHET SHCHI, CAR' SH'YOT"_s;
    QTest::newRow("signs") << u"СЪЕЛ ОБЪЁМ, ДЕНЬ ВЬЮГИ"_s << u"S''EL OB''YOM, DEN' V'YUGI"_s;
    QTest::newRow("Э Ю Я Й Ы") << u"ЭХО ЮЛЯ ЙОГ РАЙОН МЫ"_s << u"EHKHO YULYA JOG RAJON MY"_s;
    // Letters whose plain spellings would run together into another letter.
    QTest::newRow("ШЧ") << u"ВЕСНУШЧАТЫЙ"_s << u"VESNUSH-CHATYJ"_s;
    QTest::newRow("ЫУ ЫА ЫО") << u"ВЫУЧИТЬ, ВЫАЛ, ВЫОЗ"_s << u"VY-UCHIT', VY-AL, VY-OZ"_s;
    QTest::newRow("С Х and Т С") << u"СХОДКА ДЕТСТВО КХ ЗХ ЦХ ЕХ"_s << u"SKHODKA DETSTVO KKH ZKH CKH EKH"_s;
}

void TestDictionaries::transliterationWords()
{
    QFETCH(QString, russian);
    QFETCH(QString, latin);
    for (bool pros : {false, true}) {
        QCOMPARE(toMorse(u"RuEnT.dic"_s, russian, pros), latin);
        QCOMPARE(toMorse(u"RuEnT.dic"_s, russian.toLower(), pros), latin);
        QCOMPARE(toText(u"RuEnT.dic"_s, latin, pros), russian);
        QCOMPARE(toText(u"RuEnT.dic"_s, latin.toLower(), pros), russian);
    }
}

void TestDictionaries::limits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    const QString i = u"MorseInt.dic"_s;
    const QString r = u"MorseRu.dic"_s;
    const QString t = u"RuEnT.dic"_s;
    // Text to Morse and back. A hyphen's pair would rewrite the dashes of the period's
    // code or the other way round, so the hyphen's code reads back as the en dash.
    QTest::newRow("hyphen") << i << u"A-B"_s << u"A–B"_s;
    QTest::newRow("hyphen ru") << r << u"А-Б"_s << u"А–Б"_s;
    // Ё shares Е's code.
    QTest::newRow("Ё") << r << u"ЁЖ"_s << u"ЕЖ"_s;
    // Periods separated by single spaces are dots again to the pairs that read a last
    // letter without a gap.
    QTest::newRow("period space period") << i << u"A. .B"_s << u"AIB"_s;
    QTest::newRow("spaced ellipsis") << i << u". . ."_s << u"S"_s;
    QTest::newRow("period space period ru") << r << u"А. .Б"_s << u"АИБ"_s;
    // Spaces only exist in Morse as gaps after or between letters.
    QTest::newRow("two spaces") << i << u"A  B"_s << u"A B"_s;
    QTest::newRow("leading space") << i << u" A"_s << u"A"_s;
    QTest::newRow("trailing space") << i << u"A "_s << u"A"_s;
    QTest::newRow("space at a line start") << i << u"A\n B"_s << u"A\nB"_s;
    QTest::newRow("spaces around an unknown character") << i << u"A # B"_s << u"A#B"_s;
    QTest::newRow("an unknown character is kept") << i << u"A#B"_s << u"A#B"_s;
    // Latin letters in a Russian text turn Cyrillic where a reading exists; an apostrophe
    // reads back as the soft sign.
    QTest::newRow("Latin in Russian") << t << u"ZOO WH"_s << u"ЗОО WH"_s;
    QTest::newRow("apostrophe") << t << u"Д'АР"_s << u"ДЬАР"_s;
    // The dictionaries' own working characters, typed into a text.
    QTest::newRow("gap mark") << i << u"A¦B"_s << u"A B"_s;
    QTest::newRow("period stand-in") << i << u"A¶"_s << u"A."_s;
}

void TestDictionaries::limits()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    QCOMPARE(toText(name, toMorse(name, text)), readBack);
    QCOMPARE(toText(name, toMorse(name, text, true), true), readBack);
}

void TestDictionaries::writtenEverySign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("back");
    for (const QString& name : {u"MorseIntWritten.dic"_s, u"MorseRuWritten.dic"_s}) {
        for (const Sign& s : signsOf(name))
            QTest::addRow("%s %s", qPrintable(name.chopped(4)), qPrintable(s.text))
                << name << s.text << s.code << s.back;
    }
}

void TestDictionaries::writtenEverySign()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, back);
    for (bool pros : {false, true}) {
        QCOMPARE(toMorse(name, text, pros), code);
        QCOMPARE(toMorse(name, text.toLower(), pros), code);
        QCOMPARE(toText(name, code, pros), back);
        QCOMPARE(toMorse(name, toText(name, code, pros), pros), code);
    }
    // A sign beside other signs and gaps of every kind, as pasted from elsewhere.
    const QString a = name.startsWith(u"MorseInt"_s) ? u"A"_s : u"А"_s;
    const QStringList letterGaps{u" "_s};
    const QStringList wordGaps{u"/"_s, u" /"_s, u"/ "_s, u" / "_s, u"  "_s, u"   "_s, u"       "_s, u" / / "_s};
    QCOMPARE(toText(name, u".- "_s + code + u" .-"_s), a + back + a);
    for (const QString& gap : wordGaps)
        QCOMPARE(toText(name, u".-"_s + gap + code + gap + u".-"_s), a + u' ' + back + u' ' + a);
    QCOMPARE(toText(name, u".-\n"_s + code + u"\n.-"_s), a + u'\n' + back + u'\n' + a);
    QCOMPARE(toText(name, u" "_s + code + u" "_s), back);
}

void TestDictionaries::writtenSentences_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("back");
    const QString i = u"MorseIntWritten.dic"_s;
    const QString r = u"MorseRuWritten.dic"_s;
    QTest::newRow("words") << i << u"MORSE CODE"_s << u""_s;
    QTest::newRow("calls") << i << u"CQ CQ DE RA3ABC K"_s << u""_s;
    QTest::newRow("sentences") << i << u"THE END. A NEW START, OR NOT? YES!"_s << u""_s;
    QTest::newRow("lines") << i << u"LINE ONE.\nLINE TWO\n\nAFTER AN EMPTY LINE."_s << u""_s;
    QTest::newRow("periods") << i << u"E.G. 3.14 AND .5 OR 2.5. WAIT... . . E E"_s << u""_s;
    QTest::newRow("hyphen and slash") << i << u"WELL-KNOWN - OR NOT -5 A/B 1 / 2"_s << u""_s;
    QTest::newRow("dashes") << i << u"A–B — C"_s << u"A-B - C"_s;
    QTest::newRow("punctuation") << i << u"(1+1=2) \"IT'S\" A/B: X; Y_Z $5 @HOME & CO"_s << u""_s;
    QTest::newRow("prosigns") << i << u"<KA> QRV <BK> 73 <SK> <SOS> <HH> <AA>"_s << u""_s;
    QTest::newRow("words ru") << r << u"ПРИВЕТ МИР"_s << u""_s;
    QTest::newRow("sentences ru") << r << u"СЪЕШЬ ЕЩЁ ЭТИХ МЯГКИХ БУЛОК. ДА, ВЫПЕЙ ЧАЮ!"_s
                                  << u"СЪЕШЬ ЕЩЕ ЭТИХ МЯГКИХ БУЛОК. ДА, ВЫПЕЙ ЧАЮ!"_s;
    QTest::newRow("lines ru") << r << u"ПЕРВАЯ СТРОКА.\nВТОРАЯ: 1.5; 2,5?\n\"ЦИТАТА\" (СКОБКИ)"_s << u""_s;
    QTest::newRow("dashes and quotes ru") << r << u"КТО-ТО — «ТАМ»"_s << u"КТО-ТО - \"ТАМ\""_s;
    QTest::newRow("Latin calls ru") << r << u"CQ CQ DE RA3ABC K"_s << u"ЦЩ ЦЩ ДЕ РА3АБЦ К"_s;
}

// Text to the written notation and back; the Morse also reads back when its word gaps are
// written as "/" with or without spaces, or as runs of spaces.
void TestDictionaries::writtenSentences()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, back);
    if (back.isEmpty())
        back = text;
    const QList<Sign> signs = signsOf(name);
    const QString morse = toMorse(name, text);
    QCOMPARE(morse, render(signs, back, kWritten));
    for (bool pros : {false, true})
        QCOMPARE(toText(name, toMorse(name, text, pros), pros), back);
    QCOMPARE(toMorse(name, toText(name, morse)), morse);
    for (const QString& gap : {u"/"_s, u" /"_s, u"/ "_s, u"  "_s, u"   "_s, u"       "_s, u"  /  "_s}) {
        Layout pasted = kWritten;
        pasted.word = gap;
        QCOMPARE(toText(name, render(signs, back, pasted)), back);
    }
}

void TestDictionaries::writtenPasted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("morse");
    QTest::addColumn<QString>("text");
    const QString i = u"MorseIntWritten.dic"_s;
    const QString r = u"MorseRuWritten.dic"_s;
    QTest::newRow("three spaces between words") << i << u"-- --- .-. ... .   -.-. --- -.. ."_s << u"MORSE CODE"_s;
    QTest::newRow("slash between words") << i << u".- -... / -.-."_s << u"AB C"_s;
    QTest::newRow("both separators") << i << u"-.-. --.- / -.-. --.-   -.. .  /  -.-"_s << u"CQ CQ DE K"_s;
    QTest::newRow("slash without spaces") << i << u"... --- .../... --- ..."_s << u"SOS SOS"_s;
    QTest::newRow("gaps at the ends") << i << u" .- -... /"_s << u"AB "_s;
    QTest::newRow("lines") << i << u".- -...\n-.-. / -..\n"_s << u"AB\nC D\n"_s;
    QTest::newRow("ru") << r << u".--. .-. .. .-- . - / -- .. .-."_s << u"ПРИВЕТ МИР"_s;
    QTest::newRow("ru calls") << r << u"-.-. --.-   -.. ."_s << u"ЦЩ ДЕ"_s;
}

void TestDictionaries::writtenPasted()
{
    QFETCH(QString, name);
    QFETCH(QString, morse);
    QFETCH(QString, text);
    for (bool pros : {false, true})
        QCOMPARE(toText(name, morse, pros), text);
}

QTEST_GUILESS_MAIN(TestDictionaries)
#include "tst_dictionaries.moc"
