// GoogleTest main: the QApplication exists before any test runs, on the offscreen platform
// unless the environment chose another. A window a test makes with the standard places keeps its
// layout and its scan in temporary folders, never in the user's, and reads no settings of the
// machine's. Each test begins with a data folder of its own, so that no test finds the scan
// another one left. The texts are the program's English whatever language the machine speaks.
#include "base/language.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FreshDataFolder final : public ::testing::EmptyTestEventListener {
public:
    explicit FreshDataFolder(QString root) : root_(std::move(root)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        const QString folder = QDir(root_).filePath(QString::number(++count_));
        QDir().mkpath(folder);
        qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
    }

private:
    QString root_;
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    if (!state.isValid()) return 2;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", state.filePath(QStringLiteral("machine")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", state.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    if (!brantolo::language::InstallTranslations(app, QLatin1String(brantolo::language::kEnglish))) return 3;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshDataFolder(state.filePath(QStringLiteral("data"))));
    return RUN_ALL_TESTS();
}
