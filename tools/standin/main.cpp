// brantolo-standin: runs the stand-in game service on 127.0.0.1 until SIGINT or SIGTERM.
#include "standin_server.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include <pthread.h>

#ifndef BRANTOLO_STANDIN_PORT
#define BRANTOLO_STANDIN_PORT 8377
#endif

namespace {

constexpr const char* kUsage =
    "usage: brantolo-standin [--port N] [--latency-ms N] [--session-requests N] [--oauth [--clock-offset "
    "N]]\n"
    "  --port N              port on 127.0.0.1 (0: any free port; default %d)\n"
    "  --latency-ms N        wait N milliseconds before every answer (default 0)\n"
    "  --session-requests N  a login ends after N data requests (default 0: never)\n"
    "  --oauth               serve the OAuth endpoints and the signed data endpoint\n"
    "  --clock-offset N      the OAuth clock runs N seconds ahead (default 0)\n";

std::optional<int> numberIn(std::string_view text, int lo, int hi) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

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
        int* target = argument == "--port"               ? &port
                      : argument == "--latency-ms"       ? &options.latencyMs
                      : argument == "--session-requests" ? &options.sessionRequests
                      : argument == "--clock-offset"     ? &options.clockOffsetSeconds
                                                         : nullptr;
        const int hi = argument == "--port" ? 65535 : std::numeric_limits<int>::max();
        const auto value = target && i + 1 < argc ? numberIn(argv[i + 1], 0, hi) : std::nullopt;
        if (!value) {
            std::fprintf(stderr, "brantolo-standin: bad argument '%s'\n", argv[i]);
            return usage(stderr, 2);
        }
        *target = *value;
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
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
