// The find window over a shown pane: a regular-expression listing of about 100 000 matches
// in a 1 MB pane, from the Find button to the painted list, and a plain Find in a 10 MB pane,
// from the Find button to the selection.
#include "BenchMain.h"
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "doc/FindReplace.h"
#include "doc/gui/frmFindR.h"
#include "doc/gui/frmREfound.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>

namespace
{

constexpr qsizetype MB = 1024 * 1024;

// Upper-case Latin and Cyrillic words (Ё among them) of 5 to 13 letters (9 on average, so about one word
// in every ten characters), about 60 characters to a line.
QString wordsText(qsizetype size)
{
    QRandomGenerator rng(5);
    QString out;
    out.reserve(size + 20);
    int column = 0;
    while (out.size() < size) {
        const int len = 5 + static_cast<int>(rng.bounded(9));
        const bool cyrillic = rng.bounded(2) == 0;
        for (int i = 0; i < len; ++i)
            out.append(!cyrillic              ? QChar(u'A' + rng.bounded(26))
                       : rng.bounded(33) == 0 ? QChar(u'Ё')
                                              : QChar(0x0410 + rng.bounded(32)));
        column += len + 1;
        out.append(column > 60 ? u'\n' : u' ');
        if (column > 60)
            column = 0;
    }
    out.truncate(size);
    return out;
}

// A stand-in main window, shown, with the shipped English texts.
struct Panes : MainWindowFixture {
    FakeMainWindow main{context()};

    Panes() : MainWindowFixture(shippedFile(QStringLiteral("en.ini")))
    {
        main.widget.resize(800, 600);
        main.top.resize(800, 600);
        main.widget.show();
    }
};

// Find to painted list, the search included.
void BM_ListingFromFind(benchmark::State& state)
{
    Panes p;
    p.main.top.setPlainText(wordsText(MB));
    frmFindR* w = frmFindR::showFor(p.main);
    w->chkRE->setChecked(true);
    w->txtFind->setText(QStringLiteral("\\Л\\Б+"));
    QApplication::processEvents();
    frmREfound* r = nullptr;
    for (auto _ : state) {
        w->cmdFind->click();
        r = frmREfound::open(&p.main.widget);
        QApplication::processEvents();
        benchmark::DoNotOptimize(r->txtFound->viewport()->grab());
    }
    if (!p.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(p.messages.shown.first().text));
    state.counters["matches"] = static_cast<double>(r->listing().matchCount());
    state.counters["scroll_max"] = r->txtFound->verticalScrollBar()->maximum();
}
BENCHMARK(BM_ListingFromFind)->Unit(benchmark::kMillisecond)->Iterations(5);

// The engine alone, for comparison.
void BM_ListMatches(benchmark::State& state)
{
    const QString text = wordsText(MB);
    const QString pattern = FindReplace::expandLetterToken(QStringLiteral("\\Л\\Б+"));
    RegExp re;
    qsizetype n = 0;
    for (auto _ : state)
        n = FindReplace::listMatches(re, pattern, text).size();
    state.counters["matches"] = static_cast<double>(n);
}
BENCHMARK(BM_ListMatches)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window stays responsive over a long listing: a jump to the middle and a repaint.
void BM_ScrollListing(benchmark::State& state)
{
    Panes p;
    p.main.top.setPlainText(wordsText(MB));
    frmFindR* w = frmFindR::showFor(p.main);
    w->chkRE->setChecked(true);
    w->txtFind->setText(QStringLiteral("\\Л\\Б+"));
    w->cmdFind->click();
    frmREfound* r = frmREfound::open(&p.main.widget);
    QApplication::processEvents();
    QScrollBar* bar = r->txtFound->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(++step % 2 ? bar->maximum() / 2 : bar->maximum() / 3);
        benchmark::DoNotOptimize(r->txtFound->viewport()->grab());
    }
}
BENCHMARK(BM_ScrollListing)->Unit(benchmark::kMillisecond)->Iterations(20);

// A plain Find of a word near the end of a 10 MB pane; argument 1 with е/ё folding.
void BM_PlainFind(benchmark::State& state)
{
    Panes p;
    const QString needle = QStringLiteral("ЁЛКАНАЙДЕНА");
    QString text = wordsText(10 * MB);
    text.replace(text.size() - 100, needle.size(), needle);
    p.main.top.setPlainText(text);
    frmFindR* w = frmFindR::showFor(p.main);
    w->chkE->setChecked(state.range(0) != 0);
    w->txtFind->setText(QStringLiteral("ЕЛКАНАЙДЕНА"));
    if (state.range(0) == 0)
        w->txtFind->setText(needle);
    QApplication::processEvents();
    for (auto _ : state) {
        w->cmdFind->click();
        QApplication::processEvents();
    }
    if (!p.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(p.messages.shown.first().text));
    if (p.main.top.textCursor().selectionStart() != text.size() - 100)
        state.SkipWithError("the word was not selected");
}
BENCHMARK(BM_PlainFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
