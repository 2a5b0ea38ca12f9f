#pragma once

#include "HelpArchive.h"

#include <QList>
#include <QString>

// What the viewer shows of a help archive besides the pages themselves: the title, the table
// of contents and a search over the pages' text. The contents follow the index page: the
// pages in the order it links them (then any others by name), each with its headings of the
// second level that carry an id.
class HelpBook
{
public:
    explicit HelpBook(HelpArchive archive);

    const HelpArchive& archive() const { return m_archive; }
    QString indexPage() const { return m_archive.indexPage(); }
    // The index page's title.
    QString title() const;
    // The index page's language ("ru" for <html lang="ru-RU">), empty when it names none.
    QString language() const;
    QString pageTitle(const QString& page) const;

    struct Entry {
        QString title;
        QString target; // a page, or a page and "#" and a heading's id
        QList<Entry> children;
    };
    const QList<Entry>& contents() const { return m_contents; }

    struct Hit {
        QString page;
        QString title;
        QString snippet;
        int score = 0;
    };
    // The pages that hold every word of `query`, letter case and the difference between
    // "е" and "ё" ignored; the best first.
    QList<Hit> search(const QString& query) const;

    // The parts of an HTML text the book needs.
    static QString titleOf(const QString& html);
    static QString plainText(const QString& html);
    static QStringList links(const QString& html);
    struct Heading {
        QString id;
        QString title;
    };
    static QList<Heading> headings(const QString& html);
    // "&amp;", "&#1076;", "&nbsp;" and the like as characters.
    static QString decodeEntities(const QString& text);
    // Lower case, "ё" as "е": the form both the pages and a query are searched in.
    static QString folded(const QString& text);

private:
    QString html(const QString& page) const;

    HelpArchive m_archive;
    QList<Entry> m_contents;
    QHash<QString, QString> m_titles;
    // The pages' searchable text, folded, made on the first search.
    mutable QHash<QString, QString> m_texts;
    mutable QHash<QString, QString> m_plain;
};
