/*
 * Checks which command lines get a terminal answer. Only an exact "--help" or "--version" gets
 * one: text that starts as the row gives and ends in a newline. Other switches, capitals, extra
 * words, quotes and an empty line get no value.
 */
#include "app/core/CommandLine.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void terminalAnswer_data();
    void terminalAnswer();
};

void TestCommandLine::terminalAnswer_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("begins"); // empty: not answered on the terminal
    QTest::newRow("help") << u"--help"_s << u"Usage: tonvik [FILE]\n"_s;
    QTest::newRow("version") << u"--version"_s << u"Tonvik 3.1.4\n"_s;
    // The switches of the window keep their message boxes; anything else names a document.
    QTest::newRow("switch list") << u"/?"_s << QString();
    QTest::newRow("capitals") << u"--HELP"_s << QString();
    QTest::newRow("with a document") << u"--help notes.txt"_s << QString();
    QTest::newRow("quoted") << u"\"--version\""_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestCommandLine::terminalAnswer()
{
    QFETCH(QString, line);
    QFETCH(QString, begins);
    // Version 3.1.4 is what the version row expects to see printed.
    const std::optional<QString> answer = CommandLine::terminalAnswer(line, Version{3, 1, 4});
    QCOMPARE(answer.has_value(), !begins.isEmpty());
    if (!answer)
        return;
    QVERIFY2(answer->startsWith(begins), qPrintable(*answer));
    QVERIFY(answer->endsWith(u'\n'));
    // The help text must list each window switch and --version indented by two spaces and followed
    // by a space.
    if (line == u"--help"_s) {
        for (const QString& name :
             {u"/reset"_s, u"/resetclose"_s, u"/sellang"_s, u"/dicman"_s, u"/fixdic"_s, u"--version"_s})
            QVERIFY2(answer->contains(u"  "_s + name + u' '), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
