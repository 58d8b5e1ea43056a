// main() of every benchmark program: an application on Qt's offscreen platform first (some
// benchmarks measure the real window, which keeps its layout in a temporary folder here, never
// in the user's, and its scan beside it), then Google Benchmark. The texts are the program's
// English.
#include "base/language.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    if (!state.isValid()) return 2;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    // The window keeps its scan there too, never in the user's data folder.
    qputenv("XDG_DATA_HOME", state.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    brantolo::language::InstallTranslations(app, QLatin1String(brantolo::language::kEnglish));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
