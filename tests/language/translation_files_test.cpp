// The committed translations are complete: lrelease finds no unfinished or untranslated entry.
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs lrelease over each committed file and judges it by the tool's own report, since unfinished
// entries alone need not change the exit code.
TEST(TranslationFiles, EveryEntryIsTranslated) {
    for (const char* language : {"de", "en", "es", "fr", "it", "sv"}) {
        const QString ts =
            QStringLiteral(BRANTOLO_TRANSLATIONS_DIR "/brantolo_%1.ts").arg(QLatin1String(language));
        QProcess lrelease;
        // Warnings and the summary may come on different channels; merged, both land in the one
        // report searched below.
        lrelease.setProcessChannelMode(QProcess::MergedChannels);
        lrelease.start(QStringLiteral(BRANTOLO_LRELEASE),
                       {ts, QStringLiteral("-qm"), QStringLiteral("/dev/null")});
        ASSERT_TRUE(lrelease.waitForFinished(60000)) << language;
        const QString report = QString::fromUtf8(lrelease.readAll());
        EXPECT_EQ(lrelease.exitCode(), 0) << report.toStdString();
        // Captures are total, finished and unfinished: "Generated 120 translation(s) (118 finished
        // and 2 unfinished)" gives "2" as the third, and the test fails.
        const QRegularExpressionMatch generated =
            QRegularExpression(
                QStringLiteral("Generated (\\d+) translation\\(s\\) \\((\\d+) finished and (\\d+) "
                               "unfinished\\)"))
                .match(report);
        ASSERT_TRUE(generated.hasMatch()) << language << ": " << report.toStdString();
        // A file without entries would also report 0 unfinished, so the total must be above zero.
        EXPECT_GT(generated.captured(1).toInt(), 0) << language;
        EXPECT_EQ(generated.captured(3), QLatin1String("0")) << language << ": " << report.toStdString();
        EXPECT_FALSE(report.contains(QLatin1String("untranslated")))
            << language << ": " << report.toStdString();
    }
}

}  // namespace
