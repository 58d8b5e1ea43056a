// The kept scan after a kill -9 at random moments: a child process writes whole teams through the
// keeper as an import would, and is killed. What comes back is a prefix of what it wrote, in
// order, whole teams only, no row twice, and at least what it had seen written.
#include "store/scan_file.h"
#include "store/scan_keeper.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>

namespace brantolo::store {
namespace {

constexpr int kPlayersPerTeam = 18;
constexpr int kTeamsPerBatch = 40;

QString teamKey(int team) {
    return QStringLiteral("#%1").arg(team);
}
QString playerKey(int team, int player) {
    return QStringLiteral("#%1").arg(1000000 + team * 100 + player);
}

// The child: teams one after another, handed to the keeper in batches; after every fourth batch
// it waits until they are written and says how many teams are.
TEST(ScanChild, DISABLED_WritesTeamsUntilKilled) {
    const QString folder = qEnvironmentVariable("BRANTOLO_SCAN_CHILD");
    ASSERT_FALSE(folder.isEmpty());
    ScanKeeper keeper(folder, {});
    for (int batch = 0;; ++batch) {
        StoredRows teams, players;
        for (int t = batch * kTeamsPerBatch; t < (batch + 1) * kTeamsPerBatch; ++t) {
            teams.append({QStringLiteral("Team %1").arg(t), QString::number(t)}, teamKey(t), true);
            for (int p = 0; p < kPlayersPerTeam; ++p)
                players.append({QString(), QStringLiteral("Name %1 %2").arg(t).arg(p), QString::number(t)},
                               playerKey(t, p));
        }
        keeper.append(std::move(teams), std::move(players));
        if (batch % 4 == 3) {
            keeper.flush();
            std::printf("%d\n", (batch + 1) * kTeamsPerBatch);
            std::fflush(stdout);
        }
    }
}

TEST(ScanKill, AKilledWriterLeavesAPrefixOfWholeTeamsAndNoRowTwice) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRANTOLO_SCAN_CHILD"), dir.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ScanChild.DISABLED_WritesTeamsUntilKilled"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted());
        // Killed after a random number of reports, at whatever point the writing is then.
        const int reports = 1 + QRandomGenerator::global()->bounded(8);
        int seen = 0;
        int committed = 0;
        QByteArray out;
        ASSERT_TRUE(test::waitFor(
            [&] {
                out += child.readAllStandardOutput();
                while (out.contains('\n')) {
                    const qsizetype end = out.indexOf('\n');
                    bool number = false;
                    const int n = out.left(end).trimmed().toInt(&number);
                    if (number) {
                        committed = n;
                        ++seen;
                    }
                    out.remove(0, end + 1);
                }
                return seen >= reports;
            },
            std::chrono::seconds(60)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());

        ScanFile::Opening opening = ScanFile::open(dir.path());
        ASSERT_TRUE(opening.file) << opening.notice.toStdString();
        EXPECT_TRUE(opening.notice.isEmpty()) << opening.notice.toStdString();
        std::vector<QString> teamKeys, playerKeys;
        for (const List list : {List::Teams, List::Players}) {
            ASSERT_TRUE(opening.file->read(list, 5000, [&](StoredRows&& rows) {
                for (std::size_t i = 0; i < rows.size(); ++i)
                    (list == List::Teams ? teamKeys : playerKeys).push_back(KeyText(rows.row(i).key));
                return true;
            }));
        }
        const int teams = static_cast<int>(teamKeys.size());
        EXPECT_GE(teams, committed);
        EXPECT_EQ(teams % kTeamsPerBatch, 0);
        for (int t = 0; t < teams; ++t) ASSERT_EQ(teamKeys[t], teamKey(t));
        ASSERT_EQ(playerKeys.size(), std::size_t(teams) * kPlayersPerTeam);
        for (int t = 0; t < teams; ++t)
            for (int p = 0; p < kPlayersPerTeam; ++p)
                ASSERT_EQ(playerKeys[std::size_t(t) * kPlayersPerTeam + p], playerKey(t, p));
    }
}

}  // namespace
}  // namespace brantolo::store
