// brantolo-standin: runs the stand-in game service on 127.0.0.1 until SIGINT or SIGTERM.
#include "standin_server.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include <pthread.h>

#ifndef BRANTOLO_STANDIN_PORT
// The default can be replaced at compile time by defining the macro. It is both the starting value
// of port in main and the number the help text shows.
#define BRANTOLO_STANDIN_PORT 8377
#endif

namespace {

// This text is the format string of the fprintf in usage, with one %d for the default port. A
// literal percent sign added here must be written as %%, and a further conversion needs a further
// argument there.
constexpr const char* kUsage =
    "usage: brantolo-standin [--port N] [--latency-ms N] [--session-requests N] [--oauth [--clock-offset "
    "N]] [misbehaviour]\n"
    "  --port N              port on 127.0.0.1 (0: any free port; default %d)\n"
    "  --latency-ms N        wait N milliseconds before every answer, each request by itself (default 0)\n"
    "  --session-requests N  a login ends after N data requests (default 0: never)\n"
    "  --oauth               serve the OAuth endpoints and the signed data endpoint\n"
    "  --clock-offset N      the OAuth clock runs N seconds ahead (default 0)\n"
    "misbehaviour, the same for the same seed whatever order requests come in:\n"
    "  --seed N              chooses which requests misbehave (default 1)\n"
    "  --busy PERCENT        that share of answers is HTTP 503\n"
    "  --too-many PERCENT    that share of answers is HTTP 429\n"
    "  --retry-after N       those 503 and 429 answers ask to wait N seconds\n"
    "  --retry-after-date    ... as an HTTP date N seconds ahead\n"
    "  --resets PERCENT      that share of connections is reset instead of answered\n"
    "  --stalls PERCENT      that share of answers stalls for --stall-ms (default 60000) first\n"
    "  --stall-ms N\n"
    "  --stalls-mid-body PERCENT  that share of answers stalls for --stall-ms after half the body\n"
    "  --trickles PERCENT    that share of answers comes at --trickle-rate bytes a second (default 16)\n"
    "  --trickle-rate N\n"
    "  --html PERCENT        that share of answers is an HTML page with status 200\n"
    "  --login-redirects PERCENT  that share of answers is a 302 to a login page\n"
    "  --signed-redirects PERCENT that share of signed requests is answered with a 302 elsewhere\n"
    "  --error-division ID:CODE  league details of division ID answer the error document CODE\n"
    "  --error-team ID:CODE      team details and players of team ID answer the error document CODE\n"
    "  --maintenance-from N  from the N-th request on, every answer is the maintenance document (90)\n"
    "  --refused-at N        the N-th request's connection is reset and the port refused for\n"
    "  --refused-for-ms N    that long (default 1000), then answered again\n";

// Accepts only text that is a whole number from its first to its last character. from_chars stops
// at the first character it cannot use, so "12x" leaves end short of the text and is refused. A
// value too big for int comes back as an error, not wrapped.
std::optional<int> numberIn(std::string_view text, int lo, int hi) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// A percentage from 0 to 100, as a share from 0 to 1.
std::optional<double> shareIn(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is written as a negation because from_chars also reads "nan". Comparisons
    // with NaN are false, so the negated form refuses it, where value < 0 || value > 100 would let
    // it through.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value <= 100))
        return std::nullopt;
    return value / 100.0;
}

// "ID:CODE" into the map.
bool idAndCodeIn(std::string_view text, std::map<std::int64_t, int>& into) {
    // Splits at the first colon, so "12:34:5" fails: the code part "34:5" is not a whole number.
    // Both parts are read before the map is touched, and a bad text leaves it unchanged.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const auto id = numberIn(text.substr(0, colon), 0, std::numeric_limits<int>::max());
    const auto code = numberIn(text.substr(colon + 1), 0, std::numeric_limits<int>::max());
    if (!id || !code) return false;
    // An ID given a second time replaces its earlier code.
    into[*id] = *code;
    return true;
}

// One misbehaviour option and its value; false for an option that is none of them or a bad value.
bool misbehaviourOption(std::string_view option, std::string_view value, brantolo::standin::Misbehaviour& m) {
    // The table points into m, so a share option needs only a row here. These values may have a
    // fraction: "2.5" becomes 0.025.
    const std::pair<std::string_view, double*> shares[] = {
        {"--busy", &m.busyShare},
        {"--too-many", &m.tooManyShare},
        {"--resets", &m.resetShare},
        {"--stalls", &m.stallShare},
        {"--stalls-mid-body", &m.stallMidBodyShare},
        {"--trickles", &m.trickleShare},
        {"--html", &m.htmlShare},
        {"--login-redirects", &m.loginRedirectShare},
        {"--signed-redirects", &m.signedRedirectShare},
    };
    for (const auto& [name, share] : shares) {
        if (option != name) continue;
        const auto read = shareIn(value);
        // main has no option of this name either, so this false ends as its "bad argument"
        // message.
        if (!read) return false;
        *share = *read;
        return true;
    }
    if (option == "--error-division") return idAndCodeIn(value, m.divisionErrors);
    if (option == "--error-team") return idAndCodeIn(value, m.teamErrors);
    // The options left take a whole number, so the value is read before the name is compared. An
    // option of main's own, such as --port, falls through to the last else and returns false
    // without changing m.
    const auto number = numberIn(value, 0, std::numeric_limits<int>::max());
    if (!number) return false;
    if (option == "--seed")
        m.seed = std::uint64_t(*number);
    else if (option == "--retry-after")
        m.busyRetryAfterSeconds = *number;
    else if (option == "--trickle-rate")
        m.trickleBytesPerSecond = std::max(1, *number);
    else if (option == "--stall-ms")
        m.stallMs = *number;
    else if (option == "--maintenance-from")
        m.maintenanceFrom = *number;
    else if (option == "--refused-at")
        m.refusedAt = *number;
    else if (option == "--refused-for-ms")
        m.refusedForMs = *number;
    else
        return false;
    return true;
}

// Hands exitCode back so that main can print and leave in one statement: 0 on stdout when help was
// asked for, 2 on stderr after a bad argument.
int usage(std::FILE* out, int exitCode) {
    std::fprintf(out, kUsage, BRANTOLO_STANDIN_PORT);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    brantolo::standin::StandinOptions options;
    int port = BRANTOLO_STANDIN_PORT;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") return usage(stdout, 0);
        if (argument == "--oauth") {
            options.oauth = true;
            continue;
        }
        if (argument == "--retry-after-date") {
            options.misbehaviour.retryAfterAsDate = true;
            continue;
        }
        // The check of i + 1 comes first because argv[argc] is null and must not become a
        // string_view. The call does the work as well as the test: when it returns true, the value
        // is already stored in options.
        if (argument.starts_with("--") && i + 1 < argc &&
            misbehaviourOption(argument, argv[i + 1], options.misbehaviour)) {
            ++i;
            continue;
        }
        // A null target marks a name that no branch knows.
        int* target = argument == "--port"               ? &port
                      : argument == "--latency-ms"       ? &options.latencyMs
                      : argument == "--session-requests" ? &options.sessionRequests
                      : argument == "--clock-offset"     ? &options.clockOffsetSeconds
                                                         : nullptr;
        const int hi = argument == "--port" ? 65535 : std::numeric_limits<int>::max();
        // An unknown name, a missing value and a value out of range all give an empty optional, so
        // one error path serves the three.
        const auto value = target && i + 1 < argc ? numberIn(argv[i + 1], 0, hi) : std::nullopt;
        if (!value) {
            // Names the option, not its value: "--busy 150" is refused by shareIn, finds no target
            // above and is reported as '--busy'.
            std::fprintf(stderr, "brantolo-standin: bad argument '%s'\n", argv[i]);
            return usage(stderr, 2);
        }
        *target = *value;
        // Steps over the value just used, which would otherwise be read as the next option.
        ++i;
    }

    // Block the two signals before the server starts its threads, so that they all inherit the
    // mask and the signals reach sigwait below instead of ending the process.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    brantolo::standin::StandinServer server(options);
    if (server.start(port) < 0) {
        std::fprintf(stderr, "brantolo-standin: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on %s\n", server.baseAddress().c_str());
    // Output to a pipe or file is normally buffered in full. Without the flush, a script waiting
    // for this line would see nothing while the main thread sits in sigwait.
    std::fflush(stdout);

    int signal = 0;
    // A signal that arrived after the mask was set stays pending and is taken here at once.
    // Shutdown then runs as ordinary code on the main thread, free of the limits of a signal
    // handler.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
