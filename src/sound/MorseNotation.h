#pragma once

#include "MorseTiming.h"

#include <QString>
#include <optional>

class mdlLexbind;

namespace MorseSound
{

// The notation a dictionary writes Morse in, seen in what it makes of single letters as the
// translator makes it (forward): the signs of one letter parted by spaces are the key
// emulator's notation, signs together the written one. Nothing for a dictionary that gives
// no Morse for a letter.
std::optional<Notation> notationOf(const mdlLexbind& engine);
// The same for a dictionary file; nothing when it cannot be read either.
std::optional<Notation> notationOfFile(const QString& path);

} // namespace MorseSound
