#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file as it ships in data/.
inline QByteArray shippedFile(const QString& name)
{
    QFile f(QStringLiteral(TONVIK_SOURCE_DIR "/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing data file %s", qPrintable(name));
    return f.readAll();
}
