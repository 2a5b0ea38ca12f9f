#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The panes' font size as the font window shows and stores it and the start-up reads it back:
// decimal text in the user's number format, fractions kept ("11.25", "11,25" where the comma
// is the decimal separator). Both sides go through these two functions, so they agree.
namespace FontSize {

// The sizes a pane's font can take, in points.
constexpr double Min = 1;
constexpr double Max = 1638;

// The size a text names, read by the locale's rules and failing that as "11.25"; nothing
// when it is not a number or not a size between Min and Max.
std::optional<double> fromText(const QString& text, const QLocale& locale);
// The size as the locale writes it, without group separators and with no more digits than
// it needs.
QString toText(double size, const QLocale& locale);

} // namespace FontSize
