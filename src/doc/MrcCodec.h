#pragma once

#include <QString>

// The MRC timing text: Morse signs written as units of key-down ("1") and key-up ("0")
// time; every other character passes unchanged.
//
// Encoding writes "-" as "111" and "." as "1", with one "0" between two adjacent signs so that
// ".-" ("10111") and "-." ("11101") stay apart; runs of spaces become "0000000" per seven and
// then "000" per three, and one or two left over stay spaces. Decoding halves fourteen spaces
// in a row, so a run of fourteen or more is first made as long as the run that halving gives
// back (fourteen spaces are written as twenty-one).
QString EncodeMrc(const QString& paneText);
// A fixed sequence of whole-text replacements, which also reads files written without the
// "0" between adjacent signs as it always has.
QString DecodeMrc(const QString& mrcText);
