#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Texts that the Edit menu's commands put into a pane or onto the clipboard.
namespace EditText {

// "Insert date and time": the locale's short date, a space and its long time (the time with
// seconds, without a time-zone name); at exactly midnight the date alone.
QString DateTimeText(const QDateTime& when, const QLocale& locale);

// A pane's selection as plain text: its paragraph and line separators become line feeds.
QString selectionText(const QString& selectedText);

} // namespace EditText
