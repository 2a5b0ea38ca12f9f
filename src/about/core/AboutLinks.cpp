/*
 * Builds both addresses through WebLinks::onHost, each from a path and a query on the program's
 * host.
 */
#include "AboutLinks.h"

#include "platform/WebLinks.h"

namespace AboutLinks
{

QUrl programPage(const Version& version)
{
    return WebLinks::onHost(QStringLiteral("/программы/стукотон/"),
                            QStringLiteral("v=%1%2").arg(version.major).arg(version.minor));
}

QUrl forumTopic()
{
    return WebLinks::onHost(QStringLiteral("/phpBB3/viewtopic.php"), QStringLiteral("f=3&t=12"));
}

} // namespace AboutLinks
