// The window against a service that stalls: the longest stretch without an event pass during a
// password login, an OAuth first authorization and a team-list import when every request of
// them waits 5 s for its answer; and the time from a close to the window gone while an answer is
// held. Each benchmark fails when the work it measures did not happen (a refused login, no
// dialog, missing rows, an answer that was not held at the close).
#include "app/main_window.h"
#include "common/blocking_request.h"
#include "common/held_service.h"
#include "measures.h"
#include "service/http_session.h"
#include "standin_oauth.h"
#include "window_driver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brantolo {
namespace {

using bench::Clock;
using bench::control;
namespace si = standin;

constexpr int kStallMs = 5000;

// The longest stretch in which the thread handled no events: a zero-interval timer fires on every
// pass through the pending events. Only the longest is kept: millions of passes stored would have
// their own stretch each time the storage grows.
class GapWatch final {
public:
    GapWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { pass(); });
    }
    void start() {
        first_ = last_ = Clock::now();
        passes_ = 0;
        longest_ = {};
        timer_.start();
    }
    void stop() {
        timer_.stop();
        pass();
        --passes_;
    }
    double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }
    // When the longest stretch began, from the start.
    double longestAtMs() const {
        return std::chrono::duration<double, std::milli>(longestAt_ - first_).count();
    }
    long passes() const { return passes_; }

private:
    void pass() {
        const Clock::time_point now = Clock::now();
        if (now - last_ > longest_) {
            longest_ = now - last_;
            longestAt_ = last_;
        }
        last_ = now;
        ++passes_;
    }

    QTimer timer_;
    Clock::time_point first_, last_, longestAt_;
    Clock::duration longest_{};
    long passes_ = 0;
};

// Stands in for the desktop's browser: fetches the authorization page on a thread of its own (the
// stalled service keeps it waiting too) and reads the code it shows.
class Browser final : public QObject {
    Q_OBJECT

public:
    ~Browser() override {
        if (fetch_.joinable()) fetch_.join();
    }
    QString code() {
        const std::lock_guard lock(mutex_);
        return code_;
    }

public slots:
    void open(const QUrl& page) {
        if (fetch_.joinable()) fetch_.join();
        fetch_ = std::thread([this, address = page.toString(QUrl::FullyEncoded)] {
            service::HttpSession session;
            service::HttpRequest request(session);
            QString html;
            try {
                html = request.get(address);
            } catch (...) {
            }
            const QString found =
                QRegularExpression(QStringLiteral("id=\"code\">([^<]+)<")).match(html).captured(1);
            const std::lock_guard lock(mutex_);
            code_ = found;
        });
    }

private:
    std::thread fetch_;
    std::mutex mutex_;
    QString code_;
};

// A window on its own temporary places (no team list or settings of the user's).
struct Places {
    QTemporaryDir dir;
    service::FilePlaces places() const { return {dir.path(), dir.filePath(QStringLiteral("config"))}; }
};

QString oauthSettings(const QString& base) {
    return QStringLiteral(
               "protocol=oauth\nconsumer_key=%1\nconsumer_secret=%2\noauth_address=%3/oauth\n"
               "data_address=%3/chppxml.ashx\n")
        .arg(QLatin1String(si::kDemoConsumerKey), QLatin1String(si::kDemoConsumerSecret), base);
}

void BM_StalledPasswordLoginGaps(benchmark::State& state) {
    si::StandinServer server(si::StandinOptions{.latencyMs = kStallMs});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    Places places;
    if (!bench::useService(places.dir, QString::fromStdString(server.baseAddress())))
        return state.SkipWithError("cannot write the settings");
    double longest = 0;
    long passes = 0;
    for (auto _ : state) {
        app::frmMain window(places.places());
        window.show();
        QCoreApplication::processEvents();
        GapWatch gaps;
        gaps.start();
        const long before = server.requestCount();
        const bool loggedIn = bench::logIn(window);
        gaps.stop();
        // The server list, the login and the own team, each held 5 s: a login that did not wait
        // for them measured nothing.
        if (!loggedIn) return state.SkipWithError("login refused");
        if (server.requestCount() - before < 3) return state.SkipWithError("fewer exchanges than a login");
        longest = std::max(longest, gaps.longestMs());
        passes = gaps.passes();
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["login_longest_gap_ms"] = longest;
    state.counters["passes"] = double(passes);
}
BENCHMARK(BM_StalledPasswordLoginGaps)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StalledAuthorizationGaps(benchmark::State& state) {
    si::StandinServer server(si::StandinOptions{.latencyMs = kStallMs, .oauth = true});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    Places places;
    const QString base = QString::fromStdString(server.baseAddress());
    if (!bench::useService(places.dir, base, oauthSettings(base)))
        return state.SkipWithError("cannot write the settings");
    // The token goes to a file in the temporary folder, not to the user's keyring.
    qputenv("XDG_CONFIG_HOME", places.dir.path().toLocal8Bit());
    qputenv("BRANTOLO_TOKEN_STORE", "file");
    Browser browser;
    double lastAt = 0;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    double longest = 0;
    long passes = 0;
    for (auto _ : state) {
        app::frmMain window(places.places());
        window.show();
        QCoreApplication::processEvents();
        bool typed = false;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const QString code = browser.code();
            if (!dialog || code.isEmpty()) return;
            answer.stop();
            dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationCode"))->setText(code);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            typed = true;
        });
        answer.start();
        GapWatch gaps;
        gaps.start();
        control<QPushButton>(window, "cmdLogin")->click();
        gaps.stop();
        // Request token, page, access token and own team, each held 5 s, and the code typed.
        lastAt = gaps.longestAtMs();
        if (!typed) return state.SkipWithError("no authorization dialog with a code");
        if (!control<QPushButton>(window, "cmdLogout")->isEnabled())
            return state.SkipWithError("the authorization was not accepted");
        longest = std::max(longest, gaps.longestMs());
        passes = gaps.passes();
        QDir(places.dir.filePath(QStringLiteral("brantolo")))
            .removeRecursively();  // the next is a first one too
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    qunsetenv("BRANTOLO_CONFIG");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("BRANTOLO_TOKEN_STORE");
    state.counters["authorization_longest_gap_ms"] = longest;
    state.counters["longest_gap_at_ms"] = lastAt;
    state.counters["passes"] = double(passes);
}
BENCHMARK(BM_StalledAuthorizationGaps)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StalledTeamListGaps(benchmark::State& state) {
    // The login answers at once; every squad of the team list waits 5 s.
    si::StandinServer server(si::StandinOptions{.extraLatencyMs = [](const std::string& target) {
        return target.find("file=players") != std::string::npos ? kStallMs : 0;
    }});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    Places places;
    if (!bench::useService(places.dir, QString::fromStdString(server.baseAddress()),
                           QStringLiteral("max_parallel_requests=4\n")))
        return state.SkipWithError("cannot write the settings");
    QFile list(places.dir.filePath(QStringLiteral("teamlist.txt")));
    if (!list.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the team list");
    int expectedRows = 0;
    for (const si::Team& team : si::TeamsOfDivision(1)) {
        list.write(
            QStringLiteral("\"%1\",%2\n").arg(QString::fromStdString(team.teamName)).arg(team.id).toUtf8());
        expectedRows += int(si::SquadOfTeam(team.id).size());
    }
    list.close();
    double longest = 0;
    long passes = 0;
    int rows = 0;
    for (auto _ : state) {
        app::frmMain window(places.places());
        window.show();
        QCoreApplication::processEvents();
        if (!bench::logIn(window)) return state.SkipWithError("login refused");
        GapWatch gaps;
        gaps.start();
        control<QPushButton>(window, "cmdTeamlist")->click();
        gaps.stop();
        rows = window.playersGrid().count();
        if (rows != expectedRows) return state.SkipWithError("the team list gave another number of rows");
        longest = std::max(longest, gaps.longestMs());
        passes = gaps.passes();
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["rows"] = rows;
    state.counters["teamlist_longest_gap_ms"] = longest;
    state.counters["passes"] = double(passes);
}
BENCHMARK(BM_StalledTeamListGaps)->Iterations(1)->Unit(benchmark::kMillisecond);

// A close while the service keeps the window waiting: the time until the window is gone.
// Argument 0: the login's answer is held; 1: a squad's answer during a division import is held;
// 2: the login waits for its next attempt (the service answered 503, Retry-After: 30).
void BM_CloseWhileWaiting(benchmark::State& state) {
    const int waitingFor = int(state.range(0));
    double slowest = 0;
    for (auto _ : state) {
        std::unique_ptr<test::GatedStandin> held;
        std::unique_ptr<si::StandinServer> busy;
        QString base;
        if (waitingFor == 2) {
            busy = std::make_unique<si::StandinServer>(test::BusyStandin(30));
            if (busy->start(0) <= 0) return state.SkipWithError("the stand-in did not start");
            base = QString::fromStdString(busy->baseAddress());
        } else {
            held =
                std::make_unique<test::GatedStandin>(waitingFor == 1 ? "file=players" : "file=login", false);
            base = held->baseAddress();
        }
        Places places;
        if (!bench::useService(places.dir, base, QStringLiteral("max_parallel_requests=4\n")))
            return state.SkipWithError("cannot write the settings");
        app::frmMain window(places.places());
        window.show();
        QCoreApplication::processEvents();
        if (waitingFor == 1 && !bench::logIn(window)) return state.SkipWithError("login refused");
        const auto waiting = [&] {
            return busy ? window.loginClient()->exchange().waitingToRetry() : held->held() > 0;
        };
        Clock::time_point closed{};
        bool waitingAtClose = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!waiting()) return;
            poll.stop();
            waitingAtClose = true;
            closed = Clock::now();
            window.close();
        });
        poll.start();
        if (waitingFor == 1) {
            control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1"));
            control<QPushButton>(window, "cmdExecute")->click();
        } else {
            control<QLineEdit>(window, "txtUsername")->setText(QString::fromLatin1(si::kDemoUser));
            control<QLineEdit>(window, "txtReadOnlyPassword")
                ->setText(QString::fromLatin1(si::kDemoPassword));
            control<QPushButton>(window, "cmdLogin")->click();
        }
        const QDeadlineTimer deadline(60000);
        while (window.isVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const Clock::time_point gone = Clock::now();
        if (!waitingAtClose) return state.SkipWithError("the window was not waiting when it was closed");
        if (window.isVisible()) return state.SkipWithError("the window did not close");
        if (held && held->held() == 0)
            return state.SkipWithError("the held answer came before the window was gone");
        if (busy && busy->requestCount() != 1) return state.SkipWithError("another attempt went out");
        if (window.playersGrid().count() != 0) return state.SkipWithError("rows were added after the close");
        const double seconds = std::chrono::duration<double>(gone - closed).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds * 1e3);
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["close_to_gone_ms"] = slowest;
}
BENCHMARK(BM_CloseWhileWaiting)
    ->ArgName("waiting_for")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brantolo

#include "stall_bench.moc"
