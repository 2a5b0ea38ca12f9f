// The start-up from creating the main window to the window shown, with the shipped data.
#include "BenchMain.h"
#include "app/Startup.h"
#include "app/frmMain.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>

namespace {

void BM_StartupToShown(benchmark::State& state)
{
    QTemporaryDir config;
    SettingsStore settings(config.path() + QStringLiteral("/Tonvik.ini"));
    const QString appDir = QStringLiteral(TONVIK_APP_DIR);
    settings.write(QStringLiteral("Dics"), QStringLiteral("DCount"), QStringLiteral("3"));
    for (int i = 1; i <= 3; ++i) {
        const char* files[] = {"MorseInt.dic", "MorseRu.dic", "RuEnT.dic"};
        settings.write(QStringLiteral("Dics"), QStringLiteral("D%1file").arg(i), appDir + u'/' + QLatin1String(files[i - 1]));
        settings.write(QStringLiteral("Dics"), QStringLiteral("D%1name").arg(i), QStringLiteral("Dictionary %1").arg(i));
    }
    ScriptedMessageService messages;
    ScriptedColorDialogService colors;
    AppContext ctx{&settings, appDir, &messages, nullptr, &colors};
    for (auto _ : state) {
        frmMain w(ctx);
        Startup startup(w, QString());
        if (startup.run())
            state.SkipWithError("the start-up ended the program");
        w.show();
        QCoreApplication::processEvents();
    }
    if (!messages.shown.isEmpty())
        state.SkipWithError(qPrintable(messages.shown.first().text));
}
BENCHMARK(BM_StartupToShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
