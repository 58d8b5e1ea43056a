/*
 * Picks for each request whether it is answered normally or with a misdeed, and holds the function
 * that resets a connection. Configured causes such as maintenance and error documents come first;
 * after them a hash of seed, target and the target's count gives a repeatable number that is
 * compared with the shares. That count is the only state that changes, and it is kept under a
 * mutex.
 */
#include "standin_misbehaviour.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace brantolo::standin {
namespace {

// SplitMix64: a well-mixed 64-bit value from any other.
std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// FNV-1a of the target: the same on every machine, unlike std::hash.
std::uint64_t fnv(const std::string& text) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    for (const char c : text) hash = (hash ^ std::uint8_t(c)) * 0x100000001B3ULL;
    return hash;
}

// In host byte order; -1 for other families, such as Unix sockets, so that they match no port.
int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

}  // namespace

MisdeedChoice MisbehaviourPlan::choose(const std::string& target, long requestNumber,
                                       std::optional<std::int64_t> division, std::optional<std::int64_t> team,
                                       bool isSigned, const std::string& file) {
    if (m_.onlyWhile && !m_.onlyWhile->load()) return {};
    if (m_.maintenanceFrom > 0 && requestNumber >= m_.maintenanceFrom) return {Misdeed::ErrorDocument, 90};
    if (division)
        if (const auto found = m_.divisionErrors.find(*division); found != m_.divisionErrors.end())
            return {Misdeed::ErrorDocument, found->second};
    if (team)
        if (const auto found = m_.teamErrors.find(*team); found != m_.teamErrors.end())
            return {Misdeed::ErrorDocument, found->second};
    if (!m_.drawn()) return {};
    if (!m_.drawnForFiles.empty() &&
        std::find(m_.drawnForFiles.begin(), m_.drawnForFiles.end(), file) == m_.drawnForFiles.end())
        return {};
    // Only requests that get as far as the draw are counted; those answered by the checks above
    // leave the count as it is.
    int occurrence = 0;
    {
        const std::lock_guard lock(mutex_);
        occurrence = ++asked_[target];
    }
    const std::uint64_t draw = mixed(m_.seed ^ mixed(fnv(target) + std::uint64_t(occurrence)));
    // Dropping 11 bits leaves 53, as many as a double holds exactly, so the quotient stays below
    // 1.
    const double share = double(draw >> 11) / double(1ULL << 53);  // uniform in [0, 1)
    // Each misdeed takes its share of [0, 1) in turn.
    const std::pair<double, Misdeed> shares[] = {
        {m_.busyShare, Misdeed::Busy},
        {m_.resetShare, Misdeed::Reset},
        {m_.stallShare, Misdeed::Stall},
        {m_.tooManyShare, Misdeed::TooMany},
        {m_.stallMidBodyShare, Misdeed::StallMidBody},
        {m_.trickleShare, Misdeed::Trickle},
        {m_.htmlShare, Misdeed::Html},
        {m_.loginRedirectShare, Misdeed::LoginRedirect},
        {m_.signedRedirectShare, Misdeed::SignedRedirect},
    };
    double upTo = 0;
    for (const auto& [part, misdeed] : shares) {
        // With busyShare 0.1 and resetShare 0.05, a share of 0.12 passes Busy at 0.1 and falls to
        // Reset at 0.15.
        upTo += part;
        if (share < upTo) {
            // The part of the range drawn for signed redirects is not handed to another misdeed
            // when the request is unsigned.
            if (misdeed == Misdeed::SignedRedirect && !isSigned) return {};
            return {misdeed};
        }
    }
    return {};
}

bool ResetConnection(int localPort, int remotePort) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return false;
    bool reset = false;
    while (const dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Passes over "." and "..", which are no numbers, and the descriptor of this very listing.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(fds)) continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Fails for files and pipes, as getpeername does for a listening socket, so only connected
        // sockets are compared.
        if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (portOf(local) != localPort || portOf(peer) != remotePort) continue;
        // Disconnecting a TCP socket (connect with AF_UNSPEC) sends the peer a reset and leaves
        // the descriptor to its owner, who closes it as usual.
        sockaddr none{};
        none.sa_family = AF_UNSPEC;
        reset = ::connect(int(fd), &none, sizeof none) == 0;
        break;
    }
    closedir(fds);
    return reset;
}

}  // namespace brantolo::standin
