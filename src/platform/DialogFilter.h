#pragma once

#include <QString>
#include <QStringList>

namespace DialogFilter {

// Turns the language files' "description|pattern|description|pattern" filters into Qt's
// "description (pattern pattern)" form: patterns separated by ";" become space-separated,
// and "*.*" becomes "*" so that names without a dot are listed too. A description without
// a pattern is dropped.
QStringList toQt(const QString& filter);

} // namespace DialogFilter
