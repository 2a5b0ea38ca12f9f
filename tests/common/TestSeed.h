#pragma once

#include <QRandomGenerator>
#include <QtGlobal>

// The seed of a randomised test: TONVIK_TEST_SEED when set, else a fresh one. It is printed,
// so a failure can be run again with the same numbers.
inline QRandomGenerator seededGenerator(const char* test)
{
    bool ok = false;
    quint32 seed = qEnvironmentVariable("TONVIK_TEST_SEED").toUInt(&ok);
    if (!ok)
        seed = QRandomGenerator::system()->generate();
    qInfo("%s: random seed %u (TONVIK_TEST_SEED=%u repeats it)", test, seed, seed);
    return QRandomGenerator(seed);
}
