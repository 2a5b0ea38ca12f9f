// The font window against a real main window: what it shows on opening, what OK gives the
// panes and the settings, and that the start-up reads the stored size back as written.
#include "app/Startup.h"
#include "app/frmMain.h"
#include "common/MainWindowFixture.h"
#include "platform/gui/Fonts.h"
#include "ui/frmSetFont.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Opens a real frmMain in the chosen language with no dictionaries and applies its translated
// texts before the font window reads them.
struct FontFixture : MainWindowFixture {
    frmMain* main = nullptr;

    explicit FontFixture(const QString& language = u"en"_s) : MainWindowFixture(shippedFile(language + u".ini"_s))
    {
        // The base already reads the shipped file; other languages also need it copied beside the
        // program and chosen in the settings.
        if (language != u"en"_s) {
            app.write(language + u".ini"_s, shippedFile(language + u".ini"_s));
            settings->write(u"Settings"_s, u"UIlanguage"_s, language);
        }
        settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
        main = &create();
        main->TranslateUI();
    }

    // The font window reads the active pane's font, so both panes get the same one and either can
    // be active.
    void setPaneFonts(const QFont& f)
    {
        main->txtTop->setFont(f);
        main->txtBottom->setFont(f);
    }
    QString stored(const QString& key) const { return settings->read(u"options"_s, key, u"<none>"_s); }
};

QFont font(const QString& family, double size, bool bold = false, bool italic = false, bool underline = false)
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

} // namespace

class TestFontWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensWithActivePaneNameAndSizeStylesOff();
    void captionsAreFirstLetters_data();
    void captionsAreFirstLetters();
    void okAppliesSampleToBothPanesAndStays();
    void fractionalSizeWithDecimalComma();
    void clearedSizeBoxKeepsSample();
    void fontNotInstalledIsIgnored();
    void listClickFillsNameBox();
    void cancelKeepsWhatOkApplied();
    void menuOpensWindow();
};

void TestFontWindow::initTestCase()
{
    // Runs once before every test, so all of them see the same set of fonts.
    installFontSubstitutes();
}

void TestFontWindow::cleanup()
{
    // fractionalSizeWithDecimalComma sets a German default locale; it is reset here so that later
    // tests read and write sizes with a point.
    QLocale::setDefault(QLocale::c());
}

void TestFontWindow::opensWithActivePaneNameAndSizeStylesOff()
{
    FontFixture f;
    // The panes are bold, italic and underlined, yet the window opens with all three switches off
    // and a plain sample.
    f.setPaneFonts(font(u"DejaVu Sans"_s, 12.5, true, true, true));
    f.main->ActivatePane(f.main->txtBottom);
    frmSetFont w(*f.main);
    QCOMPARE(w.txtFoNa->text(), u"DejaVu Sans"_s);
    QCOMPARE(w.txtSize->text(), u"12.5"_s);
    for (QPushButton* b : {w.chkBold, w.chkItalic, w.chkUnderlined})
        QVERIFY(!b->isChecked());
    const QFont sample = w.txtExample->font();
    QCOMPARE(sample.family(), u"DejaVu Sans"_s);
    QCOMPARE(sample.pointSizeF(), 12.5);
    QVERIFY(!sample.bold() && !sample.italic() && !sample.underline());
    QCOMPARE(w.windowTitle(), u"Choose Font"_s);
    QCOMPARE(w.fraPreview->title(), u"Sample text with your settings:"_s);
    QCOMPARE(w.txtExample->toPlainText(), u"WHAT HATH GOD WROUGHT! ЧУДНЫ ДЕЛА ТВОИ, ГОСПОДИ! .-- .... .- -"_s);
    QVERIFY(w.txtExample->isReadOnly());
    QCOMPARE(w.cmdMain->text(), u"&OK"_s);
    QCOMPARE(w.cmdCancel->text(), u"&Cancel"_s);
    QVERIFY(w.cmdMain->isDefault());
    // The desktop's fonts, sorted.
    QStringList listed;
    for (int i = 0; i < w.lstFonts->count(); ++i)
        listed << w.lstFonts->item(i)->text();
    QVERIFY(listed.contains(u"DejaVu Sans"_s));
    QVERIFY(listed.contains(u"Liberation Mono"_s));
    QStringList sorted = listed;
    // The list must already be in the order a locale-aware sort gives.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(listed, sorted);
}

void TestFontWindow::captionsAreFirstLetters_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("tooltips");
    QTest::newRow("en") << u"en"_s << QStringList{u"B"_s, u"I"_s, u"U"_s}
                        << QStringList{u"Bold text"_s, u"Italic text"_s, u"Underlined text"_s};
    QTest::newRow("ru") << u"ru"_s << QStringList{u"Ж"_s, u"К"_s, u"П"_s}
                        << QStringList{u"Жирный текст"_s, u"Курсивный (наклонённый) текст"_s, u"Подчёркнутый текст"_s};
}

void TestFontWindow::captionsAreFirstLetters()
{
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, tooltips);
    FontFixture f(language);
    frmSetFont w(*f.main);
    const QPushButton* switches[] = {w.chkBold, w.chkItalic, w.chkUnderlined};
    // Each caption is the first letter of its tooltip, and each switch shows its own style in its
    // font.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(switches[i]->text(), captions[i]);
        QCOMPARE(switches[i]->toolTip(), tooltips[i]);
        QVERIFY(switches[i]->isCheckable());
    }
    QVERIFY(w.chkBold->font().bold());
    QVERIFY(w.chkItalic->font().italic());
    QVERIFY(w.chkUnderlined->font().underline());
}

void TestFontWindow::okAppliesSampleToBothPanesAndStays()
{
    FontFixture f;
    f.setPaneFonts(font(u"Liberation Mono"_s, 11, true));
    frmSetFont w(*f.main);
    w.show();
    w.txtFoNa->setText(u"DejaVu Sans Mono"_s);
    w.txtSize->setText(u"14"_s);
    w.chkItalic->click();
    w.chkUnderlined->click();
    w.cmdMain->click();
    // OK gives both panes the sample font; bold ends up off because the window had it off,
    // whatever the panes had.
    for (QPlainTextEdit* pane : {f.main->txtTop, f.main->txtBottom}) {
        const QFont got = pane->font();
        QCOMPARE(got.family(), u"DejaVu Sans Mono"_s);
        QCOMPARE(got.pointSizeF(), 14.0);
        QVERIFY(!got.bold()); // bold was on in the panes, off in the window
        QVERIFY(got.italic());
        QVERIFY(got.underline());
    }
    QCOMPARE(f.stored(u"FontN"_s), u"DejaVu Sans Mono"_s);
    QCOMPARE(f.stored(u"FontS"_s), u"14"_s);
    // OK applies and stores the font without closing the window.
    QVERIFY(w.isVisible());
}

void TestFontWindow::fractionalSizeWithDecimalComma()
{
    // Under this locale a size of 11.25 is shown as "11,25" and stored with the comma.
    QLocale::setDefault(QLocale(u"de_DE"_s));
    FontFixture f;
    f.setPaneFonts(font(u"Liberation Mono"_s, 11.25));
    frmSetFont w(*f.main);
    QCOMPARE(w.txtSize->text(), u"11,25"_s);
    w.txtSize->clear();
    QTest::keyClicks(w.txtSize, u"12,75"_s);
    QCOMPARE(w.txtExample->font().pointSizeF(), 12.75);
    w.cmdMain->click();
    QCOMPARE(f.main->txtTop->font().pointSizeF(), 12.75);
    QCOMPARE(f.stored(u"FontS"_s), u"12,75"_s);

    // The next start gives both panes the stored size with its fraction.
    f.settings->sync();
    frmMain next(f.context());
    Startup(next, QString()).applyStoredSettings();
    QCOMPARE(next.txtTop->font().pointSizeF(), 12.75);
    QCOMPARE(next.txtBottom->font().pointSizeF(), 12.75);
    QCOMPARE(next.txtTop->font().family(), u"Liberation Mono"_s);
}

void TestFontWindow::clearedSizeBoxKeepsSample()
{
    FontFixture f;
    f.setPaneFonts(font(u"Liberation Mono"_s, 13));
    frmSetFont w(*f.main);
    w.txtSize->selectAll();
    // An empty size box leaves the sample at its last valid size.
    QTest::keyClick(w.txtSize, Qt::Key_Backspace);
    QCOMPARE(w.txtSize->text(), QString());
    QCOMPARE(w.txtExample->font().pointSizeF(), 13.0);
    // A non-number is ignored too, and OK stores the last valid size, 13.
    QTest::keyClicks(w.txtSize, u"x"_s);
    QCOMPARE(w.txtExample->font().pointSizeF(), 13.0);
    w.cmdMain->click();
    QCOMPARE(f.main->txtTop->font().pointSizeF(), 13.0);
    QCOMPARE(f.stored(u"FontS"_s), u"13"_s);
    // Zero is not taken as a size; 16 is.
    w.txtSize->setText(u"0"_s);
    QCOMPARE(w.txtExample->font().pointSizeF(), 13.0);
    w.txtSize->setText(u"16"_s);
    QCOMPARE(w.txtExample->font().pointSizeF(), 16.0);
}

void TestFontWindow::fontNotInstalledIsIgnored()
{
    FontFixture f;
    f.setPaneFonts(font(u"DejaVu Sans"_s, 10));
    frmSetFont w(*f.main);
    // A family that is not installed leaves the sample unchanged, and OK stores the old name.
    w.txtFoNa->setText(u"Nonexistent Tonvik Face"_s);
    QCOMPARE(w.txtExample->font().family(), u"DejaVu Sans"_s);
    w.cmdMain->click();
    QCOMPARE(f.main->txtTop->font().family(), u"DejaVu Sans"_s);
    QCOMPARE(f.stored(u"FontN"_s), u"DejaVu Sans"_s);
    // A stand-in family counts as installed.
    w.txtFoNa->setText(u"Courier New CYR"_s);
    QCOMPARE(w.txtExample->font().family(), u"Courier New CYR"_s);
}

void TestFontWindow::listClickFillsNameBox()
{
    FontFixture f;
    f.setPaneFonts(font(u"DejaVu Sans"_s, 10));
    frmSetFont w(*f.main);
    w.show();
    const QList<QListWidgetItem*> found = w.lstFonts->findItems(u"Liberation Serif"_s, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // Scrolls first so that the item's rectangle is inside the viewport when it is clicked.
    w.lstFonts->scrollToItem(found.first());
    QTest::mouseClick(w.lstFonts->viewport(), Qt::LeftButton, {}, w.lstFonts->visualItemRect(found.first()).center());
    QCOMPARE(w.txtFoNa->text(), u"Liberation Serif"_s);
    QCOMPARE(w.txtExample->font().family(), u"Liberation Serif"_s);
}

void TestFontWindow::cancelKeepsWhatOkApplied()
{
    FontFixture f;
    f.setPaneFonts(font(u"DejaVu Sans"_s, 10));
    frmSetFont w(*f.main);
    w.show();
    w.txtSize->setText(u"18"_s);
    w.cmdMain->click();
    // Changes made after OK are dropped by Cancel; the panes and the stored size keep what OK
    // applied.
    w.txtSize->setText(u"30"_s);
    w.chkBold->click();
    w.cmdCancel->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(f.main->txtTop->font().pointSizeF(), 18.0);
    QVERIFY(!f.main->txtTop->font().bold());
    QCOMPARE(f.stored(u"FontS"_s), u"18"_s);
}

void TestFontWindow::menuOpensWindow()
{
    FontFixture f;
    QVERIFY(f.main->mnuViewSetFont->isEnabled());
    bool opened = false;
    // trigger() opens the window modally and does not return until it closes; this zero-delay
    // timer runs inside that modal loop, records that the window is up and clicks Cancel so that
    // trigger() can return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmSetFont*>(QApplication::activeModalWidget());
        opened = w != nullptr;
        if (w)
            w->cmdCancel->click();
    });
    f.main->mnuViewSetFont->trigger();
    QVERIFY(opened);
}

QTEST_MAIN(TestFontWindow)
#include "tst_fontwindow.moc"
