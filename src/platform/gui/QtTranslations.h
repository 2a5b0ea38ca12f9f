#pragma once

#include <QString>

// Qt's own texts (message box buttons, file and colour dialogs, the text panes' context menu)
// in the interface language, from the translations Qt ships. Loading another language
// replaces the one before; a language Qt has no translation for leaves Qt's English.
namespace QtTranslations {
// Returns whether a translation was found for `language` (a name such as "ru").
bool load(const QString& language);
} // namespace QtTranslations
