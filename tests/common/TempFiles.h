/*
 * Gives a test a temporary folder, removed with the object, and writes named fixture files into
 * it.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A temporary folder to write fixture files into.
class TempFolder {
public:
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    QString root() const { return m_dir.path(); }

    // Returns the full path of the written file. It stops the whole run through qFatal if the file
    // cannot be opened, and it creates no missing subfolders.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture %s", qPrintable(path(name)));
        f.write(bytes);
        return path(name);
    }

private:
    QTemporaryDir m_dir;
};
