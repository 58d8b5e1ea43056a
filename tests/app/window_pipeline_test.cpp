// The window with several downloads in flight, against the stand-in service: the same grids,
// headers, bar and summary as one at a time with answers out of order; a refused setting told;
// and the window closed while four requests are in flight.
#include "app/main_window.h"
#include "common/test_support.h"
#include "common/window_control.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace brantolo {
namespace {

using app::frmMain;
using grid::Grid;
using test::control;

struct Window {
    Window(const standin::StandinServer& server, const QString& parallelLine)
        : settings(QString::fromStdString(server.baseAddress())) {
        if (!parallelLine.isEmpty()) settings.addLine(parallelLine);
        window = std::make_unique<frmMain>();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void logIn() {
        control<QLineEdit>(*window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
        control<QLineEdit>(*window, "txtReadOnlyPassword")
            ->setText(QString::fromLatin1(standin::kDemoPassword));
        control<QPushButton>(*window, "cmdLogin")->click();
        ASSERT_TRUE(control<QPushButton>(*window, "cmdExecute")->isEnabled()) << status().toStdString();
    }
    void importDivisions(const QString& ids) {
        control<QLineEdit>(*window, "txtDivisionID")->setText(ids);
        control<QPushButton>(*window, "cmdExecute")->click();
    }
    QString status() { return control<QLabel>(*window, "statusPanel")->text(); }

    test::ServiceSettingsFile settings;
    // Each window a first start of its own: no scan kept by the window before it.
    QTemporaryDir data;
    test::ScopedEnvironment dataHome{"XDG_DATA_HOME", data.path().toLocal8Bit()};
    std::unique_ptr<frmMain> window;
};

// What the window shows after an import.
std::vector<std::string> shown(Window& w) {
    std::vector<std::string> seen{w.status().toStdString(),
                                  control<QLabel>(*w.window, "lblMainGridHeader")->text().toStdString(),
                                  control<QLabel>(*w.window, "Label5")->text().toStdString(),
                                  std::to_string(control<QProgressBar>(*w.window, "pgbProgress")->value())};
    for (Grid* grid : {&w.window->teamsGrid(), &w.window->playersGrid()})
        for (int r = 0; r < grid->count(); ++r) {
            QString row = grid->key(r);
            for (int c = 0; c < 21; ++c) row += QLatin1Char('|') + grid->cell(r, c);
            seen.push_back(row.toStdString());
        }
    return seen;
}

TEST(WindowPipeline, FourInFlightShowsWhatOneAtATimeShows) {
    standin::StandinOptions options;
    options.extraLatencyMs = [](const std::string& target) {
        return int(std::hash<std::string>{}(target) % 4) * 10;
    };
    standin::StandinServer server(options);
    ASSERT_GT(server.start(0), 0);
    std::vector<std::string> one;
    for (const char* line : {"max_parallel_requests=1", "max_parallel_requests=4"}) {
        SCOPED_TRACE(line);
        Window w(server, QString::fromLatin1(line));
        w.logIn();
        // Sorted by age (two header clicks, as a user does) before the import: the sort is
        // restored at the end.
        w.window->playersGrid().raiseColumnClick(5);
        w.window->playersGrid().raiseColumnClick(5);
        w.importDivisions(QStringLiteral("12"));
        w.importDivisions(QStringLiteral("11-13"));
        const std::vector<std::string> seen = shown(w);
        ASSERT_GT(seen.size(), 100U);
        if (one.empty())
            one = seen;
        else
            EXPECT_EQ(seen, one);
    }
}

TEST(WindowPipeline, ASettingOutOfRangeIsToldAndTheDefaultUsed) {
    standin::StandinServer server;
    ASSERT_GT(server.start(0), 0);
    Window w(server, QStringLiteral("max_parallel_requests=12"));
    EXPECT_EQ(w.status(),
              QStringLiteral("Setting max_parallel_requests in brantolo.ini must be a whole number "
                             "from 1 to 8; 4 is used."));
    w.logIn();
    w.importDivisions(QStringLiteral("12"));
    EXPECT_EQ(w.status(), QStringLiteral("Added 8 teams."));
}

// Closed with four squads in flight (the service takes its time with each): the import ends
// once the first team is added, the window closes, and it can go at once.
TEST(WindowPipeline, ClosingWithFourRequestsInFlight) {
    standin::StandinOptions options;
    options.latencyMs = 150;
    standin::StandinServer server(options);
    ASSERT_GT(server.start(0), 0);
    Window w(server, QStringLiteral("max_parallel_requests=4"));
    w.logIn();
    // The league details, then four squads.
    const long inFlight = server.requestCount() + 1 + 4;
    bool closedEarly = false;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (server.requestCount() < inFlight) return;
        poll.stop();
        closedEarly = !w.window->close();
    });
    poll.start();
    w.importDivisions(QStringLiteral("12"));

    EXPECT_TRUE(closedEarly);  // the close waited for the import to drop its downloads
    // The four answers in flight are dropped: nothing is added after the close.
    EXPECT_EQ(w.window->teamsGrid().count(), 0);
    EXPECT_EQ(w.window->playersGrid().count(), 0);
    EXPECT_TRUE(test::waitFor([&] { return !w.window->isVisible(); }));
    w.window.reset();
}

}  // namespace
}  // namespace brantolo
