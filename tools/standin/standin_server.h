// The stand-in game service: an HTTP server on 127.0.0.1 that answers the server list, login,
// logout, team details, league details and players requests with the world of standin_data.h.
#pragma once

#include "standin_misbehaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brantolo::standin {

struct StandinOptions {
    // Every answer waits this long before it is sent, each request by itself: requests on
    // several connections at once overlap their waits, as on a real network.
    int latencyMs = 0;
    int sessionRequests = 0;  // 0: sessions never expire; N: a session ends after N data requests
    // More wait for one request, chosen by its path and query (tests: answers out of order).
    std::function<int(const std::string& target)> extraLatencyMs{};
    bool oauth = false;          // serve the OAuth profile (standin_oauth.h) instead of the password login
    int clockOffsetSeconds = 0;  // the OAuth profile's clock runs this far ahead
    bool ownTeamInNoDivision = false;  // the demo user's own (primary) club plays in no division now
    Misbehaviour misbehaviour{};       // none by default (standin_misbehaviour.h)
};

// The one account, and the application credentials the service has issued.
inline constexpr const char* kDemoUser = "demo";
inline constexpr const char* kDemoPassword = "demo-ro-password";
inline constexpr const char* kApplicationId = "4711";
inline constexpr const char* kApplicationKey = "3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A2";
// The division the demo user's own team plays in.
inline constexpr int kOwnDivision = 12;
// Name of the cookie that carries a login.
inline constexpr const char* kSessionCookie = "StandinSession";

class StandinServer final {
public:
    explicit StandinServer(StandinOptions options = {});
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Binds 127.0.0.1 only (port 0: a free port) and serves on a thread of its own. Returns the
    // port, or -1 when the port cannot be bound or the server already runs.
    int start(int port = 0);
    // Stops serving and waits for the serving thread; harmless when not running.
    void stop();
    int port() const;
    std::string baseAddress() const;  // "http://127.0.0.1:<port>"

    // Every request received, answered or not.
    long requestCount() const;
    // Path and query of the requests, in the order received (the latest 100 000 of them).
    std::vector<std::string> requestTargets() const;

private:
    // Binds the port and serves it (the address is kept); the serving ended again. halt() leaves
    // the address for an outage to listen on again.
    int listen(int port);
    void halt();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace brantolo::standin
