// Every text of the sources is in the translation files: lupdate over the sources adds nothing
// to a copy of each committed file that lrelease would then find unfinished (for English, no
// counted text without its plural forms).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a tool to its end and returns its output with the error channel merged in. When the wait
// fails, exitCode is set to -1, so the callers' check for 0 stops the test and shows the returned
// text.
QString run(const char* program, const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromUtf8(program), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed process to be gone, as a QProcess must not be destroyed while its
        // program still runs.
        process.waitForFinished();
        *exitCode = -1;
        return QStringLiteral("did not finish within two minutes");
    }
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

TEST(TranslationFiles, HoldEveryTextOfTheSources) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    for (const char* language : {"de", "en", "es", "fr", "it", "sv"}) {
        const QString name = QStringLiteral("brantolo_%1.ts").arg(QLatin1String(language));
        const QString copy = work.filePath(name);
        // lupdate rewrites the file it is given, so it works on a copy and the committed file
        // stays as it is.
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRANTOLO_TRANSLATIONS_DIR "/") + name, copy)) << language;
        // Entries no longer in the sources are dropped from the copy, so that only texts in use
        // are counted.
        QStringList arguments{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                              QStringLiteral("none"),         QStringLiteral(BRANTOLO_SOURCE_DIR "/src"),
                              QStringLiteral("-ts"),          copy};
        // English needs entries only for counted texts, to give their plural forms; other texts
        // are already English in the sources.
        if (QLatin1String(language) == QLatin1String("en")) arguments.prepend(QStringLiteral("-pluralonly"));
        int exitCode = 0;
        const QString updated = run(BRANTOLO_LUPDATE, arguments, &exitCode);
        ASSERT_EQ(exitCode, 0) << language << ": " << updated.toStdString();
        // A text new to the copy enters it without a translation, which lrelease then reports as
        // unfinished or untranslated.
        const QString released =
            run(BRANTOLO_LRELEASE, {copy, QStringLiteral("-qm"), work.filePath(QStringLiteral("x.qm"))},
                &exitCode);
        ASSERT_EQ(exitCode, 0) << language << ": " << released.toStdString();
        const QRegularExpressionMatch generated =
            QRegularExpression(QStringLiteral("\\((\\d+) finished and (\\d+) unfinished\\)")).match(released);
        ASSERT_TRUE(generated.hasMatch()) << language << ": " << released.toStdString();
        // Here the second capture is the unfinished count: "(118 finished and 3 unfinished)" gives
        // "3" and fails.
        EXPECT_TRUE(generated.captured(2) == QLatin1String("0") &&
                    !released.contains(QLatin1String("untranslated")))
            << language << ": texts of the sources are missing from " << name.toStdString()
            << " (build the update_translations target and translate them)\n"
            << updated.toStdString() << released.toStdString();
    }
}

}  // namespace
