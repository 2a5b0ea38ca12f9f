/*
 * Runs the main window's start-up through run() in a fixed order. First come the first-start
 * dictionary seeding and the language-selection switch, then the splash, the language-file check,
 * the interface and the service switches. After those come the stored settings, the dictionary
 * list and the document named on the command line. A returned number ends the program with that
 * exit code, while nullopt leaves it running, even after a reported error. m_currentStep names the
 * stage under way, so that reportError can show it when a guarded stage throws.
 */
#include "Startup.h"

#include "dict/frmDicMan.h"
#include "doc/DocumentFile.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "key/gui/KeyEmulator.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/MessageService.h"
#include "settings/FirstStart.h"
#include "settings/SettingsStore.h"
#include "ui/core/FontSize.h"
#include "ui/frmSetts.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace {
const QString kMain = QStringLiteral("frmMain");
const QString kTitle = QStringLiteral("Tonvik");
} // namespace

// The switch is worked out once here from the command line, and every later step tests m_switch.
Startup::Startup(frmMain& main, QString commandLine, bool firstStart)
    : m_main(main), m_commandLine(std::move(commandLine)), m_switch(CommandLine::classify(m_commandLine)),
      m_firstStart(firstStart)
{
}

QString Startup::ui(const QString& key, const QString& section) const
{
    return m_main.GetUiStr(key, section);
}

QString Startup::missingLanguageMessage()
{
    return QStringList{QStringLiteral("TONVIK"),
                       QStringLiteral("This program has performed an illegal operation and will be shut down."),
                       QStringLiteral("Details:\"Dashwell\" did not found a usable user interface file."),
                       QStringLiteral("If the problem persists reinstall this program."),
                       QString(),
                       QStringLiteral("TONVIK"),
                       QStringLiteral("Программа выполнила недопустимую операцию и будет закрыта."),
                       QStringLiteral("Сведения:\"Стукотон\" не нашёл файла перевода интерфейса."),
                       QStringLiteral("Если эта ошибка будет повторяться, переустановите программу.")}
        .join(QStringLiteral("\r\n"));
}

QString Startup::settingsNotSavedMessage()
{
    return QStringList{QStringLiteral("The settings could not be saved to the file:"), QStringLiteral("$"), QString(),
                       QStringLiteral("Не удалось сохранить настройки в файл:"), QStringLiteral("$")}
        .join(QStringLiteral("\r\n"));
}

void Startup::reportUnsavedSettings()
{
    m_main.reportUnsavedSettings(MainWindowApi::Unsaved::OnceWhileFailing);
}

// Swallows every exception, TonvikError included, without a message.
void Startup::skipOnError(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (...) {
    }
}

// A TonvikError is reported with its own record, any other std::exception as a path or file access
// error carrying its what(). Exceptions of other types pass on; false follows a report.
bool Startup::guarded(const std::function<void()>& steps)
{
    try {
        steps();
        return true;
    } catch (const TonvikError& e) {
        reportError(e.record());
    } catch (const std::exception& e) {
        reportError({ErrorNumbers::PathFileAccess, kTitle, QString::fromLocal8Bit(e.what())});
    }
    return false;
}

std::optional<int> Startup::run()
{
    seedFirstStart();
    std::optional<int> end = selectLanguageSwitch();
    if (end)
        return end;
    // end is captured by reference; a step that sets it leaves the block, and run returns that
    // code.
    const bool reached = guarded([&] {
        showSplash();
        if ((end = checkLanguageFile()))
            return;
        buildInterface();
        hideKeyEmulatorIfNotOffered();
        m_main.lexbind().ClearDic();
        if ((end = serviceSwitches()))
            return;
        m_currentStep = QStringLiteral("Parse registry keys");
        m_main.Splash()->SetStep(ui(QStringLiteral("LoadSetts"), QStringLiteral("StartupSteps")));
    });
    // After a reported error run also ends here, with nullopt, so the settings, the dictionaries
    // and the document are skipped.
    if (end || !reached)
        return end;
    // Not guarded: each statement inside skips itself on error.
    applyStoredSettings();
    if ((end = fillDictionaryList()))
        return end;
    // The result is not used; run gives nullopt either way.
    guarded([&] {
        openDocument();
        finish();
    });
    return std::nullopt;
}

void Startup::seedFirstStart()
{
    // What an installer would do: the very first start gets the shipped dictionaries. The
    // switch that writes its own list gets only that one.
    if (!m_firstStart || m_switch == CommandLine::Switch::FixDic)
        return;
    const AppContext& ctx = m_main.context();
    if (FirstStart::seedDictionaryList(*ctx.settings, ctx.appDir) == FirstStart::Seeding::NotSaved)
        reportUnsavedSettings();
}

std::optional<int> Startup::selectLanguageSwitch()
{
    // Only the SelLang switch shows the language chooser instead of the main window.
    if (m_switch != CommandLine::Switch::SelLang)
        return std::nullopt;
    const AppContext& ctx = m_main.context();
    frmSetts window(m_main, frmSetts::Mode::LanguageSelection);
    window.show();
    window.promptForLanguage();
    window.exec();
    // The store is synced before exit code 0 ends the program.
    ctx.settings->sync();
    return 0;
}

void Startup::showSplash()
{
    // The step goes in before the window shows, so that its first picture is already the
    // one the user sees (laying out the placeholder text made fontconfig look for Cyrillic
    // in a family Linux lacks, a millisecond of the start-up).
    m_main.Splash()->SetStep(QStringLiteral("Loading modules"));
    m_main.Splash()->show();
}

std::optional<int> Startup::checkLanguageFile()
{
    m_currentStep = QStringLiteral("Load UI language file");
    const AppContext& ctx = m_main.context();
    SettingsStore& settings = *ctx.settings;
    const QString language =
        settings.read(QStringLiteral("Settings"), QStringLiteral("UIlanguage"), QStringLiteral("en"));
    // The language names a file in the program folder: "ru" is looked for as "<appDir>/ru.ini".
    if (QFileInfo(ctx.appDir + u'/' + language + QStringLiteral(".ini")).isFile())
        return std::nullopt;
    m_main.Splash()->hide();
    ctx.messages->show(nullptr, MessageService::Icon::Critical, kTitle, missingLanguageMessage());
    // "ru" is written only when no language was ever stored, so the next start tries the Russian
    // file; a stored but missing language is left as it is.
    if (settings.read(QStringLiteral("Settings"), QStringLiteral("UIlanguage"), NeverStored) == NeverStored &&
        !settings.write(QStringLiteral("Settings"), QStringLiteral("UIlanguage"), QStringLiteral("ru")))
        reportUnsavedSettings();
    return 1;
}

void Startup::buildInterface()
{
    m_currentStep = QStringLiteral("Build the user interface");
    m_main.TranslateUI();
    // At start the top pane is the active one and the bottom pane the passive one.
    m_main.ActiveBox = m_main.txtTop;
    m_main.PassiveBox = m_main.txtBottom;
    m_main.SetCaption(ui(QStringLiteral("UntitledFile"), kMain));
}

void Startup::hideKeyEmulatorIfNotOffered()
{
    if (m_main.version.offersKeyEmulator())
        return;
    for (QWidget* w : m_main.keyEmulatorControls())
        w->hide();
}

std::optional<int> Startup::serviceSwitches()
{
    m_currentStep = QStringLiteral("Parse service command line arguments (if any)");
    const AppContext& ctx = m_main.context();
    SettingsStore& settings = *ctx.settings;
    using CommandLine::Switch;
    // The switch list is shown, and the start-up then goes on.
    if (m_switch == Switch::Help)
        ctx.messages->show(nullptr, MessageService::Icon::Information, CommandLine::switchListTitle(m_main.version),
                           CommandLine::switchListText());
    if (m_switch == Switch::Reset || m_switch == Switch::ResetClose) {
        m_main.Splash()->SetStep(QStringLiteral("Сброс настроек..."));
        // Both writes go in one batch, and saved tells whether the batch was written.
        const bool saved = settings.batch([&] {
            settings.write(QStringLiteral("options"), QStringLiteral("FontN"), QStringLiteral("Courier New CYR"));
            settings.write(QStringLiteral("options"), QStringLiteral("FontS"), QStringLiteral("11"));
        });
        if (!saved)
            reportUnsavedSettings();
        // ResetClose ends here with 0, or with 1 when the reset could not be saved.
        if (m_switch == Switch::ResetClose)
            return saved ? 0 : 1;
        if (saved)
            ctx.messages->show(nullptr, MessageService::Icon::Information, kTitle,
                               QStringLiteral("The application's settings is sucscessfully resetted."));
        // The flag keeps openDocument from treating the command line as a file to open.
        m_reset = true;
    }
    if (m_switch == Switch::FixDic) {
        m_main.Splash()->SetStep(QStringLiteral("Сброс настроек словарей..."));
        const QString section = QStringLiteral("Dics");
        const bool saved = settings.batch([&] {
            settings.write(section, QStringLiteral("D1file"), ctx.appDir + QStringLiteral("/RuEnT.dic"));
            settings.write(section, QStringLiteral("D1name"), QStringLiteral("Русско-латинский словарь"));
            bool ok = false;
            // A missing, empty, non-numeric or zero count is set to 1, while a count such as "3"
            // is kept.
            const int count =
                settings.read(section, QStringLiteral("dcount"), QStringLiteral("0")).trimmed().toInt(&ok);
            if (!ok || count == 0)
                settings.write(section, QStringLiteral("DCount"), QStringLiteral("1"));
        });
        if (!saved)
            reportUnsavedSettings();
        return saved ? 0 : 1;
    }
    if (m_switch == Switch::DicMan) {
        m_main.Splash()->hide();
        // The dictionary manager runs modally with no parent window, and the program then ends
        // with 0.
        frmDicMan::showModal(m_main, nullptr);
        settings.sync();
        return 0;
    }
    return std::nullopt;
}

void Startup::applyStoredSettings()
{
    // From here on a failing statement is skipped and the start-up goes on.
    SettingsStore& settings = *m_main.context().settings;
    const QString options = QStringLiteral("options");
    // Each pane gets its family and its size in separate statements, so one failing leaves the
    // other applied.
    for (QPlainTextEdit* pane :
         {static_cast<QPlainTextEdit*>(m_main.txtTop), static_cast<QPlainTextEdit*>(m_main.txtBottom)}) {
        skipOnError([&] {
            const QString family = settings.read(options, QStringLiteral("fontn"), QStringLiteral("courier new cyr"));
            // A family that is not installed raises error 5, and the pane keeps the font it had.
            if (!fontIsAvailable(family))
                throw TonvikError({5, kMain, QStringLiteral("Invalid procedure call or argument")});
            QFont f = pane->font();
            f.setFamily(family);
            pane->setFont(f);
        });
        skipOnError([&] {
            // The stored text is parsed in the current locale; text that is not a size raises
            // error 13.
            const std::optional<double> size =
                FontSize::fromText(settings.read(options, QStringLiteral("fonts"), QStringLiteral("11")), QLocale());
            if (!size)
                throw TonvikError({13, kMain, QStringLiteral("Type mismatch")});
            QFont f = pane->font();
            f.setPointSizeF(*size);
            pane->setFont(f);
        });
    }
    skipOnError([&] {
        m_main.txtWPM->setText(settings.read(options, QStringLiteral("WPM"), QStringLiteral("10")));
        // RateChanged is called after the box gets the stored rate.
        m_main.keyEmulator()->RateChanged();
    });
    skipOnError([&] {
        bool ok = false;
        const qlonglong color =
            settings.read(QStringLiteral("Settings"), QStringLiteral("ActiveTextBoxColor"), QStringLiteral("10546175"))
                .trimmed()
                .toLongLong(&ok);
        // The default 10546175 lies within 0 to 0xFFFFFF; a value that is not a number, or is out
        // of range, keeps the current ActiveColor.
        if (!ok || color < 0 || color > 0xFFFFFF)
            throw TonvikError({6, kMain, QStringLiteral("Overflow")});
        m_main.ActiveColor = static_cast<quint32>(color);
    });
}

std::optional<int> Startup::fillDictionaryList()
{
    m_currentStep = QStringLiteral("Enumeration of available dictionaries");
    const AppContext& ctx = m_main.context();
    // -1 also stays when LoadDicList throws, so a failure counts the same as having no list.
    int count = -1;
    skipOnError([&] { count = m_main.LoadDicList(); });
    if (count != -1)
        return std::nullopt;
    QString message = ui(QStringLiteral("CantLoadDicList"), kMain);
    // Every '$' in the message becomes a line break.
    message.replace(u'$', QStringLiteral("\r\n"));
    m_main.Splash()->hide();
    ctx.messages->show(nullptr, MessageService::Icon::Critical, kTitle, message);
    return 1;
}

void Startup::openDocument()
{
    m_currentStep = QStringLiteral("Parse command line arguments");
    const QString& line = m_commandLine;
    if (line.isEmpty()) {
        m_main.SetCaption(ui(QStringLiteral("UntitledFile"), kMain));
        return;
    }
    m_currentStep = QStringLiteral("Load ") + line + QStringLiteral(" file");
    // After a reset the step is still named, but no file is opened.
    if (m_reset)
        return;
    const QString path = CommandLine::documentPath(line);
    // A path that is not a file, or one holding a wildcard that does not name an existing file,
    // gives a warning with the whole command line.
    if (!m_main.IsFile(path) || (CommandLine::holdsWildcard(path) && !QFileInfo(path).isFile())) {
        m_main.context().messages->show(nullptr, MessageService::Icon::Warning, kTitle,
                                        ui(QStringLiteral("FNF"), kMain) + QStringLiteral("\r\n") + line);
        return;
    }
    m_currentStep = QStringLiteral("Load ") + line + QStringLiteral(" file, that really presents");
    m_main.Splash()->SetStep(QStringLiteral("Загружаю ") + line + QStringLiteral(" ..."));
    // A timing-text file shows its own loading step on the splash.
    if (DocumentFile::formatForOpening(path) == DocumentFile::Format::TimingText)
        m_main.Splash()->SetStep(QStringLiteral("Загружаю MRC..."));
    // Opened and decoded exactly as the Open command does.
    m_main.OpenDocument(path);
}

void Startup::finish()
{
    m_currentStep = QStringLiteral("The finish of the Startup");
    // Loading the document does not count as an unsaved change.
    m_main.IsChanged = false;
    m_main.Splash()->hide();
}

void Startup::reportError(const ErrorRecord& error)
{
    MessageService& messages = *m_main.context().messages;
    // Two messages follow: the error's description with the restart hint, then the failed step.
    // The caption shows the error number and the step in between.
    messages.show(nullptr, MessageService::Icon::Warning, kTitle,
                  error.description + QStringLiteral("\r\n") + ui(QStringLiteral("PleaseRestart"), kMain));
    m_main.SetCaption(QStringLiteral("Tonvik - err number: %1; at step: %2").arg(error.number).arg(m_currentStep));
    QString failed = ui(QStringLiteral("FailedAct"), kMain);
    failed.replace(u'$', m_currentStep);
    messages.show(nullptr, MessageService::Icon::Critical, kTitle, failed);
    m_main.Splash()->hide();
}
