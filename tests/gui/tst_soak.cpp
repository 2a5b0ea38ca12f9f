// The main window under a long run of random use: edits, undos, pastes, dictionary and
// direction switches, keying, new documents, opening and saving. Nothing may crash or trip a
// sanitizer, and the memory the process holds must not keep growing.
#include "common/MainWindowFixture.h"
#include "common/TestSeed.h"
#include "key/gui/KeyEmulator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
#define TONVIK_ASAN 1
// The sanitizer runtime's count of heap bytes in use (its header does not ship with g++).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace Qt::StringLiterals;

namespace
{

// The memory this process holds, in kilobytes: its resident memory, or under
// AddressSanitizer the heap in use (freed blocks wait in its quarantine, which fills the
// resident memory by design).
const char* const kMeasure =
#ifdef TONVIK_ASAN
    "heap in use";
#else
    "resident memory";
#endif

qint64 residentKb()
{
#ifdef TONVIK_ASAN
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes() / 1024);
#endif
    QFile f(u"/proc/self/statm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

QRandomGenerator soakGenerator()
{
    // A fixed seed by default, so every run does the same; TONVIK_TEST_SEED tries others.
    if (qEnvironmentVariableIsSet("TONVIK_TEST_SEED"))
        return seededGenerator("tst_soak");
    constexpr quint32 kSeed = 20261213;
    qInfo("tst_soak: random seed %u (TONVIK_TEST_SEED=%u repeats it)", kSeed, kSeed);
    return QRandomGenerator(kSeed);
}

const QByteArray kLanguage = "[frmMain]\r\nTitle=Tonvik\r\nUntitledFile=Untitled\r\n"
                             "CantFindProsDic=No prosigns\r\n";
// Keyed Morse and a second small dictionary; the shipped ones are added too.
const QByteArray kKeyed = "A\r\n. -\r\nB\r\n- . . .\r\nE\r\n.\r\nT\r\n-\r\n";
const QByteArray kWords = "HELLO\r\nПРИВЕТ\r\nWORLD\r\nМИР\r\n";
const QByteArray kPros = "<AR>\r\n. - . - .\r\n";

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomUseKeepsMemoryFlat();
};

void TestSoak::randomUseKeepsMemoryFlat()
{
    QRandomGenerator rng = soakGenerator();
    MainWindowFixture f{kLanguage};
    f.installShipped({u"MorseInt.dic"_s, u"MorseIntWritten.dic"_s});
    f.installDictionaries({{u"keyed.dic"_s, kKeyed},
                           {u"words.dic"_s, kWords},
                           {u"MorseInt.dic"_s, shippedFile(u"MorseInt.dic"_s)},
                           {u"MorseIntWritten.dic"_s, shippedFile(u"MorseIntWritten.dic"_s)}});
    f.app.write(u"pros.dic"_s, kPros);
    frmMain& w = f.open();
    w.keyEmulator()->RateChanged();
    TempFolder docs;
    const QStringList names{u"a.txt"_s, u"b.mrc"_s, u"c.txt"_s, u"missing.txt"_s};

    const QString alphabet = u"ABCXYZ .-\nПРИВЕТ<>01"_s;
    auto randomText = [&](int most) {
        QString s;
        for (int n = static_cast<int>(rng.bounded(most)) + 1; n > 0; --n)
            s += alphabet[rng.bounded(alphabet.size())];
        return s;
    };
    auto randomPosition = [&](QPlainTextEdit* pane) {
        return static_cast<int>(rng.bounded(pane->document()->characterCount()));
    };
    auto pick = [&]() { return docs.path(names[rng.bounded(names.size())]); };
    bool keyDown = false;

    auto act = [&]() {
        QPlainTextEdit* pane = w.ActiveBox;
        switch (rng.bounded(16)) {
        case 0:
        case 1:
        case 2: { // typing
            QTextCursor c(pane->document());
            c.setPosition(randomPosition(pane));
            c.insertText(randomText(8));
            break;
        }
        case 3: { // deleting a stretch
            QTextCursor c(pane->document());
            c.setPosition(randomPosition(pane));
            c.setPosition(randomPosition(pane), QTextCursor::KeepAnchor);
            c.removeSelectedText();
            break;
        }
        case 4:
            w.EditUndo();
            break;
        case 5: {
            QApplication::clipboard()->setText(randomText(rng.bounded(8) == 0 ? 2000 : 40));
            QTextCursor c = pane->textCursor();
            c.setPosition(randomPosition(pane));
            pane->setTextCursor(c);
            rng.bounded(2) ? w.EditPaste() : w.EditPasteDT();
            break;
        }
        case 6:
            w.EditSelectAll();
            rng.bounded(2) ? w.EditCut() : w.EditCopy();
            break;
        case 7:
            w.cmbDic->setCurrentIndex(static_cast<int>(rng.bounded(w.cmbDic->count())));
            break;
        case 8:
            rng.bounded(2) ? w.chkRevert->click() : w.ActivatePane(w.PassiveBox);
            break;
        case 9:
            w.chkPros->click();
            break;
        case 10:
            w.chkEnableKey->click();
            w.tmrUnderstand->stop(); // ticks come from the test
            break;
        case 11:
        case 12:
            if (w.Key->isEnabled()) {
                keyDown ? QTest::mouseRelease(w.Key, Qt::LeftButton) : QTest::mousePress(w.Key, Qt::LeftButton);
                keyDown = !keyDown;
            }
            for (int t = static_cast<int>(rng.bounded(12)); t > 0; --t)
                w.keyEmulator()->Tick();
            break;
        case 13:
            f.messages.answers = {rng.bounded(2) ? MessageService::Answer::No : MessageService::Answer::Yes};
            f.dialogs.answers = {pick()};
            w.FileNew();
            break;
        case 14:
            f.messages.answers = {MessageService::Answer::No};
            f.dialogs.answers = {pick()};
            w.FileOpen();
            break;
        case 15:
            f.dialogs.answers = {pick()};
            rng.bounded(2) ? w.FileSaveAs() : w.FileSave();
            break;
        }
        // Long texts only slow the run down; a new document starts afresh.
        if (w.ActiveBox->document()->characterCount() > 20000) {
            f.messages.answers = {MessageService::Answer::No};
            w.FileNew();
        }
        // What the scripted services record is the test's memory, not the window's.
        f.messages.clear();
        f.dialogs.clear();
    };

    constexpr int kWarmUp = 1000;
    constexpr int kActions = 6000;
    for (int i = 0; i < kWarmUp; ++i)
        act();
    QCoreApplication::processEvents();
    const qint64 before = residentKb();
    for (int i = 0; i < kActions; ++i) {
        act();
        if (i % 500 == 0)
            QCoreApplication::processEvents();
    }
    if (keyDown)
        QTest::mouseRelease(w.Key, Qt::LeftButton);
    QCoreApplication::processEvents();
    const qint64 after = residentKb();
    qInfo("tst_soak: %d actions after %d of warm-up; %s %lld kB at the start, %lld kB at the end", kActions, kWarmUp,
          kMeasure, before, after);
    QVERIFY(before > 0);
    // Generous: allocator slack and caches move a few megabytes; a leak per action would
    // show as tens of megabytes.
    QVERIFY2(after - before < 32 * 1024, qPrintable(u"grew by %1 kB"_s.arg(after - before)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
