#pragma once

#include "settings/UiStrings.h"

#include <QColor>
#include <QDialog>

class ColorDialogService;
class MainWindowApi;
class MessageService;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class SettingsStore;

// The settings window: the interface language (by its file's name), the colour of the
// active pane while the key emulator is on, and the sound. In the language-selection mode, the program's
// only window, it can be left only by a successful Save.
class frmSetts : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Normal, LanguageSelection };

    // `main` is the main window to re-translate on Save; its context gives the settings
    // store, the program's folder and the dialogs.
    frmSetts(MainWindowApi& main, Mode mode, QWidget* parent = nullptr);

    bool OkPressed = false;

    QLabel* lblLang = nullptr;
    QLineEdit* txtLang = nullptr;
    QLabel* lblLangNote = nullptr;
    QLabel* lblColor = nullptr;
    QPushButton* cmdColor = nullptr;
    // Sound: the tone's pitch and volume, the Farnsworth rate (0: off) and the key's tone.
    QLabel* lblPitch = nullptr;
    QSpinBox* spnPitch = nullptr;
    QLabel* lblVolume = nullptr;
    QSlider* sldVolume = nullptr;
    QLabel* lblFarnsworth = nullptr;
    QSpinBox* spnFarnsworth = nullptr;
    QCheckBox* chkSidetone = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    QColor chosenColor() const { return m_color; }
    // Shows the selection prompt in the language-selection mode; call once the window shows.
    void promptForLanguage();

    static inline const QString SelectionPrompt =
        QStringLiteral("Please enter your language's name in the 2 symbol format (samples: ru, en, de, fr, sp, cz).");
    static QString notInstalledMessage();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseColor();
    void save();
    void paintColorButton();
    QString GetUiStr(const QString& What, const QString& Where) const;

    SettingsStore& m_settings;
    UiStrings m_strings;
    QString m_appDir;
    MessageService& m_messages;
    ColorDialogService& m_colors;
    MainWindowApi& m_main;
    Mode m_mode;
    QColor m_color;
};
