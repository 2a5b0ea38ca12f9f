#pragma once

#include <QString>
#include <optional>

// The keying rate in words per minute and the dot length it gives.
//
// A rate box text is a plain decimal number: blanks around it are allowed, then an optional
// "+" or "-", digits 0-9 with at most one decimal separator, which may be "." or the
// user's own decimal separator (so "2.5" and, in a German locale, "2,5" are the same).
// Group separators, exponents and other digits are not numbers here. The number is rounded
// to a whole rate with halves going to the even neighbour ("2.5" is 2, "3.5" is 4) and must
// then lie within 1 to 300, the range of the rate scroll bar.
struct WpmRate {
    static constexpr int MinRate = 1;
    static constexpr int MaxRate = 300;
    // The rate a fresh setting starts from, and what a rejected text falls back to before
    // any rate has been accepted.
    static constexpr int DefaultRate = 10;
    // Milliseconds in one dot at one word per minute ("PARIS ": 50 dots a word).
    static constexpr int DotTimeAtOneWpm = 1200;

    // The whole rate a box text stands for, or nothing when the text is not a number or the
    // rate lies outside 1 to 300. `localeDecimal` is the user's decimal separator.
    static std::optional<int> parse(const QString& text, const QString& localeDecimal);
    // The dot length in milliseconds for a rate of 1 to 300: 1200 / rate, halves going to
    // the even neighbour (32 gives 38, 96 gives 12).
    static qint16 DotTime(int rate);
    // A rate written as the box and the settings store hold it ("10").
    static QString text(int rate) { return QString::number(rate); }
};
