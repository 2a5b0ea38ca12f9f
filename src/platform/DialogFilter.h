#pragma once

#include <QString>
#include <QStringList>

namespace DialogFilter {

// Turns the language files' "description|pattern|description|pattern" filters into Qt's
// "description (pattern pattern)" form: patterns separated by ";" become space-separated,
// and "*.*" becomes "*" so that names without a dot are listed too. A description without
// a pattern is dropped.
QStringList toQt(const QString& filter);

// The folder a file dialog starts in: the current document's, else the one of the path last
// chosen, else `home`. A folder that no longer exists is passed over.
QString startFolder(const QString& document, const QString& lastUsed, const QString& home);

// A saved name without an extension gets the first extension of the chosen Qt filter
// ("Text (*.txt *.mrs)" gives ".txt"); a filter of every file ("*") adds none.
QString withExtension(const QString& path, const QString& qtFilter);

} // namespace DialogFilter
