#pragma once

#include "Version.h"

#include <QString>
#include <QStringList>
#include <optional>

// The command line after the program's name. A service switch counts only when the whole
// line equals it exactly, letter case included; anything else names a document.
namespace CommandLine {

enum class Switch { None, SelLang, Help, Reset, ResetClose, FixDic, DicMan };

// The arguments as one line, separated by single blanks.
QString join(const QStringList& arguments);
Switch classify(const QString& line);
// The document named by the line: every double quote removed.
QString documentPath(const QString& line);

// A name given on the command line must name the file itself: "*" and "?" in it are no
// wildcards, so a name holding them that matches other files is still not found.
bool holdsWildcard(const QString& path);

QString switchListTitle(const Version& version);
QString switchListText();

// "--help" or "--version" as the whole line: the text to print on the terminal before the
// program ends, without a window. Nothing for any other line.
std::optional<QString> terminalAnswer(const QString& line, const Version& version);

} // namespace CommandLine
