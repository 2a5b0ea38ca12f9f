#pragma once

#include <QStringView>

// Where a new version of a text differs from the old one: both share `prefix` characters at
// the start and `suffix` at the end, so old[prefix, old.size() - suffix) became
// new[prefix, new.size() - suffix). Used to touch only what an edit changed in long texts.
namespace TextSpan {

struct Change {
    qsizetype prefix = 0;
    qsizetype suffix = 0;
};

// The longest common start, then the longest common end that does not overlap it. Neither
// ends inside a surrogate pair.
Change difference(QStringView before, QStringView after);

// How often `c` occurs in the text.
qsizetype count(QStringView text, QChar c);

// The position of the n-th `c` (n from 1), counted from the start; -1 when there are fewer.
qsizetype nthFromStart(QStringView text, QChar c, qsizetype n);
// The position of the n-th `c` (n from 1), counted back from the end; -1 when there are fewer.
qsizetype nthFromEnd(QStringView text, QChar c, qsizetype n);

} // namespace TextSpan
