// The brantolo-standin program: its first line names the address it answers on, it ends cleanly
// on SIGTERM, and it refuses bad arguments.
#include "common/test_support.h"

#include <httplib.h>

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace brantolo::standin {
namespace {

// Starts the built program as a child process and judges it from outside, by its output, its HTTP
// answers and its exit code. The tests that want a running server wait for the first line on
// standard output, take the port from it, ask one request and then terminate the process; that
// line has to come first, as port 0 leaves the number unknown until then. The test of bad
// arguments just waits for the process to end by itself.
QString program() {
    return brantolo::test::binDir() + QStringLiteral("/brantolo-standin");
}

TEST(StandinProgram, PrintsItsAddressFirstAndAnswersThere) {
    QProcess process;
    process.start(program(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--latency-ms"),
                              QStringLiteral("1")});
    ASSERT_TRUE(process.waitForStarted()) << program().toStdString();
    // Waits for a complete line, since output from a pipe can arrive in pieces and half an address
    // would fail the match.
    ASSERT_TRUE(brantolo::test::waitFor([&] { return process.canReadLine(); }));
    const QString line = QString::fromUtf8(process.readLine());
    // Group 1 is the whole address, group 2 the port alone. The anchors allow nothing else on the
    // line.
    const auto match =
        QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:([0-9]+))\n$")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();

    httplib::Client client("127.0.0.1", match.captured(2).toInt());
    auto answer = client.Get("/Common/CHPP/System/chppxml.axd?file=servers");
    ASSERT_TRUE(answer);
    // The servers document must name the same address as the printed line, so a client that
    // follows it stays with this process.
    EXPECT_NE(answer->body.find("<RecommendedURL>" + match.captured(1).toStdString() + "</RecommendedURL>"),
              std::string::npos);

    process.terminate();  // SIGTERM
    ASSERT_TRUE(process.waitForFinished(10'000));
    // A process killed by an unhandled SIGTERM is reported as CrashExit, so NormalExit with code 0
    // means the program handled the signal.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// The misbehaviour asked for on the command line.
TEST(StandinProgram, MisbehavesAsAskedOnTheCommandLine) {
    QProcess process;
    // A busy share of 100 hits every request, so a single one is enough and the outcome doesn't
    // hang on the seed.
    process.start(program(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--busy"),
                              QStringLiteral("100"), QStringLiteral("--retry-after"), QStringLiteral("3"),
                              QStringLiteral("--seed"), QStringLiteral("9")});
    ASSERT_TRUE(process.waitForStarted()) << program().toStdString();
    ASSERT_TRUE(brantolo::test::waitFor([&] { return process.canReadLine(); }));
    const auto match =
        QRegularExpression(QStringLiteral(":([0-9]+)\n$")).match(QString::fromUtf8(process.readLine()));
    ASSERT_TRUE(match.hasMatch());
    httplib::Client client("127.0.0.1", match.captured(1).toInt());
    auto answer = client.Get("/Common/CHPP/System/chppxml.axd?file=servers");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->get_header_value("Retry-After"), "3");
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10'000));
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(StandinProgram, BadArgumentsGiveTheUsageAndExitCodeTwo) {
    // Among them a missing value, a port above 65535, negative numbers, digits followed by a
    // letter, a share above 100, an id without its error code, an unknown option and a bare word.
    const QStringList cases[] = {
        {"--port"},
        {"--port", "abc"},
        {"--port", "70000"},
        {"--port", "-1"},
        {"--latency-ms", "-5"},
        {"--session-requests", "1x"},
        {"--busy", "101"},
        {"--resets", "x"},
        {"--error-division", "12"},
        {"--error-team", "12:x"},
        {"--maintenance-from", "-1"},
        {"--frobnicate"},
        {"8080"},
    };
    for (const QStringList& arguments : cases) {
        QProcess process;
        process.start(program(), arguments);
        // A program that took the arguments would keep serving, so this wait would run out and
        // fail.
        ASSERT_TRUE(process.waitForFinished(10'000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("usage: brantolo-standin"));
        // The usage goes to standard error only; a caller reading the address from standard output
        // gets no line to mistake for it.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
}  // namespace brantolo::standin
