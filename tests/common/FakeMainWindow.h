/*
 * Implements MainWindowApi for tests with two panes in one widget, UI strings read through its own
 * UiStrings, and public fields a test can set or inspect. Requests with side effects append their
 * name to calls, while setters store their argument in a matching field.
 */
#pragma once

#include "app/MainWindowApi.h"
#include "settings/DicList.h"
#include "settings/UiStrings.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

// A stand-in for the main window: two panes and a record of what a window asked of it.
class FakeMainWindow : public MainWindowApi {
public:
    // m_strings is built from the context's settings and appDir, so lookups read the language
    // files in the test's program folder.
    explicit FakeMainWindow(const AppContext& context) : m_ctx(context), m_strings(*context.settings, context.appDir)
    {
    }

    QWidget widget;
    QPlainTextEdit top{&widget};
    QPlainTextEdit bottom{&widget};
    // top starts as the active pane; ActivatePane moves it.
    QPlainTextEdit* active = &top;
    QString fiNa;
    QString caption;
    QStringList calls;
    bool prosigns = true;
    quint32 activeColor = 0;
    qint16 dotTime = 0;
    // What closeMainWindow answers: whether the main window went.
    bool closes = true;

    QWidget* mainWidget() override { return &widget; }
    const AppContext& context() const override { return m_ctx; }
    QString GetUiStr(const QString& What, const QString& Where) const override
    {
        return m_strings.GetUiStr(What, Where);
    }
    QPlainTextEdit* activePane() const override { return active; }
    // The passive pane is whichever of top and bottom is not active. If active points anywhere
    // else, nullptr included, top is returned.
    QPlainTextEdit* passivePane() const override { return active == &top ? const_cast<QPlainTextEdit*>(&bottom) : const_cast<QPlainTextEdit*>(&top); }
    void ActivatePane(QPlainTextEdit* pane) override
    {
        active = pane;
        calls << QStringLiteral("ActivatePane");
    }
    void IdTranslate() override { calls << QStringLiteral("IdTranslate"); }
    int ReloadDicList() override
    {
        calls << QStringLiteral("ReloadDicList");
        // Returns how many dictionaries DicList::read finds stored in the settings.
        return DicList::read(*m_ctx.settings).storedCount;
    }
    void reportUnsavedSettings(Unsaved) override { calls << QStringLiteral("reportUnsavedSettings"); }
    bool closeMainWindow() override
    {
        calls << QStringLiteral("closeMainWindow");
        // Returns the closes field, so a test decides whether the close succeeds.
        return closes;
    }
    QString documentName() const override { return fiNa; }
    void SetCaption(const QString& cap) override { caption = cap; }
    // An empty fiNa gives the caption "Untitled".
    void showDocumentCaption() override { SetCaption(fiNa.isEmpty() ? QStringLiteral("Untitled") : fiNa); }
    void TranslateUI() override { calls << QStringLiteral("TranslateUI"); }
    bool prosignsOn() const override { return prosigns; }
    void switchProsignsOff() override { prosigns = false; }
    void setActiveColor(quint32 bgr) override { activeColor = bgr; }
    void paintPanes() override { calls << QStringLiteral("paintPanes"); }
    void setDotTime(qint16 ms) override { dotTime = ms; }

private:
    AppContext m_ctx;
    UiStrings m_strings;
};
