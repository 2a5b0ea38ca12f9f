#pragma once

#include "AppContext.h"

#include <QColor>
#include <QString>

class QPlainTextEdit;
class QWidget;

// What the other windows use of the main window: the panes, the translation, the caption,
// the prosign switch and the context. `frmMain` implements it; a window takes this instead of
// the main window itself, and its test can hand it a small fake.
class MainWindowApi
{
public:
    // The title of the program's message boxes.
    static inline const QString AppTitle = QStringLiteral("Tonvik");

    virtual ~MainWindowApi() = default;

    // The window that owns dialogs and message boxes.
    virtual QWidget* mainWidget() = 0;
    virtual const AppContext& context() const = 0;
    virtual QString GetUiStr(const QString& What, const QString& Where) const = 0;

    // The translation source, the target of every editing, document and keying command.
    virtual QPlainTextEdit* activePane() const = 0;
    virtual QPlainTextEdit* passivePane() const = 0;
    // Makes the pane the active one, as its focus handler does.
    virtual void ActivatePane(QPlainTextEdit* pane) = 0;
    virtual void IdTranslate() = 0;
    // Fills the installed-dictionary list again from the settings store, chooses the first
    // dictionary and translates the active pane again through it. Returns the stored count,
    // -1 when the store holds no list.
    virtual int ReloadDicList() = 0;
    // Closes the main window as its close button does, after its save-changes question; the
    // program ends with it. False when the window stays open.
    virtual bool closeMainWindow() = 0;

    // The current document's path; empty when untitled.
    virtual QString documentName() const = 0;
    virtual void SetCaption(const QString& cap) = 0;
    // The caption for the current document: its path, or the language's "Untitled".
    virtual void showDocumentCaption() = 0;
    // Applies the language file to the main window.
    virtual void TranslateUI() = 0;

    virtual bool prosignsOn() const = 0;
    // Shows the prosign pass as off in the button and the menu and disables the button.
    virtual void switchProsignsOff() = 0;

    // The active pane's colour while the key emulator is on, laid out 0x00BBGGRR.
    virtual void setActiveColor(quint32 bgr) = 0;
    virtual void paintPanes() = 0;
    // Tells the user that the settings file could not be written. A write the user asked for
    // is always reported; one made on the side (the rate box, the start-up) only when the file
    // has taken a write since the last report.
    enum class Unsaved { Always, OnceWhileFailing };
    virtual void reportUnsavedSettings(Unsaved when) = 0;

    // The key emulator's dot length in milliseconds.
    virtual void setDotTime(qint16 ms) = 0;

    // The pane that holds Morse (the target of a forward translation, else the source) and
    // the chosen dictionary's file; nothing where there is none.
    virtual QPlainTextEdit* morsePane() const { return nullptr; }
    virtual QString dictionaryFile() const { return {}; }

    static QColor colorFromBgr(quint32 bgr)
    {
        return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                      static_cast<int>((bgr >> 16) & 0xFF));
    }
    static quint32 bgrFromColor(const QColor& c)
    {
        return static_cast<quint32>(c.red()) | static_cast<quint32>(c.green()) << 8 |
               static_cast<quint32>(c.blue()) << 16;
    }
};
