#pragma once

#include <QString>

// The MRC timing text: Morse signs written as units of key-down ("1") and key-up ("0")
// time. Each conversion is a fixed sequence of whole-text replacements; every other
// character passes unchanged.
QString EncodeMrc(const QString& paneText);
QString DecodeMrc(const QString& mrcText);
