/*
 * Runs an HTTP server on loopback that passes requests to an upstream and spoils chosen answers,
 * so that a client can be tried against broken networks and services. One thread accepts
 * connections, and each connection gets a thread that reads one request, counts it and answers it.
 * Rules are added by file and id; the newest match decides whether the answer is made up here or
 * fetched and perhaps damaged. The mutex guards rules, counts, log, hold settings and the thread
 * list. On shutdown the accept thread ends first, then the open connections are stopped and
 * joined.
 */
#include "faults/fault_server.h"

#include "common/test_support.h"

#include "standin_documents.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace brantolo::faults {
namespace {

constexpr int kPollMs = 20;

// Computes the CRC-32 that a gzip trailer carries, one table lookup per byte. The table is filled
// on the first call, which C++ does once even when connection threads arrive together. Empty data
// gives 0, since the start value and the final XOR cancel out.
std::uint32_t crc32(const QByteArray& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data) c = table[(c ^ std::uint8_t(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Lowest byte first, as gzip wants its trailer: 0x01020304 is written as 04 03 02 01.
void appendLittleEndian(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}

// Repeats send until everything is handed over, since one call may take only part of the data.
// Returns false once a send fails.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // Without MSG_NOSIGNAL a write to a connection the client has closed would raise SIGPIPE
        // and could end the whole process.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}
bool sendAll(int fd, const std::string& text) {
    return sendAll(fd, text.data(), text.size());
}

void resetAndClose(int fd) {
    // Lingering for zero seconds makes close discard unsent data and send a reset instead of an
    // orderly end.
    const linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd);
}

// Builds the status line and headers up to the blank line. The length is passed in rather than
// taken from a body, which lets the short, reset and stalled answers promise more bytes than they
// send. Lines in extra come without their line ending.
std::string head(int status, const char* reason, const std::string& contentType, std::size_t length,
                 const std::vector<std::string>& extra = {}) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    if (!contentType.empty()) text += "Content-Type: " + contentType + "\r\n";
    text += "Content-Length: " + std::to_string(length) + "\r\n";
    for (const std::string& line : extra) text += line + "\r\n";
    return text + "Connection: close\r\n\r\n";
}

// Returns the first value whose name matches exactly, without undoing percent encoding. For
// "/x?file=players&teamId=5" and "teamId" it gives "5". A missing name and an empty value both
// give an empty text.
std::string queryValue(const std::string& target, const std::string& name) {
    const std::size_t question = target.find('?');
    if (question == std::string::npos) return {};
    std::size_t at = question + 1;
    while (at <= target.size()) {
        std::size_t end = target.find('&', at);
        if (end == std::string::npos) end = target.size();
        const std::string pair = target.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && pair.compare(0, equals, name) == 0) return pair.substr(equals + 1);
        at = end + 1;
    }
    return {};
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string billionLaughs() {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE HattrickData [\n <!ENTITY lol \"lol\">\n";
    // Each level refers ten times to the one below, so &lol9; stands for 10^9 copies of three
    // letters, about 3 GB, in a small document.
    for (int level = 1; level <= 9; ++level) {
        doc += " <!ENTITY lol" + std::to_string(level) + " \"";
        const std::string inner = level == 1 ? "&lol;" : "&lol" + std::to_string(level - 1) + ";";
        for (int i = 0; i < 10; ++i) doc += inner;
        doc += "\">\n";
    }
    return doc +
           "]>\n<HattrickData><RecommendedURL>&lol9;</RecommendedURL><IsAuthenticated>&lol9;</"
           "IsAuthenticated>"
           "<LeagueLevelUnitID>&lol9;</LeagueLevelUnitID><TeamID>&lol9;</TeamID><TeamName>&lol9;</TeamName>"
           "<PlayerID>&lol9;</PlayerID></HattrickData>";
}

// Binds the socket to a free loopback port and returns the port.
std::int64_t steadyNow() {
    // Nanoseconds of a clock that never runs backwards, so a change of the system time does not
    // move refusedUntil_.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Binds to the given port, or with 0 to one the system picks, which getsockname then reads back.
// Throws when fd is no socket or the bind fails; listening is left to the caller.
int bindLoopback(int fd, int port = 0) {
    const int yes = 1;
    if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

}  // namespace

// The switch has no default, so a compiler can warn when an enumerator lacks its case; a value
// outside the enum ends at the question mark.
const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "none";
        case Fault::ResetBeforeAnswer:
            return "reset before the answer";
        case Fault::ResetMidBody:
            return "reset in the middle of the body";
        case Fault::ShortBody:
            return "body shorter than its Content-Length";
        case Fault::StallBeforeAnswer:
            return "stall before the answer";
        case Fault::StallMidBody:
            return "stall in the middle of the body";
        case Fault::Http500Html:
            return "HTTP 500 with an HTML page";
        case Fault::Http503:
            return "HTTP 503 asking to wait 0 seconds";
        case Fault::Http503DateGoneBy:
            return "HTTP 503 asking to wait until a date gone by";
        case Fault::Http429:
            return "HTTP 429 asking to wait 0 seconds";
        case Fault::Http429NoWait:
            return "HTTP 429 without a wait";
        case Fault::Html200:
            return "HTML page with HTTP 200";
        case Fault::RedirectToLogin:
            return "redirect to a login page";
        case Fault::Trickle:
            return "trickle";
        case Fault::Http404:
            return "HTTP 404";
        case Fault::ServiceError:
            return "error document with HTTP 200";
        case Fault::TruncatedGzip:
            return "truncated gzip body";
        case Fault::CorruptGzip:
            return "corrupt gzip body";
        case Fault::GzipBadChecksum:
            return "gzip body with a wrong CRC";
        case Fault::DeflateBomb:
            return "deflate bomb";
        case Fault::NotXml:
            return "body that is not XML";
        case Fault::BillionLaughs:
            return "nested entity definitions";
        case Fault::HugeBody:
            return "50 MB body";
        case Fault::OverLimitBody:
            return "80 MB body";
        case Fault::RedirectLoop:
            return "redirect loop";
        case Fault::RedirectToFile:
            return "redirect to file://";
        case Fault::RecommendFile:
            return "RecommendedURL file:///etc/passwd";
        case Fault::RecommendFtp:
            return "RecommendedURL ftp://";
        case Fault::RecommendNoScheme:
            return "RecommendedURL without a scheme";
        case Fault::RecommendRefused:
            return "RecommendedURL where nothing listens";
        case Fault::RefusedForAWhile:
            return "port refused for a while";
    }
    return "?";
}

QByteArray ZlibDeflate(const QByteArray& data) {
    // qCompress puts the uncompressed length in four bytes before a zlib stream.
    return qCompress(data, 9).sliced(4);
}

// Exchanges the zlib wrapping for a gzip one; the deflate data between header and trailer stays as
// it is. answer() counts on the last eight bytes being the CRC and the length of the unpacked
// data.
QByteArray Gzip(const QByteArray& data) {
    const QByteArray zlib = ZlibDeflate(data);
    // A zlib stream is a two-byte header, the raw deflate data and an Adler-32 trailer.
    const QByteArray raw = zlib.sliced(2, zlib.size() - 6);
    // The length 10 is needed because the header holds zero bytes, at which a plain C string would
    // end.
    QByteArray gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
    gz += raw;
    appendLittleEndian(gz, crc32(data));
    appendLittleEndian(gz, std::uint32_t(data.size()));
    return gz;
}

// Sets up the socket before the accept thread starts, since that thread reads listenFd_ and port_.
// The last colon of upstream parts host and port, so the port must be written out; without one
// std::stoi finds no number and throws.
FaultServer::FaultServer(std::string upstream) {
    const std::string prefix = "http://";
    const std::size_t colon = upstream.rfind(':');
    if (upstream.rfind(prefix, 0) != 0 || colon == std::string::npos)
        throw std::runtime_error("bad upstream");
    upstreamHost_ = upstream.substr(prefix.size(), colon - prefix.size());
    upstreamPort_ = std::stoi(upstream.substr(colon + 1));

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Shared with the socket that keeps the port while it refuses (RefusedForAWhile).
    const int yes = 1;
    // Must come before the bind: holdPort can bind a second socket to this port only if both carry
    // SO_REUSEPORT.
    if (listenFd_ >= 0) ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    port_ = bindLoopback(listenFd_);
    if (::listen(listenFd_, 64) != 0) throw std::runtime_error("the fault server cannot listen on loopback");
    base_ = "http://127.0.0.1:" + std::to_string(port_);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

FaultServer::~FaultServer() {
    // Joins the accept thread first, so that no connection is added once the list is taken.
    // stopAll_ then ends the waiting loops.
    stopListening();
    stopAll_ = true;
    std::vector<std::thread> threads;
    {
        // The threads are taken out under the lock but joined without it: serve and answer lock
        // mutex_ themselves, and a join under the lock could wait forever.
        const std::lock_guard lock(mutex_);
        threads.swap(connections_);
    }
    for (std::thread& t : threads) t.join();
}

// Adds a rule for a file, whose name must be in lower case because requests are compared that way.
// An empty id matches any request, and times 0 means no limit. Large bodies are built before the
// lock is taken and held by shared pointer, so copying the rule for an answer does not copy 80 MB.
void FaultServer::inject(const std::string& file, Fault fault, const std::string& id, int times) {
    std::shared_ptr<const std::string> payload;
    switch (fault) {
        case Fault::BillionLaughs:
            payload = std::make_shared<const std::string>(billionLaughs());
            break;
        case Fault::HugeBody: {
            auto body = std::make_shared<std::string>(
                "<?xml version=\"1.0\"?><HattrickData><PlayerList><Player><PlayerName>");
            body->append(std::size_t(50) * 1024 * 1024, 'x');
            payload = std::move(body);
            break;
        }
        case Fault::OverLimitBody: {
            auto body = std::make_shared<std::string>("<?xml version=\"1.0\"?><HattrickData><Junk>");
            body->append(std::size_t(80) * 1024 * 1024, 'x');
            *body += "</Junk></HattrickData>";
            payload = std::move(body);
            break;
        }
        case Fault::DeflateBomb:
            // Zero bytes shrink by roughly a thousand to one, so 200 MB travel as a couple of
            // hundred kilobytes.
            payload = std::make_shared<const std::string>(
                ZlibDeflate(QByteArray(200 * 1024 * 1024, '\0')).toStdString());
            break;
        default:
            break;
    }
    const std::lock_guard lock(mutex_);
    rules_.push_back({file, id, fault, times, 0, {}, std::move(payload)});
}

// Answers matching requests with the text that body returns. Its argument is the number of
// requests for this file so far, this one included; earlier requests count too, as clearFaults
// leaves counts_ alone. body runs on connection threads without the lock, so several may call it
// at once.
void FaultServer::script(const std::string& file, std::function<std::string(int)> body) {
    const std::lock_guard lock(mutex_);
    rules_.push_back({file, {}, Fault::None, 0, 0, std::move(body), {}});
}

void FaultServer::clearFaults() {
    const std::lock_guard lock(mutex_);
    rules_.clear();
}

// Waits until acceptLoop has closed its sockets; open connections go on. The joinable check lets
// the destructor call it again after dropNetwork.
void FaultServer::stopListening() {
    stopAccepting_ = true;
    if (acceptThread_.joinable()) acceptThread_.join();
}

// Makes answers for this file wait until release, except for one id; an empty exceptId holds them
// all. Held requests are already counted and logged, as serve does that before answer.
void FaultServer::hold(const std::string& file, const std::string& exceptId) {
    const std::lock_guard lock(mutex_);
    holdFile_ = file;
    holdExcept_ = exceptId;
    released_ = false;
}

void FaultServer::release() {
    released_ = true;
}

void FaultServer::dropNetwork() {
    // Set before the join, so that held and stalled connections end while the accept thread winds
    // down.
    dropped_ = true;
    stopListening();
}

// Counts requests whose first line arrived whole, whatever answer they got. A file not asked for
// gives 0.
int FaultServer::count(const std::string& file) const {
    const std::lock_guard lock(mutex_);
    const auto found = counts_.find(file);
    return found == counts_.end() ? 0 : found->second;
}

std::vector<std::string> FaultServer::log() const {
    const std::lock_guard lock(mutex_);
    return log_;
}

// A socket bound to the port and not listening: connections to it are refused, and no other
// server (a test running beside this one) can take the port while the listening socket is shut.
void FaultServer::holdPort() {
    // Must run while the listening socket still has the port, so that the port is free at no
    // moment. If this fails and holdFd_ is empty, acceptLoop binds a new socket later.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port_));
    if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes) == 0 &&
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        if (const int earlier = holdFd_.exchange(fd); earlier >= 0) ::close(earlier);
        return;
    }
    if (fd >= 0) ::close(fd);
}

// With refusedUntil_ at 0 the loop accepts. Otherwise it waits for that time to pass, opens the
// port again, and sets refusedUntil_ back to 0 only once a socket listens.
void FaultServer::acceptLoop() {
    while (!stopAccepting_) {
        if (const std::int64_t until = refusedUntil_.load(); until != 0) {
            // Rounded up to whole milliseconds below, so 300,000 ns left make a wait of 1 ms and
            // not a busy loop with 0; longer times are cut to kPollMs so that a stop is noticed.
            const std::int64_t left = until - steadyNow();
            if (left > 0) {
                // The port is shut: nothing to accept until the time is over.
                ::poll(nullptr, 0, int(std::min<std::int64_t>(kPollMs, (left + 999'999) / 1'000'000)));
                continue;
            }
            // Listens again on the same port, with the socket that kept it meanwhile.
            if (const int kept = holdFd_.exchange(-1); kept >= 0) {
                if (::listen(kept, 64) == 0) {
                    ::close(listenFd_.exchange(kept));
                    refusedUntil_ = 0;
                    continue;
                }
                ::close(kept);
            }
            // A moment of a port taken by someone else is waited out.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            bool listening = false;
            // Caught here because an exception that leaves a thread's function ends the program.
            // On failure refusedUntil_ stays set, so the loop tries again after a millisecond.
            try {
                listening = bindLoopback(fd, port_) == port_ && ::listen(fd, 64) == 0;
            } catch (const std::runtime_error&) {
            }
            if (!listening) {
                if (fd >= 0) ::close(fd);
                ::poll(nullptr, 0, 1);
                continue;
            }
            ::close(listenFd_.exchange(fd));
            refusedUntil_ = 0;
            continue;
        }
        pollfd waiting{listenFd_, POLLIN, 0};
        // Polling with a timeout keeps the thread from blocking in accept, where it could not see
        // stopAccepting_.
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        const std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
    ::close(listenFd_);
    listenFd_ = -1;
    if (const int kept = holdFd_.exchange(-1); kept >= 0) ::close(kept);
}

void FaultServer::serve(int fd) {
    // One request per connection; every answer closes it.
    std::string received;
    std::array<char, 4096> buffer{};
    // Reads until the blank line after the headers, which may come in several pieces, and stops at
    // 64 KB. After a stop or a closed connection, what has arrived is still answered if the first
    // line is whole.
    while (received.find("\r\n\r\n") == std::string::npos && received.size() < 65536) {
        pollfd waiting{fd, POLLIN, 0};
        if (stopAll_) break;
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got <= 0) break;
        received.append(buffer.data(), std::size_t(got));
    }
    const std::size_t lineEnd = received.find("\r\n");
    // Without a whole request line the connection is closed and neither counted nor logged.
    if (lineEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    Request request;
    const std::string line = received.substr(0, lineEnd);
    const std::size_t space = line.find(' ');
    const std::size_t space2 = line.find(' ', space + 1);
    request.target = line.substr(space + 1, space2 - space - 1);
    request.file = lower(queryValue(request.target, "file"));
    request.id = queryValue(request.target, "teamId");
    if (request.id.empty()) request.id = queryValue(request.target, "leagueLevelUnitID");
    // Header lines run to the blank one, where end equals at. Only the cookie is kept, for fetch
    // to pass on; its name is compared in lower case since header names ignore case.
    for (std::size_t at = lineEnd + 2; at < received.size();) {
        const std::size_t end = received.find("\r\n", at);
        if (end == std::string::npos || end == at) break;
        const std::string header = received.substr(at, end - at);
        const std::size_t colon = header.find(':');
        if (colon != std::string::npos && lower(header.substr(0, colon)) == "cookie") {
            std::size_t value = colon + 1;
            while (value < header.size() && header[value] == ' ') ++value;
            request.cookie = header.substr(value);
        }
        at = end + 2;
    }
    {
        // Counted before the answer, so held, reset and stalled requests are included and answer
        // finds this one in nth.
        const std::lock_guard lock(mutex_);
        ++counts_[request.file];
        log_.push_back(request.file + (request.id.empty() ? "" : " " + request.id));
    }
    // Where a redirect to the login page leads: a page for people, never the service's answer.
    if (request.target.rfind("/Login.aspx", 0) == 0) {
        const std::string page =
            "<!DOCTYPE html><html><head><title>Log in</title></head><body><form method=\"post\"><input "
            "name=\"user\"><input name=\"password\" type=\"password\"></form></body></html>";
        sendAll(fd, head(200, "OK", "text/html; charset=utf-8", page.size()));
        sendAll(fd, page);
        ::close(fd);
        return;
    }
    answer(fd, request);
}

// Repeats the request upstream with a client of its own, so connection threads share none. Any
// HTTP status counts as an answer; ok is set only if a response came.
FaultServer::Upstream FaultServer::fetch(const Request& request) const {
    httplib::Client client(upstreamHost_, upstreamPort_);
    // answer cuts, packs and measures the plain bytes, hence no decompression here and the
    // identity encoding in the headers.
    client.set_decompress(false);
    client.set_keep_alive(false);
    client.set_url_encode(false);
    httplib::Headers headers{{"Accept-Encoding", "identity"}};
    if (!request.cookie.empty()) headers.emplace("Cookie", request.cookie);
    Upstream upstream;
    const httplib::Result result = client.Get(request.target, headers);
    if (!result) return upstream;
    upstream.ok = true;
    upstream.status = result->status;
    upstream.contentType = result->get_header_value("Content-Type");
    const std::size_t cookies = result->get_header_value_count("Set-Cookie");
    for (std::size_t i = 0; i < cookies; ++i)
        upstream.setCookies.push_back(result->get_header_value("Set-Cookie", i));
    upstream.body = result->body;
    return upstream;
}

void FaultServer::waitForPeer(int fd) const {
    // Holds the connection open, sending nothing, until the client gives up or the test ends.
    std::array<char, 512> buffer{};
    while (!stopAll_ && !dropped_) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        // Bytes the client sends are read and dropped; 0 or an error means it has gone. Closing fd
        // stays with the caller.
        if (::recv(fd, buffer.data(), buffer.size(), 0) <= 0) return;
    }
}

// Picks the rule and the hold under one lock, waits if held, then sends a made-up answer or goes
// on to fetch a good one and perhaps damage it. Each path closes fd once.
void FaultServer::answer(int fd, const Request& request) {
    Rule rule;
    int nth = 0;
    bool holdIt = false;
    {
        const std::lock_guard lock(mutex_);
        nth = counts_[request.file];
        holdIt = request.file == holdFile_ && (holdExcept_.empty() || request.id != holdExcept_);
        // From the back, so the newest matching rule wins and an older one returns when it is used
        // up. With an unlimited fault and then one with times 2 injected, two requests get the
        // second and later ones the first.
        for (auto it = rules_.rbegin(); it != rules_.rend(); ++it)
            if (it->file == request.file && (it->id.empty() || it->id == request.id) &&
                (it->times == 0 || it->used < it->times)) {
                // Raised under the lock, so two requests at once cannot both take the last use.
                // The copy outlives a clearFaults.
                ++it->used;
                rule = *it;
                break;
            }
    }
    if (holdIt) {
        ++held_;
        // A client that gives up (it closes the connection) is held no longer.
        while (!released_ && !dropped_ && !stopAll_) {
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, kPollMs) > 0) break;
        }
        --held_;
    }
    if (dropped_) {
        resetAndClose(fd);
        return;
    }
    const std::string xml = "text/xml; charset=utf-8";
    // Closes fd after sending, so callers must return at once.
    const auto reply = [&](const std::string& contentType, const std::string& body, int status = 200,
                           const char* reason = "OK", const std::vector<std::string>& extra = {}) {
        sendAll(fd, head(status, reason, contentType, body.size(), extra));
        sendAll(fd, body);
        ::close(fd);
    };
    const std::string host = base_.substr(std::string("http://").size());

    // A scripted rule carries Fault::None, so it has to be caught before the switch.
    if (rule.body) {
        reply(xml, rule.body(nth));
        return;
    }
    switch (rule.fault) {
        case Fault::None:
            break;
        case Fault::ResetBeforeAnswer:
            resetAndClose(fd);
            return;
        case Fault::RefusedForAWhile:
            // The service goes away: the port is shut before this connection is reset, so that
            // no attempt after the reset finds it open, and opens again after kRefusedFor.
            holdPort();
            // Set before the shutdown, which wakes acceptLoop: the loop then finds the refusal and
            // does not go on polling a dead socket.
            refusedUntil_ = steadyNow() + std::chrono::nanoseconds(kRefusedFor).count();
            ::shutdown(listenFd_, SHUT_RDWR);
            resetAndClose(fd);
            return;
        case Fault::StallBeforeAnswer:
            waitForPeer(fd);
            ::close(fd);
            return;
        case Fault::Http500Html:
            reply("text/html",
                  "<!DOCTYPE html><html><head><title>500 - Internal server "
                  "error.</title></head><body><h1>Server "
                  "Error</h1><p>There is a problem with the resource you are looking for.</p></body></html>",
                  500, "Internal Server Error");
            return;
        case Fault::Http503:
            reply("text/html", "<html><body><h1>Service Unavailable</h1></body></html>", 503,
                  "Service Unavailable", {"Retry-After: 0"});
            return;
        case Fault::Http503DateGoneBy:
            reply("text/html", "<html><body><h1>Service Unavailable</h1></body></html>", 503,
                  "Service Unavailable", {"Retry-After: Sun, 06 Nov 1994 08:49:37 GMT"});
            return;
        case Fault::Http429:
            reply("text/html", "<html><body><h1>Too Many Requests</h1></body></html>", 429,
                  "Too Many Requests", {"Retry-After: 0"});
            return;
        case Fault::Http429NoWait:
            reply("text/html", "<html><body><h1>Too Many Requests</h1></body></html>", 429,
                  "Too Many Requests");
            return;
        case Fault::Html200:
            reply("text/html; charset=utf-8",
                  "<!DOCTYPE html><html><head><title>Please wait</title></head><body><p>The page you asked "
                  "for is "
                  "on its way.</p></body></html>");
            return;
        case Fault::RedirectToLogin:
            reply("text/html", "<html>moved</html>", 302, "Found",
                  {"Location: " + base_ + "/Login.aspx?ReturnUrl=%2F"});
            return;
        // Sends 4,096 spaces with up to 200 ms between them, nearly 14 minutes in all, so an idle
        // timeout keeps starting over and only a limit on the whole time ends it. The poll is both
        // the pause and the check for a client that has gone.
        case Fault::Trickle: {
            const std::string page(4096, ' ');
            sendAll(fd, head(200, "OK", xml, page.size(), {}));
            for (const char c : page) {
                pollfd closed{fd, POLLIN, 0};
                if (stopAll_ || dropped_ || ::poll(&closed, 1, 200) > 0 ||
                    ::send(fd, &c, 1, MSG_NOSIGNAL) != 1)
                    break;
            }
            ::close(fd);
            return;
        }
        case Fault::Http404:
            reply("text/html", "<html><body><h1>404 - File or directory not found.</h1></body></html>", 404,
                  "Not Found");
            return;
        case Fault::ServiceError:
            reply(xml, standin::ErrorDocument(standin::ErrorCode::Internal, "The service is busy"));
            return;
        case Fault::NotXml:
            reply("text/plain", "Service temporarily unavailable, please try again later.\n");
            return;
        case Fault::BillionLaughs:
        case Fault::HugeBody:
        case Fault::OverLimitBody:
            reply(xml, *rule.payload);
            return;
        case Fault::DeflateBomb:
            reply(xml, *rule.payload, 200, "OK", {"Content-Encoding: deflate"});
            return;
        case Fault::RedirectLoop:
            // Leads back to the very target asked for, so the client goes round for as long as the
            // rule has uses left.
            reply("text/html", "<html>moved</html>", 302, "Found", {"Location: " + base_ + request.target});
            return;
        case Fault::RedirectToFile:
            reply("text/html", "<html>moved</html>", 302, "Found", {"Location: file:///etc/passwd"});
            return;
        case Fault::RecommendFile:
            reply(xml, standin::ServerListDocument("file:///etc/passwd"));
            return;
        case Fault::RecommendFtp:
            reply(xml, standin::ServerListDocument("ftp://" + host));
            return;
        case Fault::RecommendNoScheme:
            reply(xml, standin::ServerListDocument(host));
            return;
        case Fault::RecommendRefused:
            reply(xml, standin::ServerListDocument(refusing_.address().toStdString()));
            return;
        case Fault::ResetMidBody:
        case Fault::ShortBody:
        case Fault::StallMidBody:
        case Fault::TruncatedGzip:
        case Fault::CorruptGzip:
        case Fault::GzipBadChecksum:
            break;  // these damage the good answer, below
    }

    // The good answer: the server list points back here, everything else comes from upstream.
    Upstream good;
    // base_ in the list keeps the client's further requests on this server, where the rules apply.
    if (request.file == "servers") {
        good.ok = true;
        good.status = 200;
        good.contentType = xml;
        good.body = standin::ServerListDocument(base_);
    } else {
        good = fetch(request);
    }
    if (!good.ok) {
        resetAndClose(fd);
        return;
    }
    std::vector<std::string> extra;
    for (const std::string& cookie : good.setCookies) extra.push_back("Set-Cookie: " + cookie);
    const std::string& body = good.body;
    // The cut answers announce body.size() bytes and send half: of 1,001 bytes, 500.
    const std::size_t half = body.size() / 2;
    switch (rule.fault) {
        case Fault::ResetMidBody:
            sendAll(fd, head(good.status, "OK", good.contentType, body.size(), extra));
            sendAll(fd, body.data(), half);
            resetAndClose(fd);
            return;
        // Unlike the reset, the sending side ends in order here, so only the announced length
        // shows that bytes are missing.
        case Fault::ShortBody:
            sendAll(fd, head(good.status, "OK", good.contentType, body.size(), extra));
            sendAll(fd, body.data(), half);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
            return;
        case Fault::StallMidBody:
            sendAll(fd, head(good.status, "OK", good.contentType, body.size(), extra));
            sendAll(fd, body.data(), half);
            waitForPeer(fd);
            ::close(fd);
            return;
        case Fault::TruncatedGzip:
        case Fault::CorruptGzip:
        case Fault::GzipBadChecksum: {
            // The damage is done before reply measures the length, so Content-Length fits and the
            // fault shows only when the body is unpacked.
            QByteArray packed = Gzip(QByteArray::fromStdString(body));
            if (rule.fault == Fault::TruncatedGzip) {
                packed.truncate(packed.size() * 2 / 3);
            } else if (rule.fault == Fault::CorruptGzip) {
                // Flips bits in up to 16 bytes from the middle on and stays clear of the eight
                // trailer bytes: of 100 bytes 50 to 65, of 40 only 20 to 31.
                for (qsizetype i = packed.size() / 2; i < packed.size() / 2 + 16 && i < packed.size() - 8;
                     ++i)
                    packed[i] = char(packed[i] ^ 0x5A);
            } else {
                // Changes one bit of the stored CRC; the data unpacks in full and only the
                // comparison of checksums fails.
                packed[packed.size() - 8] = char(packed[packed.size() - 8] ^ 0x01);
            }
            extra.push_back("Content-Encoding: gzip");
            reply(good.contentType, packed.toStdString(), good.status, "OK", extra);
            return;
        }
        default:
            reply(good.contentType, body, good.status, "OK", extra);
            return;
    }
}

}  // namespace brantolo::faults
