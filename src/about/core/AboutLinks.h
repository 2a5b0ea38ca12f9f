#pragma once

#include "app/core/Version.h"

#include <QUrl>

// The web pages of the Help menu and the About box, on the program's host.
namespace AboutLinks
{

// The program's page: the path "/программы/стукотон/" (percent-encoded UTF-8 on the wire)
// and the query "v=" with the major and minor version written together ("v=22" for 2.2).
QUrl programPage(const Version& version);

// The program's topic in the support forum.
QUrl forumTopic();

} // namespace AboutLinks
