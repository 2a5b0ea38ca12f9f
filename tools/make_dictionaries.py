#!/usr/bin/env python3
"""Writes the shipped dictionaries from the tables below.

    python3 tools/make_dictionaries.py           write data/*.dic
    python3 tools/make_dictionaries.py --check   also check them against a model of the engine

The engine applies the pairs of a file one after the other, in file order, in both directions:
forward every left entry is replaced by its right entry, backward every right entry by its
left entry. So the order of the pairs is what makes a dictionary work, and it is worked out
here in code rather than by hand.

Morse dictionaries in the key's spacing (MorseInt.dic, MorseRu.dic). The text side is one character or a
prosign name such as "<SK>"; the Morse side has one space between the elements of a letter,
three spaces after every letter and seven between words, as the key emulator types at
standard timing. Backward, the pairs at the top turn the gaps into marks ("¦" for a
letter gap, "¤" for what a word gap has beyond it), so the code pairs see every
letter exactly delimited; forward, the pairs at the bottom turn the marks into spaces.
In file order:

 1. Text "-" becomes the en dash. Forward, a pair whose left entry is "-" or "." rewrites
    every dash or dot written before it, and the period's and the hyphen's codes each hold
    the other sign, so only one of the two can keep its own text form. The period keeps
    it; the hyphen's code reads back as the en dash.
 2. Text "." becomes a stand-in (and so does a name whose code holds the period's code),
    to be written late, after the last pair that could rewrite its dots.
 3. Backward, adjacent elements (".-", from MRC files in the common notation or from fast
    keying) get one space between them; six pairs do it for any length.
 4. Backward, runs of 5 to 11 spaces become a word gap, runs of 2 to 4 a letter gap. One
    space stays the gap between the elements of a letter.
 5. Backward only: the period (and any code holding its code) is read here, before the
    letters whose codes would take parts of it; forward these pairs never match, since
    step 2 left no period in the text.
 6. Word starts: " X" <-> word mark + code + letter mark. The text space belongs to the
    character after it, so backward it comes out together with that character and never
    next to a decoded period that a later pair could take for a dot. Forward, the space in
    these left entries could match the gap after a letter already written; it cannot,
    because gaps stay marks until step 9.
 7. Letters: X <-> code + letter mark, longest code first, since backward a code that ends
    another code must come after it. Other spellings of a character (prosign names with a
    character of their own, the em dash, "Ё", quotation marks) follow its own pair
    with the same Morse side, so they only act forward.
 8. Letters without a gap after them (the end of the text or of a line, the letter being
    keyed): " X" <-> word mark + code, then X <-> code, longest first. E is left out: its
    code is a lone dot, which at this point may be a period read in step 5.
 9. Forward the marks become spaces; backward any mark left over is dropped.

Morse as people write it (MorseIntWritten.dic, MorseRuWritten.dic): the signs of a letter
together, one space between letters, " / " between words. Backward, "/" (with or without
spaces around it) and runs of two or more spaces are word gaps. Every code is matched bare,
longest first: a run of signs is delimited by whatever is not a sign, so only a whole run can
match once the longer codes are read. In file order:

 1. Text ".", "-" and "/" become stand-ins followed by a tag ("¶‡", "¬‡", "†‡"); forward they
    are written as codes later, backward the stand-ins are read as these characters only at the
    very end, after the last pair that looks for a sign or a "/" in the text.
 2. Backward, "/" becomes a word mark, every space a letter mark, and any run of two or more
    marks a word mark.
 3. Signs, longest code first: X <-> code + letter mark, then X <-> code for a code without a
    gap after it. Other spellings follow their character with the same Morse side.
 4. Forward the marks become the written gaps: a word mark " / ", a letter mark before a sign
    one space, any other letter mark nothing. Backward the word marks become spaces first.
 5. Backward the tagged stand-ins become their characters; the marks left over are dropped.

The Russian dictionaries also take Latin letters forward, with the code the Russian table
shares with each one (C is Ц's code, Q is Щ's): operators key Latin calls and "CQ".

pros.dic turns a prosign written in letters between angle brackets, as a Morse dictionary
writes it ("<" + code of A + gap + code of R + gap + ">", or "<.- .-.>" in the written
notation), into the joined code.

RuEnT.dic is a Russian to Latin transliteration chosen so that backward the Latin clusters
read back unambiguously; longer clusters come first.

What the pair order cannot do is pinned down by tests/core/tst_dictionaries.cpp (limits).
"""

import argparse
import os
import random
import sys

ELEMENT_GAP = ' '
LETTER_GAP = ' ' * 3
WORD_GAP = ' ' * 7
WORD_LEAD = ' ' * (len(WORD_GAP) - len(LETTER_GAP))
EN_DASH = '\u2013'
EM_DASH = '\u2014'
# Backward the gaps are read as marks first, so that the code pairs see every letter and
# word exactly delimited; the last pairs turn the marks into spaces forward. None of these
# characters is ever typed, and any left over at the end is dropped.
LETTER_MARK = '\u00a6'  # broken bar: a letter gap
WORD_MARK = '\u00a4'    # currency sign: what a word gap has beyond a letter gap
PERIOD_STAND_IN = '\u00b6'  # pilcrow: the period, written late (see morse_dictionary)
OTHER_STAND_IN = '\u00a7'   # section sign: a code holding the period's code, written late

# Backward, runs of spaces as the key types them: 5 to 11 are a word gap, 2 to 4 a letter
# gap, longest first; one space stays the gap between the elements of a letter.
WORD_RUNS = range(11, 4, -1)
LETTER_RUNS = range(4, 1, -1)

# Backward, adjacent elements get one space between them; this order needs six pairs.
ADJACENT = ['..', '..', '.-', '-.', '--', '--']

LATIN = [
    ('A', '.-'), ('B', '-...'), ('C', '-.-.'), ('D', '-..'), ('E', '.'), ('F', '..-.'),
    ('G', '--.'), ('H', '....'), ('I', '..'), ('J', '.---'), ('K', '-.-'), ('L', '.-..'),
    ('M', '--'), ('N', '-.'), ('O', '---'), ('P', '.--.'), ('Q', '--.-'), ('R', '.-.'),
    ('S', '...'), ('T', '-'), ('U', '..-'), ('V', '...-'), ('W', '.--'), ('X', '-..-'),
    ('Y', '-.--'), ('Z', '--..'),
]
DIGITS = [
    ('0', '-----'), ('1', '.----'), ('2', '..---'), ('3', '...--'), ('4', '....-'),
    ('5', '.....'), ('6', '-....'), ('7', '--...'), ('8', '---..'), ('9', '----.'),
]
HYPHEN = '-....-'
INT_PERIOD = '.-.-.-'
INT_PUNCTUATION = [
    (',', '--..--'), ('?', '..--..'), ("'", '.----.'), ('!', '-.-.--'), ('/', '-..-.'),
    ('(', '-.--.'), (')', '-.--.-'), ('&', '.-...'), (':', '---...'), (';', '-.-.-.'),
    ('=', '-...-'), ('+', '.-.-.'), (EN_DASH, HYPHEN), ('_', '..--.-'), ('"', '.-..-.'),
    ('$', '...-..-'), ('@', '.--.-.'),
]
# Prosigns with their joined codes. Those whose code is also a character of a dictionary
# are only another forward spelling there.
PROSIGNS = [
    ('AA', '.-.-'), ('AR', '.-.-.'), ('AS', '.-...'), ('BK', '-...-.-'), ('BT', '-...-'),
    ('CL', '-.-..-..'), ('CT', '-.-.-'), ('HH', '........'), ('KA', '-.-.-'), ('KN', '-.--.'),
    ('SK', '...-.-'), ('SN', '...-.'), ('SOS', '...---...'), ('VE', '...-.'),
]
RU_PROSIGNS = [p for p in PROSIGNS if p[0] != 'AA']  # .-.- is Я
# Of two names for one code, the first is the one decoded.
PROSIGN_PREFERRED = ['KA', 'SN']

CYRILLIC = [
    ('А', '.-'), ('Б', '-...'), ('В', '.--'), ('Г', '--.'), ('Д', '-..'), ('Е', '.'),
    ('Ж', '...-'), ('З', '--..'), ('И', '..'), ('Й', '.---'), ('К', '-.-'), ('Л', '.-..'),
    ('М', '--'), ('Н', '-.'), ('О', '---'), ('П', '.--.'), ('Р', '.-.'), ('С', '...'),
    ('Т', '-'), ('У', '..-'), ('Ф', '..-.'), ('Х', '....'), ('Ц', '-.-.'), ('Ч', '---.'),
    ('Ш', '----'), ('Щ', '--.-'), ('Ъ', '--.--'), ('Ы', '-.--'), ('Ь', '-..-'), ('Э', '..-..'),
    ('Ю', '..--'), ('Я', '.-.-'),
]
RU_PERIOD = '......'
RU_PUNCTUATION = [
    (',', '.-.-.-'), (';', '-.-.-.'), (':', '---...'), ('?', '..--..'), ('!', '--..--'),
    ("'", '.----.'), ('"', '.-..-.'), (EN_DASH, HYPHEN), ('/', '-..-.'), ('(', '-.--.'),
    (')', '-.--.-'), ('=', '-...-'), ('+', '.-.-.'), ('@', '.--.-.'),
]
# Other forward spellings: (text, the character whose code it takes).
INT_ALIASES = [(EM_DASH, EN_DASH)]
# Latin letters in a Russian text take the code the Russian table shares with them (C is
# Ц's code, Q is Щ's); backward such a code reads Cyrillic.
RU_LATIN = [(lat, next(cyr for cyr, c in CYRILLIC if c == code)) for lat, code in LATIN]
RU_ALIASES = [('Ё', 'Е'), (EM_DASH, EN_DASH), ('«', '"'), ('»', '"')] + RU_LATIN

# Russian to Latin. Every Latin cluster reads back to one Cyrillic spelling: "H" only ever
# closes a cluster, "Y" stands only for Ы and opens Ё, Ю, Я, "C" only for Ц and opens Ч.
TRANSLIT = [
    ('А', 'A'), ('Б', 'B'), ('В', 'V'), ('Г', 'G'), ('Д', 'D'), ('Е', 'E'), ('Ё', 'YO'),
    ('Ж', 'ZH'), ('З', 'Z'), ('И', 'I'), ('Й', 'J'), ('К', 'K'), ('Л', 'L'), ('М', 'M'),
    ('Н', 'N'), ('О', 'O'), ('П', 'P'), ('Р', 'R'), ('С', 'S'), ('Т', 'T'), ('У', 'U'),
    ('Ф', 'F'), ('Х', 'KH'), ('Ц', 'C'), ('Ч', 'CH'), ('Ш', 'SH'), ('Щ', 'SHCH'),
    ('Ъ', "''"), ('Ы', 'Y'), ('Ь', "'"), ('Э', 'EH'), ('Ю', 'YU'), ('Я', 'YA'),
]
# Letter pairs whose plain transliteration would read back as another letter.
TRANSLIT_CLUSTERS = [('ШЧ', 'SH-CH'), ('ЫА', 'Y-A'), ('ЫО', 'Y-O'), ('ЫУ', 'Y-U')]


def spaced(code):
    return ELEMENT_GAP.join(code)


def prosign_name(letters):
    return '<' + letters + '>'


def morse_dictionary(letters, period, punctuation, aliases, prosign_table):
    """Pairs of a Morse dictionary; letters/punctuation are (text, code) in table order."""
    chars = list(letters) + list(DIGITS) + list(punctuation) + [('.', period)]
    by_code = {}
    for text, code in chars:
        assert code not in by_code, (text, by_code.get(code))
        by_code[code] = text

    # Prosigns without a character of their own decode to their name; the others, and the
    # second names of a code, are forward spellings only.
    alias_of = dict(aliases)
    for name, code in sorted(prosign_table, key=lambda p: p[0] not in PROSIGN_PREFERRED):
        if code in by_code:
            alias_of[prosign_name(name)] = by_code[code]
        else:
            by_code[code] = prosign_name(name)
            chars.append((prosign_name(name), code))
    code_of = dict(chars)
    for alias, target in alias_of.items():
        code_of[alias] = code_of[target]

    # Longest code first: backward a code that ends another code must come after it. Each
    # character is followed by its other spellings.
    texts = sorted([t for t, _ in chars], key=lambda t: -len(code_of[t]))
    spellings = []
    for t in texts:
        spellings.append(t)
        spellings += [a for a, target in alias_of.items() if target == t]

    # The period is read first, and so is any code that holds the period's code. Forward
    # these are written late, through stand-ins, because the pairs that read them have a
    # "." in their left entry and would rewrite every dot written before them.
    early = [t for t in texts if spaced(period) in spaced(code_of[t])]
    assert early[-1] == '.' and len(early) <= 2, early
    stand_in = {t: OTHER_STAND_IN for t in early}
    stand_in['.'] = PERIOD_STAND_IN

    def word(t):
        return WORD_MARK + spaced(code_of[t]) + LETTER_MARK

    def letter(t):
        return spaced(code_of[t]) + LETTER_MARK

    def word_end(t):
        return WORD_MARK + spaced(code_of[t])

    pairs = [('-', EN_DASH)]
    pairs += [(t, stand_in[t]) for t in early]
    pairs += [(spaced(a), a) for a in ADJACENT]
    pairs += [(LETTER_MARK + WORD_MARK, ' ' * n) for n in WORD_RUNS]
    pairs += [(LETTER_MARK, ' ' * n) for n in LETTER_RUNS]
    for t in early:  # backward only: forward the stand-in has replaced the text by now
        pairs += [(' ' + t, word(t)), (t, letter(t)), (' ' + t, word_end(t)), (t, spaced(code_of[t]))]
    pairs += [(' ' + stand_in.get(t, t), word(t)) for t in spellings]
    pairs += [(stand_in.get(t, t), letter(t)) for t in spellings]
    rest = [t for t in texts if t not in early]
    pairs += [(' ' + t, word_end(t)) for t in rest]
    # E's code is a lone dot, which at this point may be a period read before.
    pairs += [(t, spaced(code_of[t])) for t in rest if code_of[t] != '.']
    pairs += [(WORD_MARK, WORD_LEAD), (LETTER_MARK, LETTER_GAP)]
    pairs += [('', LETTER_MARK), ('', WORD_MARK)]
    return pairs


# The written notation's working characters. The tag after a stand-in lets the last pairs
# read the stand-in back as its character without ever matching forward, where no tag is
# left by then.
WRITTEN_TAG = '\u2021'  # double dagger
WRITTEN_STAND_IN = {'.': '\u00b6', '-': '\u00ac', '/': '\u2020'}  # pilcrow, not sign, dagger
WRITTEN_WORD = ' / '
# Backward, runs of gap marks are halved at every round; this many rounds join any run of up
# to 2 ** WRITTEN_ROUNDS spaces and slashes into one word gap.
WRITTEN_ROUNDS = 8


def written_dictionary(letters, period, punctuation, aliases, prosign_table):
    """Pairs of a Morse dictionary in the written notation ("AB C" is ".- -... / -.-.")."""
    chars = list(letters) + list(DIGITS) + [p for p in punctuation if p[0] != EN_DASH]
    chars += [('-', HYPHEN), ('.', period)]
    by_code = {}
    for text, code in chars:
        assert code not in by_code, (text, by_code.get(code))
        by_code[code] = text
    alias_of = {a: ('-' if t == EN_DASH else t) for a, t in aliases}
    alias_of[EN_DASH] = '-'
    for name, code in sorted(prosign_table, key=lambda p: p[0] not in PROSIGN_PREFERRED):
        if code in by_code:
            alias_of[prosign_name(name)] = by_code[code]
        else:
            by_code[code] = prosign_name(name)
            chars.append((prosign_name(name), code))
    code_of = dict(chars)
    texts = sorted([t for t, _ in chars], key=lambda t: -len(code_of[t]))

    def tagged(t):
        return WRITTEN_STAND_IN[t] + WRITTEN_TAG if t in WRITTEN_STAND_IN else t

    pairs = [(t, tagged(t)) for t in WRITTEN_STAND_IN]
    pairs += [(WORD_MARK, '/'), (LETTER_MARK, ' ')]
    for _ in range(WRITTEN_ROUNDS):
        pairs += [(WORD_MARK, LETTER_MARK * 2), (WORD_MARK, WORD_MARK + LETTER_MARK),
                  (WORD_MARK, LETTER_MARK + WORD_MARK), (WORD_MARK, WORD_MARK * 2)]
    for t in texts:
        pairs += [(tagged(t), code_of[t] + LETTER_MARK), (tagged(t), code_of[t])]
        pairs += [(a, code_of[t] + LETTER_MARK) for a, target in alias_of.items() if target == t]
    pairs += [(' ', WORD_MARK), (LETTER_MARK + WORD_MARK, WORD_MARK)]
    pairs += [(WORD_MARK * 2, WORD_MARK)] * 3
    pairs += [(WORD_MARK, WRITTEN_WORD), (LETTER_MARK + '.', ' .'), (LETTER_MARK + '-', ' -'), (LETTER_MARK, '')]
    pairs += [(t + WRITTEN_TAG, tagged(t)) for t in WRITTEN_STAND_IN]
    pairs += [('', WRITTEN_TAG), ('', LETTER_MARK), ('', WORD_MARK)]
    return pairs


def prosign_dictionary(letter_codes):
    """The bracketed letters of each prosign, as a Morse dictionary writes them, joined."""
    pairs = []
    for name, code in sorted(PROSIGNS, key=lambda p: -len(p[0])):
        letters = '<' + ''.join(spaced(letter_codes[ch]) + LETTER_GAP for ch in name) + '>'
        joined = spaced(code) + LETTER_GAP
        pairs.append((' ' + letters, WORD_LEAD + joined))
        pairs.append((letters, joined))
    # The same in the written notation: "<.- .-.>" is ".-.-.".
    for name, code in sorted(PROSIGNS, key=lambda p: -len(p[0])):
        pairs.append(('<' + ' '.join(letter_codes[ch] for ch in name) + '>', code))
    return pairs


def translit_dictionary():
    pairs = list(TRANSLIT_CLUSTERS)
    pairs += sorted(TRANSLIT, key=lambda p: -len(p[1]))
    return pairs


# ---------------------------------------------------------------------------------------
# A model of the engine, for the checks.

def apply_pairs(pairs, text, mode):
    for left, right in pairs:
        src, dst = (left.upper(), right.upper()) if mode == 1 else (right.upper(), left.upper())
        if src and text:
            text = text.replace(src, dst)
    return text


def write_dic(path, pairs, encoding):
    lines = []
    for left, right in pairs:
        assert '\r' not in left + right and '\n' not in left + right
        lines += [left, right]
    data = ''.join(line + '\r\n' for line in lines).encode(encoding)
    with open(path, 'wb') as f:
        f.write(data)


def read_dic(path):
    raw = open(path, 'rb').read()
    try:
        text = raw.decode('utf-8')
    except UnicodeDecodeError:
        text = raw.decode('cp1251')
    lines = text.split('\r\n')
    if lines and lines[-1] == '':
        lines.pop()
    return list(zip(lines[0::2], lines[1::2]))


def build_all():
    return {
        'MorseInt.dic': (morse_dictionary(LATIN, INT_PERIOD, INT_PUNCTUATION, INT_ALIASES, PROSIGNS),
                         'cp1251'),
        'MorseRu.dic': (morse_dictionary(CYRILLIC, RU_PERIOD, RU_PUNCTUATION, RU_ALIASES,
                                         RU_PROSIGNS), 'cp1251'),
        'MorseIntWritten.dic': (written_dictionary(LATIN, INT_PERIOD, INT_PUNCTUATION, INT_ALIASES, PROSIGNS),
                                'cp1251'),
        'MorseRuWritten.dic': (written_dictionary(CYRILLIC, RU_PERIOD, RU_PUNCTUATION, RU_ALIASES,
                                                  RU_PROSIGNS), 'cp1251'),
        'RuEnT.dic': (translit_dictionary(), 'cp1251'),
        'pros.dic': (prosign_dictionary(dict(LATIN)), 'cp1251'),
    }


# ---------------------------------------------------------------------------------------
# Checks against the model of the engine.

def encode_mrc(text):
    for a, b in (('-', '111'), ('.', '1'), (' ' * 7, '0' * 7), (' ' * 3, '0' * 3)):
        text = text.replace(a, b)
    return text


def decode_mrc(text):
    for a, b in (('111', '-'), ('1', '.'), ('0' * 7, ' ' * 7), ('0' * 3, ' ' * 3), ('0', ''),
                 (' ' * 14, ' ' * 7)):
        text = text.replace(a, b)
    return text


def common_mrc(words):
    """MRC common notation: 1 and 111 for the signs, a single 0 between them."""
    return ('0' * 7).join('000'.join('0'.join('1' if e == '.' else '111' for e in code)
                                     for code in word) for word in words)


def keyed(words, element=1, letter=3, word_gap=7, lead=0, trail=3):
    """Morse as typed by the key: words is a list of lists of codes."""
    body = (' ' * word_gap).join((' ' * letter).join((' ' * element).join(code) for code in w)
                                 for w in words)
    return ' ' * lead + body + ' ' * trail


class Checker:
    def __init__(self):
        self.failures = 0

    def expect(self, what, got, want):
        if got != want:
            self.failures += 1
            if self.failures <= 40:
                print(f'  FAIL {what}: got {got!r}, want {want!r}')


def signs_of(text):
    """The signs of a text: a prosign name in angle brackets is one sign."""
    out, i = [], 0
    while i < len(text):
        end = text.find('>', i) + 1 if text[i] == '<' and '>' in text[i:] else i + 1
        out.append(text[i:end])
        i = end
    return out


def check_morse(ck, name, pairs, table, pros):
    """table: (text, code, text read back) for every spelling the dictionary knows."""
    fwd = lambda t: apply_pairs(pairs, t, 1)
    bwd = lambda t: apply_pairs(pairs, t, 2)
    prs = lambda t: apply_pairs(pros, t, 1)
    canonical = [(t, c) for t, c, back in table if back == t]
    back_of = {t: back for t, _, back in table}

    def back_text(text):
        return ''.join(back_of.get(t, t) for t in signs_of(text))

    for text, code, back in table:
        canon = spaced(code) + LETTER_GAP
        ck.expect(f'{name} fwd {text}', fwd(text), canon)
        ck.expect(f'{name} pros-fwd {text}', prs(fwd(text)), canon)
        ck.expect(f'{name} bwd {text}', bwd(canon), back)
        ck.expect(f'{name} pros-bwd {text}', prs(bwd(canon)), back)
        ck.expect(f'{name} mrc {text}', bwd(decode_mrc(encode_mrc(canon))), back)
        ck.expect(f'{name} common {text}', bwd(decode_mrc(common_mrc([[code]]) + '000')), back)
        ck.expect(f'{name} adjacent {text}', bwd(code + LETTER_GAP), back)
        ck.expect(f'{name} pause {text}', bwd(' ' * 10 + spaced(code) + ' ' * 10), ' ' + back)
        ck.expect(f'{name} morse-text-morse {text}', fwd(bwd(canon)), canon)
        if code != '.':
            ck.expect(f'{name} bare {text}', bwd(spaced(code)), back)
            ck.expect(f'{name} bare-1 {text}', bwd(spaced(code) + ' '), back + ' ')
            ck.expect(f'{name} bare-line {text}', bwd(spaced(code) + '\n' + spaced(code)), back + '\n' + back)
    # every two characters, in one word, in two words and on two lines
    for a, ca in canonical:
        for b, cb in canonical:
            for sep in ('', ' ', '\n'):
                text = a + sep + b
                if text != '. .':
                    ck.expect(f'{name} pair {text!r}', bwd(fwd(text)), back_text(text))
                ck.expect(f'{name} pair-mrc {text!r}', decode_mrc(encode_mrc(fwd(text))), fwd(text))
    # sentences of random characters, also as the key types them
    rnd = random.Random(7)
    codes = {t: c for t, c, _ in table}
    alphabet = [t for t, _ in canonical]
    for n in range(600):
        words = [[rnd.choice(alphabet) for _ in range(rnd.randint(1, 4))]
                 for _ in range(rnd.randint(1, 4))]
        text = ' '.join(''.join(w) for w in words)
        if '. .' in text:
            continue  # a limit, checked on its own
        want = back_text(text)
        ck.expect(f'{name} sentence {text!r}', bwd(fwd(text)), want)
        ck.expect(f'{name} sentence-pros {text!r}', prs(bwd(prs(fwd(text)))), want)
        ck.expect(f'{name} sentence-mrc {text!r}', bwd(decode_mrc(encode_mrc(fwd(text)))), want)
        code_words = [[codes[c] for c in w] for w in words]
        ck.expect(f'{name} common-mrc {text!r}', bwd(decode_mrc(common_mrc(code_words) + '000')), want)
        for element in (0, 1):
            for letter in (2, 3, 4):
                for word_gap in (5, 6, 7, 8, 9, 10, 11):
                    for trail in (2, 3, 4, 10):
                        morse = keyed(code_words, element, letter, word_gap, 0, trail)
                        got = bwd(morse)
                        ck.expect(f'{name} keyed e{element} l{letter} w{word_gap} t{trail} {text!r}',
                                  got, want)
    # prosigns written in letters between angle brackets, with the prosign pass
    letter_codes = {t: c for t, c, _ in table if len(t) == 1}
    cyrillic = dict(zip('ABCDEHKLNORSTV', 'АБЦДЕХКЛНОРСТЖ'))
    for sign, joined in PROSIGNS:
        for letters in (sign, ''.join(cyrillic[ch] for ch in sign)):
            if not all(ch in letter_codes for ch in letters):
                continue
            if any(letter_codes[ch] != dict(LATIN)[lat] for ch, lat in zip(letters, sign)):
                continue
            text = prosign_name(letters)
            want = spaced(joined) + LETTER_GAP
            ck.expect(f'{name} prosign {text}', prs(fwd(text)), want)
            first = canonical[0]
            ck.expect(f'{name} prosign-words {text}', prs(fwd(f'{first[0]} {text} {first[0]}')),
                      spaced(first[1]) + WORD_GAP + spaced(joined) + WORD_GAP + spaced(first[1]) + LETTER_GAP)
    # the limits
    e, i, s, b = (('E', 'I', 'S', 'B') if name == 'MorseInt' else ('Е', 'И', 'С', 'Б'))
    limits = [
        ('two spaces between elements are a letter gap', bwd('.  .' + LETTER_GAP), e + e),
        ('a period, a space and a period read as I', bwd(fwd('. .')), i),
        ('three spaced periods read as S', bwd(fwd('. . .')), s),
        ('E without a gap at the end stays a dot', bwd('- . . .   .'), b + '.'),
        ('E without a gap before a line end stays a dot', bwd('.\n.   '), '.\n' + e),
        ('spaces in a row read as one', bwd(fwd(f'{b}  {b}')), f'{b} {b}'),
        ('a leading space is dropped', bwd(fwd(f' {b}')), b),
        ('a trailing space is dropped', bwd(fwd(f'{b} ')), b),
        ('spaces around an unknown character are lost', bwd(fwd(f'{b} # {b}')), f'{b}#{b}'),
        ('12 to 15 spaces are not all a word gap', bwd(f'- . . .{" " * 13}- . . .   '), b + b),
    ]
    for what, got, want in limits:
        ck.expect(f'{name} limit: {what}', got, want)


def morse_table(letters, period, punctuation, aliases, prosigns):
    table = [(t, c, t) for t, c in letters + DIGITS + punctuation] + [('.', period, '.')]
    table.append(('-', HYPHEN, EN_DASH))
    codes = {c: t for t, c, _ in table}
    for text, target in aliases:
        table.append((text, dict((t, c) for t, c, _ in table)[target], target))
    for name, code in sorted(prosigns, key=lambda p: p[0] not in PROSIGN_PREFERRED):
        if code not in codes:
            codes[code] = prosign_name(name)
        table.append((prosign_name(name), code, codes[code]))
    return table


def written_table(letters, period, punctuation, aliases, prosigns):
    """(text, code, text read back) for every spelling a written-notation dictionary knows."""
    table = [(t, c, t) for t, c in letters + DIGITS + punctuation if t != EN_DASH]
    table += [('-', HYPHEN, '-'), ('.', period, '.')]
    codes = {c: t for t, c, _ in table}
    for text, target in aliases + [(EN_DASH, '-')]:
        target = '-' if target == EN_DASH else target
        table.append((text, dict((t, c) for t, c, _ in table)[target], target))
    for name, code in sorted(prosigns, key=lambda p: p[0] not in PROSIGN_PREFERRED):
        if code not in codes:
            codes[code] = prosign_name(name)
        table.append((prosign_name(name), code, codes[code]))
    return table


def check_written(ck, name, pairs, table, pros):
    fwd = lambda t: apply_pairs(pairs, t, 1)
    bwd = lambda t: apply_pairs(pairs, t, 2)
    prs = lambda t: apply_pairs(pros, t, 1)
    canonical = [(t, c) for t, c, back in table if back == t]
    back_of = {t: back for t, _, back in table}
    codes = {t: c for t, c, _ in table}

    def back_text(text):
        return ''.join(back_of.get(t, t) for t in signs_of(text))

    for text, code, back in table:
        ck.expect(f'{name} fwd {text}', fwd(text), code)
        ck.expect(f'{name} pros-fwd {text}', prs(fwd(text)), code)
        ck.expect(f'{name} bwd {text}', bwd(code), back)
        ck.expect(f'{name} pros-bwd {text}', prs(bwd(code)), back)
        ck.expect(f'{name} morse-text-morse {text}', fwd(bwd(code)), code)
        # a letter gap around a sign is dropped, a word gap reads as a space
        for around, read in ((' ', ''), (' / ', ' '), ('/', ' '), ('  ', ' '), ('\n', '\n')):
            ck.expect(f'{name} around {around!r} {text}', bwd(around + code + around), read + back + read)
    for a, ca in canonical:
        for b, cb in canonical:
            for sep in ('', ' ', '\n'):
                text = a + sep + b
                ck.expect(f'{name} pair {text!r}', bwd(fwd(text)), text)
    rnd = random.Random(11)
    alphabet = [t for t, _ in canonical]
    word_seps = ['/', ' /', '/ ', ' / ', '  ', '   ', '       ', ' /  ', '  /  /  ']
    for n in range(1500):
        lines = [[[rnd.choice(alphabet) for _ in range(rnd.randint(1, 5))] for _ in range(rnd.randint(1, 5))]
                 for _ in range(rnd.randint(1, 3))]
        text = '\n'.join(' '.join(''.join(w) for w in line) for line in lines)
        written = '\n'.join(WRITTEN_WORD.join(' '.join(codes[c] for c in w) for w in line) for line in lines)
        ck.expect(f'{name} sentence fwd {text!r}', fwd(text), written)
        ck.expect(f'{name} sentence {text!r}', bwd(fwd(text)), text)
        ck.expect(f'{name} sentence-pros {text!r}', prs(bwd(prs(fwd(text)))), text)
        pasted = '\n'.join(''.join(rnd.choice(word_seps) + ' '.join(codes[c] for c in w) if i else
                                   ' '.join(codes[c] for c in w) for i, w in enumerate(line)) for line in lines)
        ck.expect(f'{name} pasted {pasted!r}', bwd(pasted), text)
    # prosigns written in letters between angle brackets, with the prosign pass
    letter_codes = {t: c for t, c, _ in table if len(t) == 1}
    cyrillic = dict(zip('ABCDEHKLNORSTV', 'АБЦДЕХКЛНОРСТЖ'))
    for sign, joined in PROSIGNS:
        for letters in (sign, ''.join(cyrillic[ch] for ch in sign)):
            if not all(ch in letter_codes for ch in letters):
                continue
            if any(letter_codes[ch] != dict(LATIN)[lat] for ch, lat in zip(letters, sign)):
                continue
            text = prosign_name(letters)
            ck.expect(f'{name} prosign {text}', prs(fwd(text)), joined)
            first = canonical[0]
            ck.expect(f'{name} prosign-words {text}', prs(fwd(f'{first[0]} {text} {first[0]}')),
                      first[1] + WRITTEN_WORD + joined + WRITTEN_WORD + first[1])


def check_translit(ck, pairs):
    fwd = lambda t: apply_pairs(pairs, t, 1)
    bwd = lambda t: apply_pairs(pairs, t, 2)
    letters = [c for c, _ in TRANSLIT]
    bad = []
    for a in letters:
        for b in letters:
            for c in [''] + letters:
                t = a + b + c
                if bwd(fwd(t)) != t and not any(s in t for s in ('ЬЬ', 'ЬЪ', 'ЪЬ', 'ЪЪ')):
                    bad.append(t)
    ck.expect('RuEnT letter triples that do not read back', bad, [])
    limits = [
        ('an apostrophe reads back as the soft sign', bwd(fwd("Д'АР")), 'ДЬАР'),
        ('Latin letters in the text read back as Cyrillic', bwd(fwd('ZOO')), 'ЗОО'),
        ('Latin letters without a Cyrillic reading stay', bwd(fwd('WH')), 'WH'),
        ('two signs in a row', bwd(fwd('ЬЬ')), 'Ъ'),
    ]
    for what, got, want in limits:
        ck.expect(f'RuEnT limit: {what}', got, want)


def run_checks(dics):
    ck = Checker()
    pros = dics['pros.dic']
    check_morse(ck, 'MorseInt', dics['MorseInt.dic'],
                morse_table(LATIN, INT_PERIOD, INT_PUNCTUATION, INT_ALIASES, PROSIGNS), pros)
    check_morse(ck, 'MorseRu', dics['MorseRu.dic'],
                morse_table(CYRILLIC, RU_PERIOD, RU_PUNCTUATION, RU_ALIASES, RU_PROSIGNS), pros)
    check_written(ck, 'MorseIntWritten', dics['MorseIntWritten.dic'],
                  written_table(LATIN, INT_PERIOD, INT_PUNCTUATION, INT_ALIASES, PROSIGNS), pros)
    check_written(ck, 'MorseRuWritten', dics['MorseRuWritten.dic'],
                  written_table(CYRILLIC, RU_PERIOD, RU_PUNCTUATION, RU_ALIASES, RU_PROSIGNS), pros)
    check_translit(ck, dics['RuEnT.dic'])
    print(f'{ck.failures} failures')
    return 1 if ck.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--check', action='store_true', help='run the round-trip checks')
    parser.add_argument('--out', default=os.path.join(os.path.dirname(__file__), '..', 'data'))
    args = parser.parse_args()
    dics = build_all()
    for name, (pairs, encoding) in dics.items():
        write_dic(os.path.join(args.out, name), pairs, encoding)
        print(f'{name}: {len(pairs)} pairs')
    if args.check:
        sys.exit(run_checks({n: read_dic(os.path.join(args.out, n)) for n in dics}))


if __name__ == '__main__':
    main()
