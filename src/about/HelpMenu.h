#pragma once

#include "app/core/Version.h"

class MainWindowApi;

// The main window's Help menu: the help viewer on the help in the interface language, the
// support forum and the program's page in the browser, and the About box.
namespace HelpMenu
{

// Help > Help (F1): starts "Help/lanterna.exe" on the archive of the interface language, or
// on the Russian one after saying so; says when there is no help to show.
void showHelp(MainWindowApi& main);
// Help > forum.
void openForum(MainWindowApi& main);
// The About box's link.
void openProgramPage(MainWindowApi& main, const Version& version);
// Help > About, modal over the main window.
void showAbout(MainWindowApi& main, const Version& version);

} // namespace HelpMenu
