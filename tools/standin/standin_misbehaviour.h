// The stand-in misbehaving on request, as a remote service does: a share of answers 503 (with or
// without Retry-After), connections reset, answers stalled, error documents for given divisions
// or teams, maintenance from the N-th request on. Reproducible: whether the k-th request for a
// target misbehaves depends on the seed, the target and k alone, never on the order requests
// arrive in from connections in flight together.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace brantolo::standin {

struct Misbehaviour {
    std::uint64_t seed = 1;
    double busyShare = 0.0;  // of all answers, 0 to 1: HTTP 503
    std::optional<int> busyRetryAfterSeconds;
    double resetShare = 0.0;  // the connection is reset instead of answered
    double stallShare = 0.0;  // nothing is sent for stallMs, then the answer
    int stallMs = 60'000;
    std::map<std::int64_t, int> divisionErrors;  // league details of the division: this error code
    std::map<std::int64_t, int> teamErrors;      // team details and players of the team: this code
    long maintenanceFrom = 0;                    // from this request on (1: the first), code 90; 0: never

    bool any() const {
        return busyShare > 0 || resetShare > 0 || stallShare > 0 || !divisionErrors.empty() ||
               !teamErrors.empty() || maintenanceFrom > 0;
    }
};

enum class Misdeed { None, Busy, Reset, Stall, ErrorDocument };

struct MisdeedChoice {
    Misdeed what = Misdeed::None;
    int errorCode = 0;  // of an error document
};

// Decides each request's misdeed; safe to call from several threads.
class MisbehaviourPlan final {
public:
    explicit MisbehaviourPlan(Misbehaviour misbehaviour) : m_(std::move(misbehaviour)) {}

    // requestNumber counts every request from 1; division and team are the ids the request names.
    MisdeedChoice choose(const std::string& target, long requestNumber, std::optional<std::int64_t> division,
                         std::optional<std::int64_t> team);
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
