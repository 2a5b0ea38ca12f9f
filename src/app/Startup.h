#pragma once

#include "AppContext.h"
#include "core/CommandLine.h"
#include "platform/ErrorRecord.h"

#include <QString>
#include <functional>
#include <optional>

class frmMain;

// The main window's start-up: each step is a method a test can run on its own. run() goes
// through them in order and returns the exit status when the program is to end during
// start-up, or nothing when the main window is to be shown.
class Startup {
public:
    // firstStart: there was no settings file when the program started.
    Startup(frmMain& main, QString commandLine, bool firstStart = false);

    std::optional<int> run();

    // The English name of the step under way, for the error report.
    const QString& currentStep() const { return m_currentStep; }
    bool resetFlag() const { return m_reset; }

    // The steps; a step that returns an exit status ends the program.
    void seedFirstStart();
    std::optional<int> selectLanguageSwitch();
    void showSplash();
    std::optional<int> checkLanguageFile();
    void buildInterface();
    void hideKeyEmulatorIfNotOffered();
    std::optional<int> serviceSwitches();
    void applyStoredSettings();
    std::optional<int> fillDictionaryList();
    void openDocument();
    void finish();

    // The error report for a failure at the current step.
    void reportError(const ErrorRecord& error);

    static QString missingLanguageMessage();
    // Shown when the settings file cannot be written and the language file has no text for it
    // (or is missing); "$" stands for the file.
    static QString settingsNotSavedMessage();
    static inline const QString NeverStored = QStringLiteral("\x01never stored\x01");

private:
    // Runs steps whose failure stops the start-up with the error report; false when one failed.
    bool guarded(const std::function<void()>& steps);
    // Runs a statement whose failure only skips it.
    static void skipOnError(const std::function<void()>& statement);
    QString ui(const QString& key, const QString& section) const;
    // Tells the user that the settings file could not be written.
    void reportUnsavedSettings();

    frmMain& m_main;
    QString m_commandLine;
    CommandLine::Switch m_switch;
    bool m_firstStart = false;
    QString m_currentStep;
    bool m_reset = false;
};
