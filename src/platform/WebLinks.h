#pragma once

#include <QString>
#include <QUrl>

// The program's web addresses. One host serves the program's page, its support forum and the
// dictionary catalogue; pages are fetched over HTTPS.
namespace WebLinks {

inline const QString Host = QStringLiteral("tonvik.example.org");

// An address on the program's host: `path` starts with "/", `query` is "key=value&..." or empty.
inline QUrl onHost(const QString& path, const QString& query = {})
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(Host);
    url.setPath(path);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

} // namespace WebLinks
