#include "EditText.h"

namespace EditText {

namespace {

// The long time format without its time-zone field ("t", also inside parentheses): the zone
// name is no part of the time a user types.
QString longTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    out.replace(QStringLiteral("()"), QString());
    return out.trimmed();
}

} // namespace

QString DateTimeText(const QDateTime& when, const QLocale& locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime t = when.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date;
    return date + u' ' + locale.toString(t, longTimeFormat(locale));
}

QString selectionText(const QString& selectedText)
{
    QString out = selectedText;
    for (QChar& c : out) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return out;
}

} // namespace EditText
