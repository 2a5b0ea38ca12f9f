#pragma once

#include "platform/RegExp.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <chrono>

// Searching and replacing in a pane's text, for the find window. Positions count the text's
// UTF-16 units from 0, as the pane counts its characters, so a found stretch can be selected
// in the pane as it is.
//
// The regular-expression routines take the caller's RegExp object, set its pattern and turn
// its global option on; they raise TonvikError from RegExp for a pattern that cannot be used
// and for a search that runs into the engine's match limit.
namespace FindReplace
{

// How long a regular-expression search of the find window may run before it gives up as
// too complex (set on its RegExp object): long enough for any sensible search of a long pane.
inline constexpr std::chrono::milliseconds SearchTimeLimit{3000};

// What the token "\л\б" of a pattern stands for: any Latin or Cyrillic letter.
inline const QString LetterClass = QStringLiteral("[a-zA-Zа-яА-ЯёЁ]");

// "ё" becomes "е" and "Ё" becomes "Е", one character for one, so positions stay where they were.
QString foldE(QString text);

// Where the first occurrence of `what` starts, looking from the start of `text` and comparing
// characters exactly (after folding both texts when `foldE` is set); -1 when there is none.
// `text` may be a pane's raw text: its paragraph and line separators match a line feed.
qsizetype findFirst(const QString& text, const QString& what, bool foldE);

// Every occurrence of `what` replaced by `with` as typed, left to right without overlaps;
// occurrences are found as findFirst finds them.
struct PlainReplacement {
    QString text;
    qsizetype count = 0;
};
PlainReplacement replacePlain(const QString& text, const QString& what, const QString& with, bool foldE);

// The pattern with every "\л\б", whatever the letter case of its two letters, replaced by
// LetterClass.
QString expandLetterToken(QString pattern);

// Every match of `pattern` in `text`, in the order found.
QList<RegExpMatch> listMatches(RegExp& re, const QString& pattern, const QString& text);

// Every match of `pattern` in `text` replaced by `replacement`, in which "$&", "$1".."$99",
// "$`", "$'" and "$$" have their ECMAScript meaning.
QString replaceMatches(RegExp& re, const QString& pattern, const QString& text, const QString& replacement);

// What the find window's fields and switches hold.
struct Options {
    QString what;
    QString with;
    bool foldE = false;
    bool regExp = false;
};

// What a command of the find window comes to.
struct Outcome {
    enum class Kind {
        Message, // a message of the find window: `message` is its key
        Select,  // select `length` characters from `start` in the pane
        List,    // list the matches of `pattern` in the pane's text
        Replace, // the pane's text becomes `text`
        Failure, // the search failed otherwise: `error`
    };
    Kind kind = Kind::Message;
    QString message;
    qsizetype start = 0;
    qsizetype length = 0;
    QString pattern;
    QString text;
    ErrorRecord error;
};

// Find: with regular expressions, the pattern to list (its letter token expanded); else the
// first occurrence from the start of the text, every time from the start. `text` may be a
// pane's raw text, as findFirst takes it.
Outcome find(const Options& options, const QString& text);

// Replace: every match of the pattern as it was typed (the letter token is not expanded
// here), or with regular expressions off every occurrence of the plain text.
Outcome replace(RegExp& re, const Options& options, const QString& text);

// The outcome of an engine error: "InvalRE" for a pattern the engine cannot use, a failure
// for anything else (the match limit).
Outcome failure(const ErrorRecord& error);

// The message of a failure: its title and its text.
inline const QString InternalErrorTitle = QStringLiteral("Ошибка");
QString internalErrorText(const ErrorRecord& error);

// The one stretch in which `after` differs from `before`: `removed` characters at `start`
// give way to `inserted`. A surrogate pair is never split.
struct Change {
    qsizetype start = 0;
    qsizetype removed = 0;
    QString inserted;

    friend bool operator==(const Change&, const Change&) = default;
};
Change difference(const QString& before, const QString& after);

} // namespace FindReplace

// The lines of a regular-expression listing: a title, then one line per match (the words
// before and after its position, the position counted from 0, the matched text and a full
// stop); with no match, the nothing-found text alone. Lines are made when a view asks for
// them, so a listing of a hundred thousand matches fills its view at once.
//
// The display role shows a line break inside a match as "↵", to keep one match on one row;
// line() and text() give the lines exactly.
class FoundListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString found1;
        QString found2;
        QString nothingFound;
    };

    using QAbstractListModel::QAbstractListModel;

    void setListing(const Texts& texts, QList<RegExpMatch> matches);
    qsizetype matchCount() const { return m_matches.size(); }
    const QList<RegExpMatch>& matches() const { return m_matches; }

    QString line(int row) const;
    // Every line followed by CR LF; the nothing-found text alone when nothing matched.
    QString text() const;

    // The caption of the results window: `title2` with every "$" replaced by the count.
    static QString caption(const QString& title2, qsizetype count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Texts m_texts;
    QList<RegExpMatch> m_matches;
    bool m_listed = false;
};
