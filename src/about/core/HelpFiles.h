#pragma once

#include <QString>

// Where Help > Help finds the help viewer and the help archive for the interface language:
// the "Help" folder of the program's folder. File names match without regard to letter case,
// so the language "ru" finds "TonvikHelpRu.7z".
namespace HelpFiles
{

inline const QString Folder = QStringLiteral("Help");
inline const QString ViewerName = QStringLiteral("lanterna.exe");
inline const QString RussianArchive = QStringLiteral("TonvikHelpRu.7z");

// "TonvikHelp" + the language as stored + ".7z".
QString archiveName(const QString& language);

// The full path of an ordinary, visible file of `folder` whose name equals `name` without
// regard to letter case (the exact spelling first); empty when there is none.
QString findFile(const QString& folder, const QString& name);

struct Choice {
    enum class Outcome {
        NoHelp,   // no viewer, or neither the language's archive nor the Russian one
        Language, // the archive of the interface language
        Russian,  // the language has none: the Russian archive instead
    };
    Outcome outcome = Outcome::NoHelp;
    QString viewer;
    QString archive;
};

Choice choose(const QString& appDir, const QString& language);

} // namespace HelpFiles
