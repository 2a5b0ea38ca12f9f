// Every window as a screen reader sees it: each control that takes the focus or an action has a
// name from the language file in English and in Russian, Tab walks the controls in the order of
// the layout and stops only where something can be done, and the changes a user must notice
// reach the accessibility layer as events.
#include "HelpWindow.h"
#include "about/frmAbout.h"
#include "app/frmSplash.h"
#include "common/MainWindowFixture.h"
#include "dict/frmAddDic.h"
#include "dict/frmDicMan.h"
#include "dict/frmEditDic.h"
#include "doc/gui/frmFindR.h"
#include "doc/gui/frmPrint.h"
#include "doc/gui/frmREfound.h"
#include "key/gui/KeyEmulator.h"
#include "ui/frmSetFont.h"
#include "ui/frmSetts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace
{

// What the accessibility layer was told, read when it was told (the control may change or go
// away afterwards).
struct Recorded {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString text; // the new description, the inserted text or the alerting box's text
};
QList<Recorded> g_events;

void record(QAccessibleEvent* event)
{
    Recorded r{event->type(), event->object(), {}};
    switch (event->type()) {
    case QAccessible::DescriptionChanged:
        if (QAccessibleInterface* iface = event->accessibleInterface())
            r.text = iface->text(QAccessible::Description);
        break;
    case QAccessible::TextInserted:
        r.text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextUpdated:
        r.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        break;
    case QAccessible::Alert:
        if (auto* box = qobject_cast<QMessageBox*>(event->object()))
            r.text = box->text();
        break;
    default:
        break;
    }
    g_events.append(r);
}

QList<Recorded> eventsOf(const QObject* object, QAccessible::Event type)
{
    QList<Recorded> out;
    for (const Recorded& r : std::as_const(g_events))
        if (r.object == object && r.type == type)
            out << r;
    return out;
}

using QStringMap = QMap<QString, QString>;

enum class Window { Main, Splash, Settings, Font, DicMan, AddDic, EditDic, Find, Found, Print, About, Help };

// A main window over the shipped language files, with one dictionary installed.
struct Program : MainWindowFixture {
    explicit Program(const QString& language) : MainWindowFixture(shippedFile(u"en.ini"_s))
    {
        installShipped({u"ru.ini"_s, u"pros.dic"_s});
        installDictionaries({{u"morse.dic"_s, "A\r\n.-\r\nB\r\n-...\r\n"}});
        setLanguage(language);
        open();
        window->TranslateUI();
    }

    void setLanguage(const QString& language) { settings->write(u"Settings"_s, u"UIlanguage"_s, language); }

    DiagnosticReport::Program program() const
    {
        DiagnosticReport::Program p;
        p.appPath = app.root();
        p.exeName = u"tonvik"_s;
        return p;
    }
};

// A window of the program, built as the program builds it. Windows it owns itself are owned
// here; the main window, its start-up window and the results window belong to the main window.
struct Built {
    std::unique_ptr<QWidget> owned;
    QWidget* window = nullptr;
    std::unique_ptr<ScriptedMessageService> helpMessages;
    std::unique_ptr<RecordingDesktopService> helpDesktop;
};

Built build(Program& p, Window which, const QString& language)
{
    frmMain& main = *p.window;
    Built b;
    auto own = [&b](QWidget* w) {
        b.owned.reset(w);
        b.window = w;
    };
    switch (which) {
    case Window::Main:
        // Built in English; a Russian row switches the language as the settings window does.
        b.window = &main;
        break;
    case Window::Splash:
        b.window = main.Splash();
        break;
    case Window::Settings:
        own(new frmSetts(main, frmSetts::Mode::Normal, &main));
        break;
    case Window::Font:
        own(new frmSetFont(main, &main));
        break;
    case Window::DicMan: {
        auto* w = new frmDicMan(main, &main);
        own(w);
        w->Load();
        break;
    }
    case Window::AddDic:
        own(new frmAddDic(main, &main));
        break;
    case Window::EditDic: {
        auto* w = new frmEditDic(main, 1, &main);
        own(w);
        w->Open();
        break;
    }
    case Window::Find:
        b.window = frmFindR::showFor(main);
        break;
    case Window::Found: {
        main.ActiveBox->setPlainText(u"A B A"_s);
        frmFindR* find = frmFindR::showFor(main);
        find->chkRE->setChecked(true);
        find->txtFind->setText(u"A"_s);
        find->cmdFind->click();
        // The listing runs on a thread; let the windows it shows settle.
        QTest::qWait(50);
        const QList<frmREfound*> found = main.findChildren<frmREfound*>();
        b.window = found.isEmpty() ? nullptr : found.last();
        break;
    }
    case Window::Print:
        own(new frmPrint(main, &main));
        break;
    case Window::About:
        own(new frmAbout(main, p.program(), Version{2, 2, 0}, &main));
        break;
    case Window::Help: {
        b.helpMessages = std::make_unique<ScriptedMessageService>();
        b.helpDesktop = std::make_unique<RecordingDesktopService>();
        auto* w = new HelpWindow(*b.helpMessages, *b.helpDesktop);
        own(w);
        const QString archive = language == u"ru"_s ? u"TonvikHelpRu.7z"_s : u"TonvikHelpen.7z"_s;
        if (!w->openArchive(QStringLiteral(TONVIK_APP_DIR "/Help/") + archive))
            b.window = nullptr;
        break;
    }
    }
    if (b.window)
        b.window->show();
    return b;
}

const char* const kWindows[] = {"frmMain",    "frmSplash", "frmSetts",   "frmSetFont", "frmDicMan", "frmAddDic",
                                "frmEditDic", "frmFindR",  "frmREfound", "frmPrint",   "frmAbout",  "HelpWindow"};

// A control the keyboard or an assistive tool can act on.
bool isActionable(QWidget* w, QAccessibleInterface* iface)
{
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
        return true;
    const QAccessibleActionInterface* actions = iface->actionInterface();
    return actions && !actions->actionNames().isEmpty();
}

QString describe(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// A control that shows something and does nothing with a key: a picture, a plain text, a line.
bool isMerePicture(const QWidget* w)
{
    if (w->metaObject() == &QFrame::staticMetaObject)
        return true;
    if (w->metaObject() != &QLabel::staticMetaObject)
        return false; // a link or another label that acts on keys
    const Qt::TextInteractionFlags keys = Qt::LinksAccessibleByKeyboard | Qt::TextSelectableByKeyboard;
    return !(static_cast<const QLabel*>(w)->textInteractionFlags() & keys);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void everyControlNamed_data();
    void everyControlNamed();
    void tabOrder_data();
    void tabOrder();
    void focusStopsOnlyWhereUsable_data();
    void focusStopsOnlyWhereUsable();
    void keyboardReachesPictureCommands();
    void keyCaptionAnnounced();
    void messageBoxAlerts();
    void passivePaneChangeAnnounced();
    void openedDocumentAnnounced();
    void cleanupTestCase();
};

void TestAccessibility::initTestCase()
{
    // Offscreen, no assistive tool switches the layer on: the test does, as a screen reader
    // would, and records every event instead of passing it to one.
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    QVERIFY(platform && platform->accessibility());
    platform->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
    QAccessible::installUpdateHandler(record);
}

void TestAccessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
}

void TestAccessibility::init()
{
    g_events.clear();
}

void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("language");
    // Names (and descriptions, after a "|") that a picture or an empty caption cannot give,
    // by object name.
    QTest::addColumn<QMap<QString, QString>>("expected");

    using Names = QMap<QString, QString>;
    const Names main_en{
        {u"lblDic"_s, u"Dictionary"_s},
        // A tooltip is also the description.
        {u"chkRevert"_s, u"Reverse direction|Reverse the translation direction"_s},
        {u"cmdDic"_s, u"Dictionaries|Edit or manage dictionaries"_s},
        {u"chkPros"_s, u"Prosigns|Translate prosigns (special codes such as AR) in a second pass"_s},
        {u"chkEnableKey"_s, u"Key emulator|Switch the Morse key emulator on or off"_s},
        {u"Key"_s, u"Morse key|ready"_s},
        {u"txtWPM"_s, u"Keying speed, words per minute"_s},
        {u"sbWPM"_s, u"Change the keying speed"_s},
        {u"optB"_s, u"Downward arrow|The upper pane is active: its text is translated into the lower pane"_s},
        {u"txtTop"_s, u"Upper pane"_s},
        {u"txtBottom"_s, u"Lower pane"_s}};
    const Names main_ru{
        {u"lblDic"_s, u"Словарь"_s},
        {u"chkRevert"_s, u"Обратный перевод|Обратное направление перевода"_s},
        {u"cmdDic"_s, u"Словари|Правка и управление словарями"_s},
        {u"chkPros"_s, u"Специальные коды|Переводить специальные коды (например, AR) вторым проходом"_s},
        {u"chkEnableKey"_s, u"Эмулятор ключа|Включить или выключить эмулятор телеграфного ключа"_s},
        {u"Key"_s, u"Телеграфный ключ|готов"_s},
        {u"txtWPM"_s, u"Скорость ключа, слов в минуту"_s},
        {u"sbWPM"_s, u"Изменение скорости ключа"_s},
        {u"optB"_s, u"Стрелка вниз|Активна верхняя панель: её текст переводится в нижнюю"_s},
        {u"txtTop"_s, u"Верхняя панель"_s},
        {u"txtBottom"_s, u"Нижняя панель"_s}};
    const QMap<Window, std::pair<Names, Names>> expected{
        {Window::Main, {main_en, main_ru}},
        {Window::Settings,
         {Names{{u"txtLang"_s, u"Interface language"_s}, {u"cmdColor"_s, u"Active text box colour"_s}},
          Names{{u"txtLang"_s, u"Язык интерфейса"_s}, {u"cmdColor"_s, u"Цвет активного текстового поля"_s}}}},
        {Window::Font,
         {Names{{u"chkBold"_s, u"Bold"_s}, {u"chkItalic"_s, u"Italic"_s}, {u"chkUnderlined"_s, u"Underlined"_s}},
          Names{{u"chkBold"_s, u"Жирный"_s}, {u"chkItalic"_s, u"Курсив"_s}, {u"chkUnderlined"_s, u"Подчёркнутый"_s}}}},
        {Window::DicMan,
         {Names{{u"cmdEdit"_s, u"Edit the selected dictionary"_s},
                {u"cmdDelete"_s, u"Remove the selected dictionary from the list (its file is kept)"_s}},
          Names{{u"cmdEdit"_s, u"Изменить выбранный словарь"_s},
                {u"cmdDelete"_s, u"Убрать выбранный словарь из списка (файл словаря сохранится)"_s}}}},
        {Window::Find,
         {Names{{u"txtFind"_s, u"Find what"_s}, {u"txtReplace"_s, u"Replace with"_s}},
          Names{{u"txtFind"_s, u"Что искать"_s}, {u"txtReplace"_s, u"Чем заменить"_s}}}},
        {Window::Print,
         {Names{{u"List1"_s, u"Printer"_s}, {u"Image1"_s, u"Portrait page"_s}, {u"Image2"_s, u"Landscape page"_s}},
          Names{{u"List1"_s, u"Принтер"_s},
                {u"Image1"_s, u"Книжная страница"_s},
                {u"Image2"_s, u"Альбомная страница"_s}}}},
        {Window::Found, {Names{{u"txtFound"_s, u"Matches"_s}}, Names{{u"txtFound"_s, u"Найденные совпадения"_s}}}},
        {Window::About,
         {Names{{u"picIcon"_s, u"Tonvik icon|Double-click the icon or press Ctrl+D to copy a diagnostic report"_s}},
          Names{
              {u"picIcon"_s,
               u"Значок Tonvik|Дважды щёлкните значок или нажмите Ctrl+D, чтобы скопировать диагностический отчёт"_s}}}},
    };
    for (int w = 0; w < int(std::size(kWindows)); ++w) {
        const auto names = expected.value(Window(w));
        QTest::addRow("%s en", kWindows[w]) << w << u"en"_s << names.first;
        QTest::addRow("%s ru", kWindows[w]) << w << u"ru"_s << names.second;
    }
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(int, window);
    QFETCH(QString, language);
    QFETCH(QStringMap, expected);

    Program p(window == int(Window::Main) ? u"en"_s : language);
    const Built b = build(p, Window(window), language);
    QVERIFY(b.window);
    if (window == int(Window::Main) && language != u"en"_s) {
        // A change of language renames the controls.
        p.setLanguage(language);
        p.window->TranslateUI();
    }

    QStringList unnamed;
    QStringList badNames;
    int checked = 0;
    for (QWidget* w : b.window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != b.window)
            continue;
        // A part that hands its focus on (the text field of a number box) is read as the whole.
        if (w->focusProxy())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        if (!isActionable(w, iface))
            continue;
        ++checked;
        QString name = iface->text(QAccessible::Name);
        // A list box's own name is its chosen item; its label names it.
        if (qobject_cast<QComboBox*>(w)) {
            const auto labels = iface->relations(QAccessible::Label);
            name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        }
        if (name.trimmed().isEmpty())
            unnamed << describe(w);
        // A mnemonic marker or a label's colon is read out as a character.
        else if (name.contains(u'&') || name.trimmed().endsWith(u':'))
            badNames << describe(w) + u": "_s + name;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name: "_s + unnamed.join(u", "_s)));
    QVERIFY2(badNames.isEmpty(), qPrintable(badNames.join(u", "_s)));
    if (window != int(Window::Splash))
        QVERIFY(checked > 0);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        auto* w = b.window->findChild<QWidget*>(it.key());
        QVERIFY2(w, qPrintable(it.key()));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString wanted = it.value();
        QCOMPARE(iface->text(QAccessible::Name), wanted.section(u'|', 0, 0));
        if (wanted.contains(u'|'))
            QCOMPARE(iface->text(QAccessible::Description), wanted.section(u'|', 1));
    }
}

void TestAccessibility::tabOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("order");
    // Left to right along a row, rows from the top; the disabled key is skipped.
    QTest::addRow("frmMain") << int(Window::Main)
                             << QStringList{u"txtTop"_s,  u"cmbDic"_s,       u"chkRevert"_s, u"cmdDic"_s,
                                            u"chkPros"_s, u"chkEnableKey"_s, u"txtWPM"_s,    u"cmdPlay"_s,
                                            u"txtBottom"_s};
    // The name row above the font list, then the list and the buttons.
    QTest::addRow("frmSetFont") << int(Window::Font)
                                << QStringList{u"txtFoNa"_s,       u"txtSize"_s,  u"chkBold"_s, u"chkItalic"_s,
                                               u"chkUnderlined"_s, u"lstFonts"_s, u"cmdMain"_s, u"cmdCancel"_s};
    QTest::addRow("frmFindR") << int(Window::Find)
                              << QStringList{u"txtFind"_s, u"txtReplace"_s, u"chkE"_s,     u"chkRE"_s,
                                             u"cmdFind"_s, u"cmdReplace"_s, u"cmdCancel"_s};
}

void TestAccessibility::tabOrder()
{
    QFETCH(int, window);
    QFETCH(QStringList, order);

    Program p(u"en"_s);
    const Built b = build(p, Window(window), u"en"_s);
    QVERIFY(b.window);
    b.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b.window));
    auto* first = b.window->findChild<QWidget*>(order.first());
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);

    QStringList visited{order.first()};
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Round the window and back to the start.
    QCOMPARE(visited, order + QStringList{order.first()});

    // Backwards the same way.
    QStringList back{order.first()};
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(back, order + QStringList{order.first()});
}

void TestAccessibility::focusStopsOnlyWhereUsable_data()
{
    QTest::addColumn<int>("window");
    for (int w = 0; w < int(std::size(kWindows)); ++w)
        if (Window(w) != Window::Splash) // shows text only
            QTest::addRow("%s", kWindows[w]) << w;
}

void TestAccessibility::focusStopsOnlyWhereUsable()
{
    QFETCH(int, window);

    Program p(u"en"_s);
    const Built b = build(p, Window(window), u"en"_s);
    QVERIFY(b.window);
    b.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b.window));
    // Tab goes round the window; a page of links may hold a few stops of its own.
    QWidget* start = nullptr;
    QStringList stops;
    for (int i = 0; i < 80; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            QTest::keyClick(b.window, Qt::Key_Tab);
            continue;
        }
        if (at == start)
            break;
        if (!start)
            start = at;
        stops << describe(at);
        QVERIFY2(at->window() == b.window, qPrintable(describe(at)));
        QVERIFY2(at->isEnabled() && at->isVisible(), qPrintable(describe(at)));
        QVERIFY2(!isMerePicture(at), qPrintable(describe(at)));
        // A read-only box that the keyboard cannot even select in offers nothing.
        if (auto* text = qobject_cast<QTextEdit*>(at))
            QVERIFY2(!text->isReadOnly() || (text->textInteractionFlags() & Qt::TextSelectableByKeyboard),
                     qPrintable(describe(at)));
        QTest::keyClick(at, Qt::Key_Tab);
    }
    QVERIFY2(start, "no control takes the focus");
    QVERIFY2(QApplication::focusWidget() == start, qPrintable(stops.join(u", "_s)));
}

void TestAccessibility::keyboardReachesPictureCommands()
{
    // The switches show a picture or nothing: a shortcut works them from anywhere in the window.
    Program p(u"en"_s);
    frmMain& w = *p.window;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Also where an editor has key bindings of its own.
    for (QWidget* focus : std::initializer_list<QWidget*>{w.txtTop, w.txtWPM, w.cmbDic, w.txtBottom}) {
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        const bool reverse = w.chkRevert->isChecked();
        QTest::keyClick(focus, Qt::Key_R, Qt::ControlModifier);
        // A button's shortcut clicks it as a short press.
        QTRY_VERIFY2(w.chkRevert->isChecked() != reverse, qPrintable(focus->objectName()));

        QVERIFY(!w.chkEnableKey->isChecked());
        QTest::keyClick(focus, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY2(w.chkEnableKey->isChecked(), qPrintable(focus->objectName()));
        QVERIFY(w.Key->isEnabled());
        // With the key in the focus, the same shortcut switches the emulator off again.
        QTRY_COMPARE(QApplication::focusWidget(), w.Key);
        QTest::keyClick(w.Key, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(!w.chkEnableKey->isChecked());
    }

    // The rate's arrows are the box's arrow keys.
    w.txtWPM->setText(u"20"_s);
    w.txtWPM->setFocus();
    QTest::keyClick(w.txtWPM, Qt::Key_Up);
    QCOMPARE(w.txtWPM->text(), u"21"_s);
    QTest::keyClick(w.txtWPM, Qt::Key_Down);
    QTest::keyClick(w.txtWPM, Qt::Key_Down);
    QCOMPARE(w.txtWPM->text(), u"19"_s);
    QCOMPARE(w.DotTime, qint16(63));

    // The settings window's list of languages opens from its box.
    {
        frmSetts settings(w, frmSetts::Mode::Normal, &w);
        settings.show();
        settings.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &settings);
        settings.txtLang->setFocus();
        QTest::keyClick(settings.txtLang, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(settings.txtLang->completer()->popup()->isVisible());
        QCOMPARE(settings.txtLang->completer()->completionCount(), 2); // en, ru
        settings.txtLang->completer()->popup()->hide();
    }

    // The About box's picture gives its report from the keyboard too.
    frmAbout about(w, p.program(), Version{2, 2, 0}, &w);
    about.show();
    about.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &about);
    QTest::keyClick(&about, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(p.messages.shown.size(), qsizetype(1));
    QVERIFY(p.messages.shown.first().text.contains(u"tonvik"_s));
}

void TestAccessibility::keyCaptionAnnounced()
{
    Program p(u"en"_s);
    frmMain& w = *p.window;
    w.chkEnableKey->setChecked(true);
    QVERIFY(w.Key->isEnabled());
    KeyEmulator& key = *w.keyEmulator();
    g_events.clear();

    key.PressKey();
    key.Tick(); // "."
    key.Tick();
    key.Tick(); // "-"
    key.ReleaseKey();
    for (int i = 0; i < KeyerState::PauseTicks + 1; ++i)
        key.Tick(); // the pause blinks, then the key waits
    QStringList heard;
    for (const Recorded& r : eventsOf(w.Key, QAccessible::DescriptionChanged))
        heard << r.text;
    // The blink of the pause is not told again and again.
    QCOMPARE(heard, (QStringList{u"dot"_s, u"dash"_s, u"ready"_s, u"pause"_s, u"waiting"_s}));

    // In the language chosen later.
    p.setLanguage(u"ru"_s);
    w.TranslateUI();
    key.PressKey();
    key.Tick();
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Key)->text(QAccessible::Description), u"точка"_s);
}

void TestAccessibility::messageBoxAlerts()
{
    // The production message box, closed as soon as it is up.
    QtMessageService service;
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    service.show(nullptr, MessageService::Icon::Warning, u"Tonvik"_s, u"The file could not be saved."_s,
                 MessageService::Buttons::Ok);
    QStringList alerts;
    for (const Recorded& r : std::as_const(g_events))
        if (r.type == QAccessible::Alert)
            alerts << r.text;
    QCOMPARE(alerts, QStringList{u"The file could not be saved."_s});
}

void TestAccessibility::passivePaneChangeAnnounced()
{
    Program p(u"en"_s);
    frmMain& w = *p.window;
    g_events.clear();
    w.txtTop->setPlainText(u"AB"_s);
    QString told;
    for (const QAccessible::Event type : {QAccessible::TextInserted, QAccessible::TextUpdated})
        for (const Recorded& r : eventsOf(w.txtBottom, type))
            told += r.text;
    QVERIFY2(!told.isEmpty(), "the passive pane's new text was not told");
    QCOMPARE(told, w.txtBottom->toPlainText());
}

void TestAccessibility::openedDocumentAnnounced()
{
    // A long document is translated on another core while it fills the active pane, and the
    // passive pane takes the result as a new document.
    if (std::thread::hardware_concurrency() < 2)
        QSKIP("needs a second core");
    Program p(u"en"_s);
    frmMain& w = *p.window;
    QByteArray text;
    while (text.size() < 200 * 1024)
        text += "ABBA BAAB\r\n";
    const QString path = p.app.write(u"long.txt"_s, text);
    const QTextDocument* before = w.txtBottom->document();
    g_events.clear();
    QVERIFY(w.OpenDocument(path));
    QVERIFY2(w.txtBottom->document() != before, "the translation was not taken from the other core");
    QString told;
    for (const QAccessible::Event type : {QAccessible::TextInserted, QAccessible::TextUpdated})
        for (const Recorded& r : eventsOf(w.txtBottom, type))
            told = r.text;
    QCOMPARE(told.size(), w.txtBottom->document()->toRawText().size());
    QCOMPARE(told, w.txtBottom->document()->toRawText());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
