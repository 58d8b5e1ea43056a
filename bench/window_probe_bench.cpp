// The window asked from outside, as a screen reader or another program's paste asks it: the real
// program (the build scripts/run makes, named by BRANTOLO_PROBE_PROGRAM, else the one beside this
// benchmark) runs on a virtual X display of its own against the stand-in on loopback, with its
// scan kept in a temporary folder, and is driven only through the display (xdotool's synthetic
// clicks and keys). The window is made to own the clipboard (the ID box's text, copied with
// Ctrl+C), and every 200 ms the probe asks the display for the clipboard's text, an answer the
// window's own thread gives. The figure is the longest wait for an answer during a whole
// country's import (14 677 divisions, 4 in flight) and during a header click at its 2.8 M rows.
//
// Every figure is refused when a question went unanswered or was answered with another text,
// when the kept scan does not hold every row of the country once the window has closed, or when
// the layout the window kept at its close is not sorted (the header click did not happen).
#include "import_rig.h"
#include "measures.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sqlite3.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace brantolo {
namespace {

using bench::Clock;
using Seconds = std::chrono::duration<double>;

constexpr int kCountryDivisions = 14677;
constexpr auto kAskEvery = std::chrono::milliseconds(200);
// A question not answered within this is an unanswered question: the window is gone or hung.
constexpr auto kAnswerDeadline = std::chrono::seconds(30);
const QString kIdText = QStringLiteral("1-%1").arg(kCountryDivisions);

// The window's places in pixels (its controls are placed in twips, 15 to a pixel), relative to
// the window's client area.
struct Spot {
    int x;
    int y;
};
constexpr Spot kUsername{1095 / 15 + 40, 450 / 15 + 10};
constexpr Spot kPassword{4230 / 15 + 40, 450 / 15 + 10};
constexpr Spot kLogin{6945 / 15 + 38, 420 / 15 + 12};
constexpr Spot kDivisionId{1830 / 15 + 38, 7665 / 15 + 10};
constexpr Spot kAddDivision{3105 / 15 + 38, 7650 / 15 + 12};
// The player grid's header, over its first shown column.
constexpr Spot kFirstHeader{2385 / 15 + 30, 1455 / 15 + 9};

// A virtual X display of its own, on the first free number from 90 on.
class VirtualDisplay final {
public:
    ~VirtualDisplay() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    QString start() {
        for (int n = 90; n < 190; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            process_.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                                    QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (Clock::now() < deadline && process_.state() != QProcess::NotRunning) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                    return QStringLiteral(":%1").arg(n);
                process_.waitForFinished(50);
            }
            return {};
        }
        return {};
    }

private:
    QProcess process_;
};

// The probe's own client of the display: it asks for the clipboard's text and times the answer.
class ClipboardQuestion final {
public:
    explicit ClipboardQuestion(const QString& display) {
        connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        clipboard_ = atom("CLIPBOARD");
        utf8_ = atom("UTF8_STRING");
        property_ = atom("BRANTOLO_PROBE_ANSWER");
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
        xcb_flush(connection_);
        ok_ = clipboard_ && utf8_ && property_;
    }
    ~ClipboardQuestion() {
        if (connection_) xcb_disconnect(connection_);
    }
    ClipboardQuestion(const ClipboardQuestion&) = delete;
    ClipboardQuestion& operator=(const ClipboardQuestion&) = delete;

    bool ok() const { return ok_; }

    struct Answer {
        bool answered = false;  // the owner answered with a text
        QString text;
        double waitSeconds = 0;
    };

    // Asks the clipboard's owner for its text; waits at most `deadline` for the answer.
    Answer ask(std::chrono::milliseconds deadline) {
        Answer answer;
        const auto asked = Clock::now();
        xcb_convert_selection(connection_, window_, clipboard_, utf8_, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const auto until = asked + deadline;
        for (;;) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
                if (left.count() <= 0 || xcb_connection_has_error(connection_)) return answer;
                pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
                ::poll(&fd, 1, static_cast<int>(left.count()) + 1);
                continue;
            }
            const bool notify = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const xcb_atom_t property =
                notify ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property : XCB_NONE;
            std::free(event);
            if (!notify) continue;
            answer.waitSeconds = Seconds(Clock::now() - asked).count();
            if (property == XCB_NONE) return answer;  // no owner, or the owner refused
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 1, window_, property_, XCB_ATOM_ANY, 0, 4096),
                nullptr);
            if (reply) {
                answer.text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                xcb_get_property_value_length(reply));
                answer.answered = true;
                std::free(reply);
            }
            return answer;
        }
    }

    // Asks the window to close, as a window manager's close button does.
    void close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        if (!reply) return XCB_NONE;
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = XCB_NONE, utf8_ = XCB_NONE, property_ = XCB_NONE;
    xcb_atom_t protocols_ = XCB_NONE, deleteWindow_ = XCB_NONE;
    bool ok_ = false;
};

// xdotool on the virtual display; false when it failed or did not end within 20 s.
bool xdotool(const QString& display, const QStringList& arguments, QString* out = nullptr) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        return false;
    }
    if (out) *out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The kept scan's rows of one list so far (the file keeps them in runs), read beside the running window (-1:
// not readable).
std::int64_t keptRows(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    std::int64_t rows = -1;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_type(statement, 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// The longest wait for the window's answer while questions are asked every 200 ms until `until`
// answers true (checked once a second at most); the problem when one went unanswered.
struct Questions {
    std::string problem;
    int asked = 0;
    double longestSeconds = 0;
    double firstSeconds = 0;  // the wait of the first question
};

template <typename Until>
Questions askUntil(ClipboardQuestion& question, const QString& expected, Clock::time_point deadline,
                   Until until) {
    Questions result;
    auto next = Clock::now();
    auto checked = Clock::time_point{};
    for (;;) {
        const ClipboardQuestion::Answer answer = question.ask(kAnswerDeadline);
        ++result.asked;
        if (!answer.answered) {
            result.problem = answer.waitSeconds > 0 ? "the clipboard had no text to give"
                                                    : "a question went unanswered for 30 s";
            return result;
        }
        if (answer.text != expected) {
            result.problem = "the clipboard answered another text than the window's";
            return result;
        }
        if (result.asked == 1) result.firstSeconds = answer.waitSeconds;
        result.longestSeconds = std::max(result.longestSeconds, answer.waitSeconds);
        const auto now = Clock::now();
        if (now - checked >= std::chrono::seconds(1)) {
            checked = now;
            if (until()) return result;
        }
        if (now > deadline) {
            result.problem = "it did not end in time";
            return result;
        }
        next += kAskEvery;
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
}

void BM_WindowFromOutside(benchmark::State& state) {
    QString program = qEnvironmentVariable("BRANTOLO_PROBE_PROGRAM");
    if (program.isEmpty()) program = QCoreApplication::applicationDirPath() + QStringLiteral("/brantolo");
    if (!QFileInfo(program).isExecutable()) return state.SkipWithError("the program to probe is not there");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return state.SkipWithError("xdotool or Xvfb is missing (scripts/install-dependencies)");

    bench::StandinProcess standin;
    QTemporaryDir dir;
    if (const char* problem = bench::serveTheNextWindow(standin, dir)) return state.SkipWithError(problem);
    const auto work = bench::ImportWork::ofDivisions(1, kCountryDivisions);

    Questions during, click;
    double importSeconds = 0;
    for (auto _ : state) {
        const QString data = dir.filePath(QStringLiteral("data"));
        const QString stateFolder = dir.filePath(QStringLiteral("state"));
        const QString config = dir.filePath(QStringLiteral("config"));
        for (const QString& folder : {data, stateFolder, config}) QDir().mkpath(folder);
        QFile::setPermissions(config,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString scan = data + QStringLiteral("/brantolo/scan.sqlite");

        VirtualDisplay display;
        const QString name = display.start();
        if (name.isEmpty()) return state.SkipWithError("the virtual display did not start");

        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), name);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), stateFolder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // As scripts/run starts it.
        if (!environment.contains(QStringLiteral("GLIBC_TUNABLES")))
            environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.hugetlb=1"));
        window.setProcessEnvironment(environment);
        window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        window.start(program, {});
        if (!window.waitForStarted(10000)) return state.SkipWithError("the program did not start");
        auto cleanup = qScopeGuard([&] {
            if (window.state() != QProcess::NotRunning) {
                window.kill();
                window.waitForFinished(5000);
            }
        });

        QString id;
        if (!xdotool(name,
                     {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(window.processId())},
                     &id) ||
            id.isEmpty())
            return state.SkipWithError("the window did not show");
        id = id.section(QLatin1Char('\n'), 0, 0);
        auto clickAt = [&](Spot spot) {
            return xdotool(
                name, {QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(spot.x),
                       QString::number(spot.y), QStringLiteral("click"), QStringLiteral("1")});
        };
        auto type = [&](const QString& text) {
            return xdotool(name,
                           {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
        };
        auto keys = [&](const QStringList& keys) {
            return xdotool(
                name,
                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")} + keys);
        };
        // The ID box's whole text copied: the window owns the clipboard with it.
        auto copyId = [&] {
            return clickAt(kDivisionId) && keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        };

        ClipboardQuestion question(name);
        if (!question.ok()) return state.SkipWithError("the probe cannot talk to the display");

        if (!clickAt(kUsername) || !type(QStringLiteral("demo")) || !clickAt(kPassword) ||
            !type(QStringLiteral("demo-ro-password")) || !clickAt(kLogin))
            return state.SkipWithError("xdotool could not log in");
        // Logged in once the own division fills the ID box.
        bool loggedIn = false;
        for (const auto deadline = Clock::now() + std::chrono::seconds(30);
             !loggedIn && Clock::now() < deadline;) {
            if (!copyId()) return state.SkipWithError("xdotool could not copy the ID box");
            const auto answer = question.ask(std::chrono::seconds(5));
            loggedIn = answer.answered && answer.text == QStringLiteral("12");
        }
        if (!loggedIn) return state.SkipWithError("the login did not fill in the own division");
        if (!copyId() || !type(kIdText) || !copyId())
            return state.SkipWithError("xdotool could not type the ids");
        const auto typed = question.ask(std::chrono::seconds(5));
        if (!typed.answered || typed.text != kIdText)
            return state.SkipWithError("the ID box did not take the ids");

        // The import: from the click until the kept scan holds every row, and 2 s beyond.
        if (!clickAt(kAddDivision)) return state.SkipWithError("xdotool could not click Add division");
        const auto clicked = Clock::now();
        std::optional<Clock::time_point> allIn;
        during = askUntil(question, kIdText, clicked + std::chrono::minutes(10), [&] {
            if (!allIn && keptRows(scan, "SELECT sum(rows) FROM players") >= work.rows) allIn = Clock::now();
            return allIn && Clock::now() - *allIn >= std::chrono::seconds(2);
        });
        if (!during.problem.empty())
            return state.SkipWithError(("during the import, " + during.problem).c_str());
        importSeconds = Seconds(*allIn - clicked).count();

        // The header click, and 5 s beyond it.
        if (!clickAt(kFirstHeader)) return state.SkipWithError("xdotool could not click the header");
        const auto headerClicked = Clock::now();
        click = askUntil(question, kIdText, headerClicked + std::chrono::minutes(2),
                         [&] { return Clock::now() - headerClicked >= std::chrono::seconds(5); });
        if (!click.problem.empty())
            return state.SkipWithError(("after the header click, " + click.problem).c_str());

        question.close(id.toUInt());
        if (!window.waitForFinished(60000)) return state.SkipWithError("the window did not close");
        const std::int64_t players = keptRows(scan, "SELECT sum(rows) FROM players");
        const std::int64_t teams = keptRows(scan, "SELECT sum(rows) FROM teams");
        if (players != work.rows || teams != work.teams)
            return state.SkipWithError(
                QStringLiteral("the kept scan holds %1 player rows and %2 teams of %3 and %4")
                    .arg(players)
                    .arg(teams)
                    .arg(work.rows)
                    .arg(work.teams)
                    .toStdString()
                    .c_str());
        const QSettings layout(stateFolder + QStringLiteral("/brantolo/window.ini"), QSettings::IniFormat);
        if (layout.value(QStringLiteral("players/sorted")).toString() != QStringLiteral("true"))
            return state.SkipWithError(
                "the window's kept layout is not sorted: the header click did not happen");
        state.SetIterationTime(importSeconds);
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["rows"] = work.rows;
    state.counters["import_s"] = importSeconds;
    state.counters["import_questions"] = during.asked;
    state.counters["import_longest_wait_ms"] = during.longestSeconds * 1e3;
    state.counters["click_questions"] = click.asked;
    state.counters["click_first_wait_ms"] = click.firstSeconds * 1e3;
    state.counters["click_longest_wait_ms"] = click.longestSeconds * 1e3;
}
BENCHMARK(BM_WindowFromOutside)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brantolo
