// The shipped language files: every text the windows ask for is there in both languages,
// the two files list the same keys, and the "$" placeholders that callers replace survive
// translation.
#include "common/DataFiles.h"
#include "common/TempFiles.h"
#include "platform/IniReader.h"
#include "settings/UiStrings.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Marks a text whose "$" the caller replaces (a line break, a version, a step, a name or a
// count); every other text must hold no "$", or it would be shown literally.
enum class Dollar { None, Replaced };

// One text the program reads: where to find it, and whether its value must hold a "$".
struct UiKey {
    const char* section;
    const char* key;
    Dollar dollar = Dollar::None;
};

// Every section and key the program looks up, spelled as the windows spell them.
const UiKey kUiKeys[] = {
    {"Info", "Name"},
    {"Info", "Info"},
    {"Info", "Copyright"},
    {"Info", "Contact"},
    {"frmsplash", "Label1"},
    {"frmsplash", "Label2", Dollar::Replaced},
    {"StartupSteps", "Init"},
    {"StartupSteps", "LoadSetts"},
    {"StartupSteps", "Error"},
    // main window: the interface translation pass
    {"frmMain", "lblDic"},
    {"frmMain", "Title"},
    {"frmMain", "cmdDic"},
    {"frmMain", "chkRevert"},
    {"frmMain", "mnuFile"},
    {"frmMain", "mnuEdit"},
    {"frmMain", "mnuView"},
    {"frmMain", "mnuHelp"},
    {"frmMain", "mnuFileNew"},
    {"frmMain", "mnuFileOpen"},
    {"frmMain", "mnuFileSave"},
    {"frmMain", "mnuFileSaveAs"},
    {"frmMain", "mnuFilePrint"},
    {"frmMain", "mnuFileExit"},
    {"frmMain", "mnuEditUndo"},
    {"frmMain", "mnuCut"},
    {"frmMain", "mnuCopy"},
    {"frmMain", "mnuPaste"},
    {"frmMain", "mnuEditPasteDT"},
    {"frmMain", "mnuEditFind"},
    {"frmMain", "mnuEditSelectall"},
    {"frmMain", "mnuViewOptions"},
    {"frmMain", "mnuProsigns"},
    {"frmMain", "mnuViewSetFont"},
    {"frmMain", "mnuViewWrap"},
    {"frmMain", "mnuHelpHelp"},
    {"frmMain", "mnuPhpBB"},
    {"frmMain", "mnuBug"},
    {"frmMain", "mnuHelpAbout"},
    {"frmMain", "chkpros"},
    {"frmMain", "mnudicman"},
    {"frmMain", "lblwpm"},
    {"frmMain", "cmdkey"},
    {"frmMain", "chkEnableKey"},
    {"frmMain", "chkEnableKeyName"},
    {"frmMain", "KeyName"},
    {"frmMain", "txtTopName"},
    {"frmMain", "txtBottomName"},
    // main window: messages and dialogs
    {"frmMain", "CantFindProsDic"},
    {"frmMain", "CantLoadDicList", Dollar::Replaced},
    {"frmMain", "FNF"},
    {"frmMain", "BadWPM"},
    {"frmMain", "PleaseRestart"},
    {"frmMain", "FailedAct", Dollar::Replaced},
    {"frmMain", "UntitledFile"},
    {"frmMain", "OpenMask"},
    {"frmMain", "OpenTitle"},
    {"frmMain", "SaveMask"},
    {"frmMain", "SaveTitle"},
    {"frmMain", "SaveAsk"},
    {"frmMain", "SettingsNotSaved", Dollar::Replaced},
    {"frmMain", "NoHelp1"},
    {"frmMain", "NoHelp3"},
    // sound
    {"frmMain", "mnuSound"},
    {"frmMain", "mnuSoundPlay"},
    {"frmMain", "mnuSoundStop"},
    {"frmMain", "mnuFileExportAudio"},
    {"frmMain", "cmdPlay"},
    {"frmMain", "cmdPlayName"},
    {"frmMain", "cmdPlayDesc"},
    {"frmMain", "cmdStop"},
    {"frmMain", "cmdStopName"},
    {"frmMain", "cmdStopDesc"},
    {"frmMain", "NoSound"},
    {"frmMain", "NoMorseDic"},
    {"frmMain", "NoMorseText"},
    {"frmMain", "ExportTitle"},
    {"frmMain", "ExportWav"},
    {"frmMain", "ExportFlac"},
    {"frmMain", "ExportOgg"},
    {"frmMain", "ExportProgress"},
    {"frmMain", "ExportCancel"},
    {"frmMain", "ExportDone"},
    {"frmMain", "ExportCancelled"},
    {"frmMain", "ExportFailed"},
    {"frmMain", "TranslationTooLarge"},
    {"frmSetts", "Title"},
    {"frmSetts", "lblLang"},
    {"frmSetts", "lblColor"},
    {"frmSetts", "cmdSetColor"},
    {"frmSetts", "cmdOk"},
    {"frmSetts", "cmdCancel"},
    {"frmSetts", "lblPitch"},
    {"frmSetts", "spnPitchName"},
    {"frmSetts", "lblVolume"},
    {"frmSetts", "sldVolumeName"},
    {"frmSetts", "lblFarnsworth"},
    {"frmSetts", "spnFarnsworthName"},
    {"frmSetts", "spnFarnsworthOff"},
    {"frmSetts", "chkSidetone"},
    {"frmSetts", "chkSidetoneName"},
    {"frmSetFont", "Title"},
    {"frmSetFont", "frapreview"},
    {"frmSetFont", "chkbold"},
    {"frmSetFont", "chkitalic"},
    {"frmSetFont", "chkUnderlined"},
    {"frmSetFont", "whgw"},
    {"frmSetFont", "cmdok"},
    {"frmSetFont", "cmdcancel"},
    {"frmFindR", "Title"},
    {"frmFindR", "lblWhat"},
    {"frmFindR", "lblWith"},
    {"frmFindR", "chkE"},
    {"frmFindR", "chkRE"},
    {"frmFindR", "cmdFind"},
    {"frmFindR", "cmdReplace"},
    {"frmFindR", "cmdCancel"},
    {"frmFindR", "NoneToFind"},
    {"frmFindR", "NothingFound"},
    {"frmFindR", "InvalRE"},
    {"frmFindR", "NoneToRepl"},
    {"frmFindR", "REF_Title"},
    {"frmFindR", "REF_Found1"},
    {"frmFindR", "REF_Found2"},
    {"frmFindR", "REF_Title2", Dollar::Replaced},
    {"frmFindR", "REBusy"},
    {"frmPrint", "Title"},
    {"frmPrint", "lblOrient"},
    {"frmPrint", "optBook"},
    {"frmPrint", "optAlbum"},
    {"frmPrint", "lblCopys"},
    {"frmPrint", "cmdOk"},
    {"frmPrint", "cmdcancel"},
    {"frmPrint", "Endmark"},
    {"frmPrint", "PrErr"},
    {"frmPrint", "Cantprint"},
    {"frmPrint", "PdfFile"},
    {"frmPrint", "PdfTitle"},
    {"frmPrint", "PdfMask"},
    {"frmPrint", "PrNoJob"},
    // The manager asks for its captions as "frmdicman" and its messages as "frmDicMan".
    {"frmdicman", "Title"},
    {"frmdicman", "lnkInstall"},
    {"frmdicman", "cmdExit"},
    {"frmdicman", "cmdEdit"},
    {"frmdicman", "cmdDelete"},
    {"frmDicMan", "YouMustSelect"},
    {"frmDicMan", "NothingToDel"},
    {"frmDicMan", "DelAsk", Dollar::Replaced},
    {"frmDicMan", "SettingsNotSaved"},
    // The installation window: "frmadddic" for its texts, "frmAddDic" for its filter.
    {"frmadddic", "Title"},
    {"frmadddic", "lblSetDic"},
    {"frmadddic", "txtFiNa"},
    {"frmadddic", "cmdBrowse"},
    {"frmadddic", "lblInternet"},
    {"frmadddic", "lblInternetTT"},
    {"frmadddic", "lblSetName"},
    {"frmadddic", "Label1"},
    {"frmadddic", "txtTitle"},
    {"frmadddic", "cmdGo"},
    {"frmadddic", "cmdCancel"},
    {"frmAddDic", "Mask"},
    {"frmadddic", "ListFull"},
    {"frmadddic", "SettingsNotSaved"},
    {"frmEditDic", "Title"},
    {"frmEditDic", "lblTitle"},
    {"frmEditDic", "lblFile"},
    {"frmEditDic", "cmdselectf"},
    {"frmEditDic", "cmdadd"},
    {"frmEditDic", "cmdedit"},
    {"frmEditDic", "cmddelete"},
    {"frmEditDic", "cmdsave"},
    {"frmEditDic", "cmdcancel"},
    {"frmEditDic", "SettingsNotSaved"},
    {"frmAbout", "Title"},
    {"frmAbout", "lblTitle"},
    {"frmAbout", "lblVersion", Dollar::Replaced},
    {"frmAbout", "lblLexbind", Dollar::Replaced},
    {"frmAbout", "lblWWW"},
    // Accessible names and descriptions, and what the Morse key's captions are read as.
    {"frmMain", "lblDicName"},
    {"frmMain", "chkRevertName"},
    {"frmMain", "cmdDicName"},
    {"frmMain", "chkProsName"},
    {"frmMain", "txtWPMName"},
    {"frmMain", "sbWPMName"},
    {"frmMain", "optAName"},
    {"frmMain", "optADesc"},
    {"frmMain", "optBName"},
    {"frmMain", "optBDesc"},
    {"frmMain", "KeyReady"},
    {"frmMain", "KeyDot"},
    {"frmMain", "KeyDash"},
    {"frmMain", "KeyPause"},
    {"frmMain", "KeyIdle"},
    {"frmSetts", "txtLangName"},
    {"frmSetts", "cmdColorName"},
    {"frmSetts", "actLanguagesName"},
    {"frmSetFont", "lstFontsName"},
    {"frmSetFont", "txtFoNaName"},
    {"frmSetFont", "txtSizeName"},
    {"frmSetFont", "chkBoldName"},
    {"frmSetFont", "chkItalicName"},
    {"frmSetFont", "chkUnderlinedName"},
    {"frmSetFont", "txtExampleName"},
    {"frmFindR", "txtFindName"},
    {"frmFindR", "txtReplaceName"},
    {"frmFindR", "txtFoundName"},
    {"frmPrint", "List1Name"},
    {"frmPrint", "txtCopysName"},
    {"frmPrint", "Image1Name"},
    {"frmPrint", "Image2Name"},
    {"frmdicman", "lstDicsName"},
    {"frmadddic", "txtFiNaName"},
    {"frmadddic", "txtTitleName"},
    {"frmEditDic", "txtTitleName"},
    {"frmEditDic", "txtFiNaName"},
    {"frmEditDic", "lstDic(0)Name"},
    {"frmEditDic", "lstDic(1)Name"},
    {"frmEditDic", "txtEdit(0)Name"},
    {"frmEditDic", "txtEdit(1)Name"},
    {"frmAbout", "picIconName"},
    {"frmAbout", "picIconDesc"},
};

// Filters in the file dialog's "description|pattern|description|pattern" form.
const UiKey kFilterKeys[] = {
    {"frmMain", "OpenMask"}, {"frmMain", "SaveMask"}, {"frmAddDic", "Mask"}, {"frmPrint", "PdfMask"}};

// Index 0 is English and index 1 Russian; everyText and sameKeysInBothFiles compare entries [0]
// and [1] across the two files.
const char* const kLanguages[] = {"en", "ru"};

// TONVIK_APP_DIR is a compile-time string joined to the path by literal concatenation, so the
// shipped files are read in place.
QString languageFile(const QString& language)
{
    return QStringLiteral(TONVIK_APP_DIR "/") + language + u".ini"_s;
}

// "section/key" in lower case, as the reader matches names.
QString pairName(const QString& section, const QString& key)
{
    // Both parts are lower-cased, so "frmdicman/Title" and "frmDicMan/Title" give the same name;
    // that is why those sections can be spelled both ways.
    return section.toLower() + u'/' + key.toLower();
}

// An empty error means the whole file parsed; after a failure, pairs holds only the lines read
// before it.
struct ParsedFile {
    QString error;
    QStringList pairs; // in file order, duplicates kept
};

// An independent reading of the file's layout, stricter than the reader: UTF-8, every line
// ended by CR LF, nothing but comments, section headers and key=value lines.
ParsedFile parse(const QString& path)
{
    ParsedFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = path + u": "_s + file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    // A stateless decoder used once over all the bytes, so hasError reports any bad sequence in
    // the file.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError()) {
        result.error = path + u": not valid UTF-8"_s;
        return result;
    }
    // An empty file fails here too, and the check has to come before chopped(2) removes the final
    // CR LF.
    if (!text.endsWith(u"\r\n"_s)) {
        result.error = path + u": the last line has no CR LF"_s;
        return result;
    }
    QString section;
    // Removing the final CR LF first keeps split from adding an empty last line.
    const QStringList lines = text.chopped(2).split(u"\r\n"_s);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString where = path + u':' + QString::number(i + 1) + u": "_s;
        // After splitting on CR LF, any CR or LF still inside a line was a bare line end.
        if (line.contains(u'\r') || line.contains(u'\n')) {
            result.error = where + u"a line end other than CR LF"_s;
            return result;
        }
        // Blank lines, and lines whose first character is ";", are comments and are skipped.
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                result.error = where + u"broken section header"_s;
                return result;
            }
            // The name between the brackets. An empty "[]" leaves section empty, so any key after
            // it fails the check below.
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 rejects both a line without "=" and a line whose key is empty; a key before any
        // header fails as well.
        if (eq <= 0 || section.isEmpty()) {
            result.error = where + u"not a key=value line inside a section"_s;
            return result;
        }
        // The key is taken exactly as written up to "=", with no trimming.
        result.pairs.append(pairName(section, line.left(eq)));
    }
    return result;
}

} // namespace

class tst_LanguageFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyText_data();
    void everyText();
    void sameKeysInBothFiles();
    void fileFilters_data();
    void fileFilters();
    void installedLanguages();
};

// One row per UiKey, named "section/key", so a failure names the missing text.
void tst_LanguageFiles::everyText_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("replaced");
    for (const UiKey& k : kUiKeys)
        QTest::addRow("%s/%s", k.section, k.key)
            << QString::fromLatin1(k.section) << QString::fromLatin1(k.key) << (k.dollar == Dollar::Replaced);
}

void tst_LanguageFiles::everyText()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, replaced);

    // Each row reads its key from both languages, using the same lookup the windows use.
    const IniReader reader;
    QList<qsizetype> dollars;
    for (const char* language : kLanguages) {
        const QString value = reader.ReadString(section, key, languageFile(QString::fromLatin1(language)));
        // An empty value counts as missing.
        QVERIFY2(!value.isEmpty(), language);
        dollars.append(value.count(u'$'));
        if (replaced)
            QVERIFY2(dollars.last() > 0, qPrintable(QString::fromLatin1(language) + u": no $ in "_s + value));
        else
            QVERIFY2(dollars.last() == 0, qPrintable(QString::fromLatin1(language) + u": stray $ in "_s + value));
    }
    // Both translations must hold the same number of "$" signs, so the caller's replacements line
    // up.
    QCOMPARE(dollars[1], dollars[0]);
}

void tst_LanguageFiles::sameKeysInBothFiles()
{
    // The lower-cased name of every text the program asks for.
    QSet<QString> wanted;
    for (const UiKey& k : kUiKeys)
        wanted.insert(pairName(QString::fromLatin1(k.section), QString::fromLatin1(k.key)));

    QList<QSet<QString>> found;
    for (const char* language : kLanguages) {
        const ParsedFile file = parse(languageFile(QString::fromLatin1(language)));
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        // Duplicates fold in the set, so comparing sizes finds any key written twice in a file.
        const QSet<QString> pairs(file.pairs.cbegin(), file.pairs.cend());
        // The reader returns the first of two equal keys; a second one would be dead text.
        QCOMPARE(pairs.size(), file.pairs.size());
        // A key no window asks for is a misspelling or a leftover.
        QCOMPARE(pairs - wanted, QSet<QString>());
        found.append(pairs);
    }
    // The two files must hold the same keys. They may lack a wanted key only if everyText fails,
    // since a missing key reads as empty there.
    QCOMPARE(found[1] - found[0], QSet<QString>());
    QCOMPARE(found[0] - found[1], QSet<QString>());
}

// One row per language and filter, such as "en OpenMask".
void tst_LanguageFiles::fileFilters_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    for (const char* language : kLanguages)
        for (const UiKey& k : kFilterKeys)
            QTest::addRow("%s %s", language, k.key) << languageFile(QString::fromLatin1(language))
                                                    << QString::fromLatin1(k.section) << QString::fromLatin1(k.key);
}

void tst_LanguageFiles::fileFilters()
{
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);

    // Splitting on "|" should leave an even number of parts: descriptions at even indexes and
    // patterns after each one.
    const QStringList parts = IniReader().ReadString(section, key, file).split(u'|');
    QVERIFY2(parts.size() >= 2 && parts.size() % 2 == 0, qPrintable(parts.join(u'|')));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QVERIFY2(!parts[i].trimmed().isEmpty(), "a filter without a description");
        const QString& patterns = parts[i + 1];
        // A pattern list must be non-empty and space-free, and each ";" entry must start with "*".
        // For example, "Text|*.txt;*.text|All|*" passes.
        QVERIFY2(!patterns.isEmpty() && !patterns.contains(u' '), qPrintable(patterns));
        for (const QString& pattern : patterns.split(u';'))
            QVERIFY2(pattern.startsWith(u'*'), qPrintable(patterns));
    }
    // Whatever a file is called, it can still be chosen.
    QCOMPARE(parts.last(), u"*"_s);
}

// A temporary folder where de.ini counts as a language even though it holds one key, while
// tonvik-defaults.ini, notes.txt and a folder named folder.ini do not. The names are expected in
// alphabetical order.
void tst_LanguageFiles::installedLanguages()
{
    TempFolder app;
    // The two shipped files are copied in as they are, next to the made-up ones.
    app.write(u"en.ini"_s, shippedFile(u"en.ini"_s));
    app.write(u"ru.ini"_s, shippedFile(u"ru.ini"_s));
    app.write(u"de.ini"_s, "[frmMain]\r\nTitle=Tonvik\r\n");
    app.write(u"tonvik-defaults.ini"_s, "[Dics]\r\nDCount=1\r\n");
    app.write(u"notes.txt"_s, "[Info]\r\nName=Not a language\r\n");
    QVERIFY(QDir(app.root()).mkdir(u"folder.ini"_s));
    // The "::" reaches the free function; an unqualified name here would find this slot of the
    // same name.
    QCOMPARE(::installedLanguages(app.root()), (QStringList{u"de"_s, u"en"_s, u"ru"_s}));
}

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(tst_LanguageFiles)
#include "tst_languagefiles.moc"
