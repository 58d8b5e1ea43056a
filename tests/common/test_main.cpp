// GoogleTest main: the QApplication exists before any test runs, on the offscreen platform
// unless the environment chose another. A window a test makes with the standard places keeps its
// layout in a temporary folder, never in the user's, and reads no settings of the machine's.
// The texts are the program's English whatever language the machine speaks.
#include "base/language.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    if (!state.isValid()) return 2;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", state.filePath(QStringLiteral("machine")).toLocal8Bit());
    QApplication app(argc, argv);
    if (!brantolo::language::InstallTranslations(app, QLatin1String(brantolo::language::kEnglish))) return 3;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
