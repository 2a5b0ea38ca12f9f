/*
 * Builds and runs the settings window. The constructor creates the language field with a completer
 * of installed languages, the colour button, and sound controls seeded from SoundSettings. It then
 * replaces the built-in texts with UI strings and loads the stored colour and language. save
 * writes the sound and the colour first, then checks that the language names an .ini file in the
 * program folder. Only after that does it store the language, re-translate and recolour the main
 * window, and accept. In LanguageSelection mode Cancel is disabled, and reject and closeEvent
 * refuse to leave until save has set OkPressed.
 */
#include "frmSetts.h"

#include "app/MainWindowApi.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"
#include "sound/SoundSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QStringListModel>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>

namespace {
// kSection is the object name and the UI-string section. kSettings is the section that holds the
// colour, the language and the sound.
const QString kSection = QStringLiteral("frmSetts");
const QString kSettings = QStringLiteral("Settings");
// The colour is stored as the decimal text of a BGR value, converted through
// MainWindowApi::colorFromBgr and bgrFromColor.
const QString kColorKey = QStringLiteral("ActiveTextBoxColor");
constexpr quint32 kDefaultColor = 10546175;

// A language name is a file name in the program's folder: nothing that leads elsewhere.
bool isPlainName(const QString& name)
{
    // Rejects empty names, "." and "..", slashes of either kind, wildcards, and control characters
    // below 0x20. This keeps appDir + "/" + name + ".ini" a file directly inside the program
    // folder; "../x", for example, fails on the "/".
    static const QString forbidden = QStringLiteral("/\\*?");
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
    }
    return true;
}
} // namespace

QString frmSetts::notInstalledMessage()
{
    // Given in both English and Russian, because it is shown when the chosen language file is
    // missing.
    return QStringLiteral("The requested UI language is not installed. Please enter a valid name or copy the required "
                          "language file into the program's folder.\r\n\r\n"
                          "Указанный Вами язык интерфейса не установлен. Введите другое (правильное) название языка "
                          "или установите файл языка в папку программы.");
}

// m_strings takes appDir from the context rather than from m_appDir. m_appDir is declared after
// m_strings, so it is not yet set when m_strings is built.
frmSetts::frmSetts(MainWindowApi& main, Mode mode, QWidget* parent)
    : QDialog(parent), m_settings(*main.context().settings), m_strings(m_settings, main.context().appDir),
      m_appDir(main.context().appDir), m_messages(*main.context().messages), m_colors(*main.context().colors),
      m_main(main), m_mode(mode)
{
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("Language selection"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    lblLang = new QLabel(QStringLiteral("User interface (UI) language name:"), this);
    lblLang->setObjectName(QStringLiteral("lblLang"));
    txtLang = new QLineEdit(this);
    txtLang->setObjectName(QStringLiteral("txtLang"));
    // The installed languages are offered; a typed name is still taken.
    auto* languages = new QCompleter(installedLanguages(main.context().appDir), txtLang);
    // The unfiltered popup lists every entry, so the arrow action can show the whole list.
    languages->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    languages->setCaseSensitivity(Qt::CaseInsensitive);
    txtLang->setCompleter(languages);
    QAction* offer = txtLang->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    offer->setObjectName(QStringLiteral("actLanguages"));
    // As in a list box, Alt+Down opens the list from the keyboard.
    offer->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // With WidgetShortcut, Alt+Down works only while txtLang has the focus.
    offer->setShortcutContext(Qt::WidgetShortcut);
    connect(offer, &QAction::triggered, languages, [languages] {
        // Clearing the prefix makes complete() list all languages, not only those matching what
        // has been typed.
        languages->setCompletionPrefix(QString());
        languages->complete();
    });
    lblLangNote = new QLabel(QStringLiteral("Ask your language file provider for the language name"), this);
    lblLangNote->setObjectName(QStringLiteral("lblLangNote"));
    QFont noteFont = lblLangNote->font();
    noteFont.setItalic(true);
    // The note is shown in italics at 85% of the label's normal size.
    noteFont.setPointSizeF(noteFont.pointSizeF() * 0.85);
    lblLangNote->setFont(noteFont);
    lblColor = new QLabel(QStringLiteral("Active text box colour:"), this);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    cmdColor = new QPushButton(this);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdColor->setAutoDefault(false);
    // The sound settings are read once. The controls hold the values until save writes them back.
    const SoundSettings sound = SoundSettings::read(m_settings);
    lblPitch = new QLabel(QStringLiteral("Tone &pitch (Hz):"), this);
    lblPitch->setObjectName(QStringLiteral("lblPitch"));
    spnPitch = new QSpinBox(this);
    spnPitch->setObjectName(QStringLiteral("spnPitch"));
    spnPitch->setRange(SoundSettings::MinPitch, SoundSettings::MaxPitch);
    spnPitch->setSingleStep(10);
    spnPitch->setValue(sound.pitchHz);
    lblVolume = new QLabel(QStringLiteral("&Volume:"), this);
    lblVolume->setObjectName(QStringLiteral("lblVolume"));
    sldVolume = new QSlider(Qt::Horizontal, this);
    sldVolume->setObjectName(QStringLiteral("sldVolume"));
    sldVolume->setRange(0, 100);
    sldVolume->setPageStep(10);
    sldVolume->setValue(sound.volumePercent);
    lblFarnsworth = new QLabel(QStringLiteral("&Farnsworth rate (wpm):"), this);
    lblFarnsworth->setObjectName(QStringLiteral("lblFarnsworth"));
    spnFarnsworth = new QSpinBox(this);
    spnFarnsworth->setObjectName(QStringLiteral("spnFarnsworth"));
    // At 0 the spin box shows its special value text, "off" by default, instead of a number.
    spnFarnsworth->setRange(0, SoundSettings::MaxFarnsworth);
    spnFarnsworth->setSpecialValueText(QStringLiteral("off"));
    spnFarnsworth->setValue(sound.farnsworthWpm);
    chkSidetone = new QCheckBox(QStringLiteral("Sound the &key while keying"), this);
    chkSidetone->setObjectName(QStringLiteral("chkSidetone"));
    chkSidetone->setChecked(sound.sidetone);
    // The buddies let the "&" mnemonics in the labels move the focus to their controls.
    lblPitch->setBuddy(spnPitch);
    lblVolume->setBuddy(sldVolume);
    lblFarnsworth->setBuddy(spnFarnsworth);

    cmdOk = new QPushButton(QStringLiteral("&Save"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    QFont bold = cmdOk->font();
    bold.setBold(true);
    cmdOk->setFont(bold);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLang, 0, 0);
    grid->addWidget(txtLang, 0, 1);
    grid->addWidget(lblLangNote, 1, 0, 1, 2);
    grid->addWidget(lblColor, 2, 0);
    grid->addWidget(cmdColor, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addWidget(lblPitch, 3, 0);
    grid->addWidget(spnPitch, 3, 1);
    grid->addWidget(lblVolume, 4, 0);
    grid->addWidget(sldVolume, 4, 1);
    grid->addWidget(lblFarnsworth, 5, 0);
    grid->addWidget(spnFarnsworth, 5, 1);
    grid->addWidget(chkSidetone, 6, 0, 1, 2);
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdColor, &QPushButton::clicked, this, &frmSetts::chooseColor);
    connect(cmdOk, &QPushButton::clicked, this, &frmSetts::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    // Texts of the window; every lookup stands on its own.
    struct Row {
        const char* key;
        std::function<void(const QString&)> assign;
    };
    // Each key is looked up in kSection, and an empty result keeps the built-in text. The
    // "actLanguagesName" entry captures the offer action itself and sets its text.
    const Row rows[] = {
        {"Title", [this](const QString& t) { setWindowTitle(t); }},
        {"lblLang", [this](const QString& t) { lblLang->setText(t); }},
        {"lblColor", [this](const QString& t) { lblColor->setText(t); }},
        {"cmdSetColor", [this](const QString& t) { cmdColor->setText(t); }},
        {"cmdOk", [this](const QString& t) { cmdOk->setText(t); }},
        {"cmdCancel", [this](const QString& t) { cmdCancel->setText(t); }},
        {"txtLangName", [this](const QString& t) { txtLang->setAccessibleName(t); }},
        {"cmdColorName", [this](const QString& t) { cmdColor->setAccessibleName(t); }},
        {"actLanguagesName", [offer](const QString& t) { offer->setText(t); }},
        {"lblPitch", [this](const QString& t) { lblPitch->setText(t); }},
        {"spnPitchName", [this](const QString& t) { spnPitch->setAccessibleName(t); }},
        {"lblVolume", [this](const QString& t) { lblVolume->setText(t); }},
        {"sldVolumeName", [this](const QString& t) { sldVolume->setAccessibleName(t); }},
        {"lblFarnsworth", [this](const QString& t) { lblFarnsworth->setText(t); }},
        {"spnFarnsworthName", [this](const QString& t) { spnFarnsworth->setAccessibleName(t); }},
        {"spnFarnsworthOff", [this](const QString& t) { spnFarnsworth->setSpecialValueText(t); }},
        {"chkSidetone", [this](const QString& t) { chkSidetone->setText(t); }},
        {"chkSidetoneName", [this](const QString& t) { chkSidetone->setAccessibleName(t); }},
    };
    for (const Row& row : rows) {
        // Goes through this window's own UiStrings, not through the main window.
        const QString text = GetUiStr(QString::fromLatin1(row.key), kSection);
        if (!text.isEmpty())
            row.assign(text);
    }

    bool ok = false;
    // The default is passed as text, so a missing key parses like a stored one. Only a parsed
    // value within 0..0xFFFFFF is used; "abc", "-1" and "16777216" all fall back to kDefaultColor.
    const qlonglong stored = m_settings.read(kSettings, kColorKey, QString::number(kDefaultColor)).toLongLong(&ok);
    m_color = MainWindowApi::colorFromBgr(ok && stored >= 0 && stored <= 0xFFFFFF ? static_cast<quint32>(stored)
                                                                                  : kDefaultColor);
    paintColorButton();
    // When no language is stored, the field shows "en".
    txtLang->setText(m_settings.read(kSettings, QStringLiteral("UIlanguage"), QStringLiteral("en")));
    // In LanguageSelection mode only Save can end the window.
    if (m_mode == Mode::LanguageSelection)
        cmdCancel->setEnabled(false);
}

QString frmSetts::GetUiStr(const QString& What, const QString& Where) const
{
    return m_strings.GetUiStr(What, Where);
}

void frmSetts::promptForLanguage()
{
    // Does nothing in Normal mode. In LanguageSelection mode it shows SelectionPrompt with an
    // empty title.
    if (m_mode == Mode::LanguageSelection)
        m_messages.show(this, MessageService::Icon::Information, QString(), SelectionPrompt);
}

void frmSetts::paintColorButton()
{
    // Sets both the palette and an object-name-scoped style sheet. The text is white when the
    // colour's lightness is below 128, black otherwise; a lightness of 40, for example, gives
    // white text.
    QPalette pal = cmdColor->palette();
    pal.setColor(QPalette::Button, m_color);
    cmdColor->setPalette(pal);
    cmdColor->setAutoFillBackground(true);
    cmdColor->setStyleSheet(
        QStringLiteral("QPushButton#cmdColor { background-color: %1; color: %2; }")
            .arg(m_color.name(), m_color.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
}

void frmSetts::chooseColor()
{
    // An empty result, such as a cancelled dialog, leaves the colour and the button unchanged.
    if (const std::optional<QColor> c = m_colors.getColor(this, m_color)) {
        m_color = *c;
        paintColorButton();
    }
}

void frmSetts::save()
{
    // The colour and the sound are kept even when the language is refused below.
    SoundSettings sound;
    sound.pitchHz = spnPitch->value();
    sound.volumePercent = sldVolume->value();
    sound.farnsworthWpm = spnFarnsworth->value();
    sound.sidetone = chkSidetone->isChecked();
    const bool soundStored = sound.write(m_settings);
    // The colour write runs first and is always attempted; the && then folds in the sound result.
    // colorStored therefore covers both writes.
    const bool colorStored =
        m_settings.write(kSettings, kColorKey, QString::number(MainWindowApi::bgrFromColor(m_color))) && soundStored;
    const QString language = txtLang->text();
    // Requires a plain name and an existing file, so "de" is accepted only if appDir/de.ini is a
    // regular file.
    if (!isPlainName(language) || !QFileInfo(m_appDir + u'/' + language + QStringLiteral(".ini")).isFile()) {
        // The failed writes are reported before the error box, because the return below skips the
        // later report.
        if (!colorStored)
            m_main.reportUnsavedSettings(MainWindowApi::Unsaved::Always);
        m_messages.show(this, MessageService::Icon::Critical, QStringLiteral("Error"), notInstalledMessage());
        // Returns without accept, so the window stays open for another name.
        return;
    }
    // Not stored, the language still counts for this run; the user is told it will not last.
    const bool languageStored = m_settings.write(kSettings, QStringLiteral("UIlanguage"), language);
    if (!colorStored || !languageStored)
        m_main.reportUnsavedSettings(MainWindowApi::Unsaved::Always);
    // The main window is re-translated, given its caption again and recoloured, in that order.
    m_main.TranslateUI();
    m_main.showDocumentCaption();
    m_main.setActiveColor(MainWindowApi::bgrFromColor(m_color));
    // Skipped in LanguageSelection mode. In Normal mode the active pane is activated again.
    if (m_mode == Mode::Normal && m_main.activePane())
        m_main.ActivatePane(m_main.activePane());
    // OkPressed is set before accept, so the guards in reject and closeEvent no longer hold the
    // window and callers can read the outcome.
    OkPressed = true;
    accept();
}

void frmSetts::reject()
{
    // Escape and Cancel do nothing in LanguageSelection mode until a save has succeeded.
    if (m_mode == Mode::LanguageSelection && !OkPressed)
        return;
    QDialog::reject();
}

void frmSetts::closeEvent(QCloseEvent* event)
{
    // The close box is refused in the same case by ignoring the event.
    if (m_mode == Mode::LanguageSelection && !OkPressed) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
