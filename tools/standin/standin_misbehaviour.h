// The stand-in misbehaving on request, as a remote service does: a share of answers 503 or 429
// (with or without Retry-After, in seconds or as a date), connections reset, answers stalled
// before or in the middle of the body or trickled at a few bytes a second, an HTML page with
// status 200, a redirect to a login page, a redirect of a signed request, error documents for
// given divisions or teams, maintenance from the N-th request on, the port refused for a while
// from the N-th request. Reproducible: whether the k-th request for
// a target misbehaves depends on the seed, the target and k alone, never on the order requests arrive in from
// connections in flight together.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brantolo::standin {

struct Misbehaviour {
    std::uint64_t seed = 1;
    double busyShare = 0.0;                    // of all answers, 0 to 1: HTTP 503
    double tooManyShare = 0.0;                 // HTTP 429
    std::optional<int> busyRetryAfterSeconds;  // of the 503 and 429 answers
    bool retryAfterAsDate = false;             // Retry-After as an HTTP date that many seconds ahead
    double resetShare = 0.0;                   // the connection is reset instead of answered
    double stallShare = 0.0;                   // nothing is sent for stallMs, then the answer
    int stallMs = 60'000;
    double stallMidBodyShare = 0.0;  // half the body, then nothing for stallMs, then the rest
    double trickleShare = 0.0;       // the answer comes at trickleBytesPerSecond
    int trickleBytesPerSecond = 16;
    double htmlShare = 0.0;            // an HTML page with status 200, as a proxy's or a portal's
    double loginRedirectShare = 0.0;   // 302 to a login page (an HTML page with status 200)
    double signedRedirectShare = 0.0;  // 302 of a signed request to the same file elsewhere
    // The files ("players", "leaguedetails", ...) the shares above are drawn for; empty: every
    // request. The login and the own team go through untouched when only data files are named.
    std::vector<std::string> drawnForFiles;
    // Misdeeds only while this is true (none: always), so that a test can log in first and then
    // have the service misbehave.
    std::shared_ptr<const std::atomic<bool>> onlyWhile;
    std::map<std::int64_t, int> divisionErrors;  // league details of the division: this error code
    std::map<std::int64_t, int> teamErrors;      // team details and players of the team: this code
    long maintenanceFrom = 0;                    // from this request on (1: the first), code 90; 0: never
    // The service goes away at this request (1: the first; 0: never): its connection is reset and
    // the port refuses every connection for refusedForMs, then the stand-in answers again.
    long refusedAt = 0;
    int refusedForMs = 1'000;

    bool any() const {
        return drawn() || !divisionErrors.empty() || !teamErrors.empty() || maintenanceFrom > 0 ||
               refusedAt > 0;
    }
    // Whether any misdeed is drawn by share.
    bool drawn() const {
        return busyShare > 0 || tooManyShare > 0 || resetShare > 0 || stallShare > 0 ||
               stallMidBodyShare > 0 || trickleShare > 0 || htmlShare > 0 || loginRedirectShare > 0 ||
               signedRedirectShare > 0;
    }
};

enum class Misdeed {
    None,
    Busy,
    TooMany,
    Reset,
    Stall,
    StallMidBody,
    Trickle,
    Html,
    LoginRedirect,
    SignedRedirect,
    ErrorDocument,
};

struct MisdeedChoice {
    Misdeed what = Misdeed::None;
    int errorCode = 0;  // of an error document
};

// Decides each request's misdeed; safe to call from several threads.
class MisbehaviourPlan final {
public:
    explicit MisbehaviourPlan(Misbehaviour misbehaviour) : m_(std::move(misbehaviour)) {}

    // requestNumber counts every request from 1; division and team are the ids the request names.
    // A signed redirect is chosen only for a signed request.
    MisdeedChoice choose(const std::string& target, long requestNumber, std::optional<std::int64_t> division,
                         std::optional<std::int64_t> team, bool isSigned = false,
                         const std::string& file = {});
    const Misbehaviour& misbehaviour() const { return m_; }

private:
    const Misbehaviour m_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> asked_;  // times each target was asked for
};

// Resets the TCP connection between 127.0.0.1:localPort and the peer's remotePort, from the
// thread serving it: the peer sees a reset, the server's later writes fail. False when no such
// connection is found.
bool ResetConnection(int localPort, int remotePort);

}  // namespace brantolo::standin
