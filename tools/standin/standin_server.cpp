#include "standin_server.h"

#include "standin_data.h"
#include "standin_documents.h"
#include "standin_oauth.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>

namespace brantolo::standin {

namespace {

// A socket bound to the loopback port, not listening (-1 when the port cannot be had).
int HoldPort(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// How the answer of the request being handled on this thread goes out: whole, trickled, or
// stalled in the middle of its body. Set by the misdeed, read when the answer is sent.
enum class Pacing { Whole, Trickle, StallMidBody };
thread_local Pacing currentPacing = Pacing::Whole;

// An HTTP date (IMF-fixdate) that many seconds from now.
std::string httpDateIn(int seconds) {
    const std::time_t at = std::time(nullptr) + seconds;
    std::tm parts{};
    gmtime_r(&at, &parts);
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[parts.tm_wday],
                  parts.tm_mday, months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec);
    return text;
}

constexpr const char* kLoginPagePath = "/Login.aspx";

constexpr std::size_t kKeptTargets = 100'000;
// A kept-alive connection holds a serving thread for its whole life, so there are enough of them
// for a client with several downloads in flight, and a few more, on any machine.
constexpr std::size_t kServingThreads = 32;
constexpr std::string_view kXmlType = "text/xml; charset=utf-8";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string toLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = lowerAscii(c);
    return lower;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Query keys are matched exactly, letter case included: a client that misspells one must fail
// here as it would against the game's service. httplib has already percent-decoded keys and values.
std::optional<std::string> queryValue(const httplib::Request& request, std::string_view key) {
    for (const auto& [name, value] : request.params)
        if (name == key) return value;
    return std::nullopt;
}

// A whole decimal number, optionally negative; nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string cookieValue(const httplib::Request& request, std::string_view name) {
    const std::size_t count = request.get_header_value_count("Cookie");
    for (std::size_t n = 0; n < count; ++n) {
        const std::string value = request.get_header_value("Cookie", n);
        std::string_view header = value;
        while (!header.empty()) {
            const auto end = header.find(';');
            const std::string_view pair = trimmed(header.substr(0, end));
            const auto equals = pair.find('=');
            if (equals != std::string_view::npos && pair.substr(0, equals) == name)
                return std::string(pair.substr(equals + 1));
            if (end == std::string_view::npos) break;
            header.remove_prefix(end + 1);
        }
    }
    return {};
}

// Whether an Accept-Encoding value admits gzip: the coding (or "*") listed without "q=0".
bool acceptsGzip(std::string_view header) {
    while (!header.empty()) {
        const auto end = header.find(',');
        const std::string_view item = trimmed(header.substr(0, end));
        const auto semicolon = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semicolon));
        if (equalsIgnoreCase(coding, "gzip") || equalsIgnoreCase(coding, "x-gzip") || coding == "*") {
            if (semicolon == std::string_view::npos) return true;
            std::string_view parameter = trimmed(item.substr(semicolon + 1));
            if (parameter.size() < 2 || lowerAscii(parameter[0]) != 'q' || parameter[1] != '=') return true;
            parameter.remove_prefix(2);
            if (parameter.find_first_not_of("0.") != std::string_view::npos) return true;  // q above 0
        }
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return false;
}

std::optional<std::string> gzipped(std::string_view data) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip header and trailer around the deflate stream. The quickest
    // level still shrinks a squad six-fold and keeps the service at thousands of answers a second.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

// The service's XML resource, wherever it is asked for; other pages are the web server's.
bool isServicePath(std::string_view path) {
    return toLower(path).ends_with("/chppxml.axd");
}

// The one path each file is served at, letter case included.
std::string_view pathOfFile(std::string_view file) {
    if (file == "servers" || file == "login") return "/Common/CHPP/System/chppxml.axd";
    if (file == "leaguedetails") return "/Common/chpp/League/chppxml.axd";
    if (file == "team" || file == "teamdetails") return "/Common/chpp/Team/chppxml.axd";
    if (file == "players") return "/Common/chpp/Players/chppxml.axd";
    return {};
}

}  // namespace

struct StandinServer::Impl {
    explicit Impl(StandinOptions o) : options(o), tokens(std::random_device{}()) {
        if (options.oauth)
            oauth = std::make_unique<OAuthService>(options.clockOffsetSeconds, options.ownTeamInNoDivision);
        if (options.misbehaviour.any()) plan = std::make_unique<MisbehaviourPlan>(options.misbehaviour);
    }

    void handle(const httplib::Request& request, httplib::Response& response);
    bool misbehave(const httplib::Request& request, httplib::Response& response, long number);
    // Waits up to ms, or until the server stops.
    void stall(int ms);
    bool isStopping() {
        const std::lock_guard lock(stallMutex);
        return stopping;
    }
    std::string answerLogin(const httplib::Request& request, httplib::Response& response);
    std::string answerData(std::string_view file, const httplib::Request& request);
    bool takeSessionRequest(const std::string& token);
    std::string newToken();
    void send(const httplib::Request& request, httplib::Response& response, std::string body,
              std::string_view contentType = kXmlType);

    const StandinOptions options;
    std::unique_ptr<OAuthService> oauth;
    std::unique_ptr<MisbehaviourPlan> plan;  // none: the stand-in behaves
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = -1;
    std::string base;

    std::atomic<long> requests{0};
    mutable std::mutex targetsMutex;
    std::deque<std::string> targets;

    std::mutex sessionsMutex;
    std::unordered_map<std::string, int> sessions;  // token -> data requests answered so far
    std::mt19937_64 tokens;                         // guarded by sessionsMutex

    std::mutex stallMutex;
    std::condition_variable stallEnds;
    bool stopping = false;  // guarded by stallMutex

    // The port's outage (Misbehaviour::refusedAt), on a thread of its own: a server cannot stop
    // its listening from one of its serving threads. It ends early when the stand-in stops.
    std::function<void(int ms)> goAway;
    std::mutex outageMutex;
    std::condition_variable outageEnds;
    bool outageCancelled = false;  // guarded by outageMutex
    std::thread outage;            // guarded by outageMutex
};

void StandinServer::Impl::handle(const httplib::Request& request, httplib::Response& response) {
    const long number = ++requests;
    {
        const std::lock_guard lock(targetsMutex);
        if (targets.size() == kKeptTargets) targets.pop_front();
        targets.push_back(request.target);
    }
    const int wait =
        options.latencyMs + (options.extraLatencyMs ? options.extraLatencyMs(request.target) : 0);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    currentPacing = Pacing::Whole;
    // Where a redirect to the login page leads: a page for people, not the service's answer.
    if (request.path == kLoginPagePath) {
        send(request, response,
             "<!DOCTYPE html><html><head><title>Log in</title></head><body><form method=\"post\">"
             "<input name=\"user\"><input name=\"password\" type=\"password\"></form></body></html>\r\n",
             "text/html; charset=utf-8");
        return;
    }
    if (plan && misbehave(request, response, number)) return;

    if (request.method != "GET" && request.method != "HEAD") {
        response.status = 405;
        response.set_header("Allow", "GET, HEAD");
        send(request, response, "Method not allowed\n", "text/plain; charset=utf-8");
        return;
    }
    if (oauth) {
        const OAuthAnswer answer = oauth->answer(request);
        response.status = answer.status;
        send(request, response, answer.body, answer.contentType);
        return;
    }
    if (!isServicePath(request.path)) {
        response.status = 404;
        send(request, response,
             "<html><head><title>404 - Not found</title></head><body><h1>404 - File or directory not "
             "found.</h1></body></html>\r\n",
             "text/html; charset=utf-8");
        return;
    }

    const std::string file = queryValue(request, "file").value_or("");
    const std::string_view path = pathOfFile(file);
    if (path.empty() || request.path != path) {
        send(request, response, ErrorDocument(ErrorCode::UnknownFile, "Unknown file", request.path));
        return;
    }
    if (file == "servers") {
        send(request, response, ServerListDocument(base));
    } else if (file == "login") {
        send(request, response, answerLogin(request, response));
    } else if (file == "team" || file == "teamdetails" || file == "leaguedetails" || file == "players") {
        if (!takeSessionRequest(cookieValue(request, kSessionCookie))) {
            send(request, response,
                 ErrorDocument(ErrorCode::NotLoggedIn, "Not logged in: this file needs a valid login",
                               request.path + "?file=" + file));
            return;
        }
        send(request, response, answerData(file, request));
    }
}

// The misdeed chosen for this request, done; false when the request is to be answered after all.
bool StandinServer::Impl::misbehave(const httplib::Request& request, httplib::Response& response,
                                    long number) {
    const auto id = [&request](std::initializer_list<std::string_view> keys) -> std::optional<std::int64_t> {
        for (const std::string_view key : keys)
            if (const auto text = queryValue(request, key))
                if (const auto value = wholeNumber(*text)) return value;
        return std::nullopt;
    };
    const Misbehaviour& m = plan->misbehaviour();
    if (m.refusedAt > 0 && number == m.refusedAt) {
        goAway(m.refusedForMs);
        ResetConnection(request.local_port, request.remote_port);
        response.status = 500;  // never reaches the peer
        return true;
    }
    const MisdeedChoice misdeed =
        plan->choose(request.target, number, id({"leagueLevelUnitID"}), id({"teamId", "teamID"}),
                     request.has_header("Authorization"), queryValue(request, "file").value_or(""));
    const auto askToWait = [&] {
        if (const auto after = m.busyRetryAfterSeconds)
            response.set_header("Retry-After",
                                m.retryAfterAsDate ? httpDateIn(*after) : std::to_string(*after));
    };
    switch (misdeed.what) {
        case Misdeed::None:
            return false;
        case Misdeed::Busy:
            response.status = 503;
            askToWait();
            send(request, response, "<html><body><h1>Service Unavailable</h1></body></html>\r\n",
                 "text/html; charset=utf-8");
            return true;
        case Misdeed::TooMany:
            response.status = 429;
            askToWait();
            send(request, response, "<html><body><h1>Too Many Requests</h1></body></html>\r\n",
                 "text/html; charset=utf-8");
            return true;
        case Misdeed::Html:
            send(request, response,
                 "<!DOCTYPE html><html><head><title>Please wait</title></head><body><p>The page you asked "
                 "for is on its way.</p></body></html>\r\n",
                 "text/html; charset=utf-8");
            return true;
        case Misdeed::LoginRedirect:
            response.status = 302;
            response.set_header("Location", base + kLoginPagePath + "?ReturnUrl=%2F");
            send(request, response, "", "text/html; charset=utf-8");
            return true;
        case Misdeed::SignedRedirect:
            response.status = 302;
            response.set_header("Location", base + request.target + "&moved=1");
            send(request, response, "", "text/html; charset=utf-8");
            return true;
        case Misdeed::Trickle:
            currentPacing = Pacing::Trickle;
            return false;
        case Misdeed::StallMidBody:
            currentPacing = Pacing::StallMidBody;
            return false;
        case Misdeed::Reset:
            ResetConnection(request.local_port, request.remote_port);
            response.status = 500;  // never reaches the peer
            return true;
        case Misdeed::Stall:
            stall(plan->misbehaviour().stallMs);
            return false;
        case Misdeed::ErrorDocument:
            send(request, response,
                 ErrorDocument(static_cast<ErrorCode>(misdeed.errorCode),
                               misdeed.errorCode == int(ErrorCode::Maintenance)
                                   ? "The service is down for maintenance"
                                   : "Refused on request"));
            return true;
    }
    return false;
}

void StandinServer::Impl::stall(int ms) {
    std::unique_lock lock(stallMutex);
    stallEnds.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

std::string StandinServer::Impl::answerLogin(const httplib::Request& request, httplib::Response& response) {
    const std::string action = queryValue(request, "actionType").value_or("");
    const std::string oldToken = cookieValue(request, kSessionCookie);
    if (action == "Login") {
        const bool accepted = queryValue(request, "loginname") == kDemoUser &&
                              queryValue(request, "readonlypassword") == kDemoPassword &&
                              queryValue(request, "chppID") == kApplicationId &&
                              queryValue(request, "chppKey") == kApplicationKey;
        // A login attempt replaces the login the request carried, refused or not.
        std::string token;
        {
            const std::lock_guard lock(sessionsMutex);
            sessions.erase(oldToken);
            if (accepted) {
                token = newToken();
                sessions.emplace(token, 0);
            }
        }
        if (accepted) {
            response.set_header("Set-Cookie",
                                std::string(kSessionCookie) + "=" + token + "; Path=/; HttpOnly");
        }
        return LoginDocument(accepted, "Login");
    }
    if (action == "Logout") {
        {
            const std::lock_guard lock(sessionsMutex);
            sessions.erase(oldToken);
        }
        response.set_header("Set-Cookie", std::string(kSessionCookie) +
                                              "=; Path=/; Max-Age=0; Expires=Thu, 01 Jan 1970 00:00:00 GMT");
        return LoginDocument(false, "Logout");
    }
    return ErrorDocument(ErrorCode::UnknownFile, "Unknown actionType", request.path + "?file=login");
}

// Called with a valid session; a team or division id the world does not hold is an error answer.
std::string StandinServer::Impl::answerData(std::string_view file, const httplib::Request& request) {
    const std::string asked = request.path + "?file=" + std::string(file);
    if (file == "leaguedetails") {
        const auto text = queryValue(request, "leagueLevelUnitID");
        const auto id = text ? wholeNumber(*text) : std::nullopt;
        if (!id || !IsDivision(*id))
            return ErrorDocument(ErrorCode::UnknownDivision, "No such league level unit", asked);
        return LeagueDetailsDocument(*id);
    }
    // Team details and players: the given team, else the demo user's own.
    Team team;
    if (const auto text = queryValue(request, "teamId")) {
        const auto id = wholeNumber(*text);
        team = id ? TeamOfId(*id) : Team{};
        if (team.id == 0) return ErrorDocument(ErrorCode::UnknownTeam, "No such team", asked);
    } else {
        team = OwnTeamOf(kOwnDivision);
        if (options.ownTeamInNoDivision) team.divisionId = 0;
    }
    return file == "players" ? PlayersDocument(team) : TeamDetailsDocument(team);
}

// Counts one data request against the session; false when the token names no live session.
bool StandinServer::Impl::takeSessionRequest(const std::string& token) {
    if (token.empty()) return false;
    const std::lock_guard lock(sessionsMutex);
    const auto session = sessions.find(token);
    if (session == sessions.end()) return false;
    if (options.sessionRequests > 0 && ++session->second >= options.sessionRequests) sessions.erase(session);
    return true;
}

// 128 random bits in hex; the caller holds sessionsMutex.
std::string StandinServer::Impl::newToken() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    token.reserve(32);
    for (int word = 0; word < 2; ++word) {
        const std::uint64_t bits = tokens();
        for (int shift = 60; shift >= 0; shift -= 4) token.push_back(kHex[(bits >> shift) & 0xF]);
    }
    return token;
}

// The body goes out through a sized content provider: httplib then leaves it as it is, so the
// Content-Encoding is ours alone and never applied twice.
void StandinServer::Impl::send(const httplib::Request& request, httplib::Response& response, std::string body,
                               std::string_view contentType) {
    if (acceptsGzip(std::string(request.get_header_value("Accept-Encoding")))) {
        if (auto packed = gzipped(body)) {
            body = std::move(*packed);
            response.set_header("Content-Encoding", "gzip");
        }
    }
    response.set_header("Vary", "Accept-Encoding");
    auto shared = std::make_shared<const std::string>(std::move(body));
    const Pacing pacing = currentPacing;
    const int rate = plan ? std::max(1, plan->misbehaviour().trickleBytesPerSecond) : 1;
    const int stallMs = plan ? plan->misbehaviour().stallMs : 0;
    response.set_content_provider(
        shared->size(), std::string(contentType),
        [this, shared, pacing, rate, stallMs](std::size_t offset, std::size_t length,
                                              httplib::DataSink& sink) {
            switch (pacing) {
                case Pacing::Whole:
                    return sink.write(shared->data() + offset, length);
                case Pacing::Trickle: {
                    // A tenth of a second's bytes, then a tenth of a second's wait.
                    const std::size_t part = std::min<std::size_t>(length, std::max(1, rate / 10));
                    if (!sink.write(shared->data() + offset, part)) return false;
                    stall(100);
                    return !isStopping();
                }
                case Pacing::StallMidBody: {
                    const std::size_t half = shared->size() / 2;
                    if (offset < half)
                        return sink.write(shared->data() + offset, std::min(length, half - offset));
                    if (offset == half) stall(stallMs);
                    return !isStopping() && sink.write(shared->data() + offset, length);
                }
            }
            return false;
        });
}

StandinServer::StandinServer(StandinOptions options) : impl_(std::make_unique<Impl>(options)) {
    impl_->goAway = [this](int ms) {
        const std::lock_guard lock(impl_->outageMutex);
        if (impl_->outage.joinable() || impl_->outageCancelled) return;
        // The listening socket closes now, before the connection at hand is reset, so that no
        // attempt after the reset finds the port open; httplib's stop() does not wait for the
        // serving threads (this is one of them), the serving loop's end is awaited below.
        impl_->http->stop();
        // The port is kept meanwhile by a socket bound to it that does not listen: connections
        // are refused, and no other server on the machine can take the port before it is back.
        const int held = HoldPort(impl_->port);
        impl_->outage = std::thread([this, ms, held] {
            const int port = impl_->port;
            if (impl_->thread.joinable()) impl_->thread.join();
            impl_->http.reset();
            std::unique_lock lock(impl_->outageMutex);
            const bool cancelled = impl_->outageEnds.wait_for(lock, std::chrono::milliseconds(ms),
                                                              [this] { return impl_->outageCancelled; });
            if (held >= 0) ::close(held);
            if (cancelled) return;
            listen(port);
        });
    };
}

StandinServer::~StandinServer() {
    stop();
}

int StandinServer::start(int port) {
    if (impl_->http) return -1;
    const int bound = listen(port);
    if (bound <= 0) return -1;
    {
        const std::lock_guard lock(impl_->outageMutex);
        impl_->outageCancelled = false;
    }
    impl_->port = bound;
    impl_->base = "http://127.0.0.1:" + std::to_string(bound);
    return bound;
}

int StandinServer::listen(int port) {
    {
        const std::lock_guard lock(impl_->stallMutex);
        impl_->stopping = false;
    }
    auto http = std::make_unique<httplib::Server>();
    http->set_keep_alive_max_count(1000);
    http->new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
    // Headers and body leave in two writes; without TCP_NODELAY the body waits for the peer's
    // delayed acknowledgement, some 40 ms per answer.
    http->set_tcp_nodelay(true);
    // httplib's default sets SO_REUSEPORT, which lets a second server bind a port that is in use
    // and take half its connections. SO_REUSEADDR alone still allows a quick restart on a port.
    socket_t listening = INVALID_SOCKET;
    http->set_socket_options([&listening](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listening = socket;
    });
    http->set_pre_routing_handler(
        [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
            impl->handle(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    int bound = -1;
    if (port == 0)
        bound = http->bind_to_any_port("127.0.0.1");
    else if (port > 0 && port <= 65535 && http->bind_to_port("127.0.0.1", port))
        bound = port;
    if (bound <= 0) return -1;
    // httplib listens with a backlog of 5: a client opening more connections at once than that
    // would see the rest wait a second for the retried handshake. Listening again widens it.
    if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);

    impl_->http = std::move(http);
    // The socket already listens, so connections made before the loop runs wait in its backlog.
    // Waiting for the loop to run makes a stop() right after start() reach it: httplib's stop
    // does nothing before the loop has begun.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    impl_->thread = std::thread([server = impl_->http.get(), finished] {
        server->listen_after_bind();
        *finished = true;
    });
    while (!impl_->http->is_running() && !*finished) std::this_thread::yield();
    if (*finished) {
        halt();
        return -1;
    }
    return bound;
}

void StandinServer::stop() {
    {
        // An outage going on ends here, its port left closed.
        std::unique_lock lock(impl_->outageMutex);
        impl_->outageCancelled = true;
        impl_->outageEnds.notify_all();
        std::thread outage = std::move(impl_->outage);
        lock.unlock();
        if (outage.joinable()) outage.join();
    }
    halt();
    impl_->port = -1;
    impl_->base.clear();
}

void StandinServer::halt() {
    if (!impl_->http) return;
    {
        // A stalled answer ends now, so that its serving thread can be joined.
        const std::lock_guard lock(impl_->stallMutex);
        impl_->stopping = true;
    }
    impl_->stallEnds.notify_all();
    impl_->http->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->http.reset();
}

int StandinServer::port() const {
    return impl_->port;
}

std::string StandinServer::baseAddress() const {
    return impl_->base;
}

long StandinServer::requestCount() const {
    return impl_->requests.load();
}

std::vector<std::string> StandinServer::requestTargets() const {
    const std::lock_guard lock(impl_->targetsMutex);
    return {impl_->targets.begin(), impl_->targets.end()};
}

}  // namespace brantolo::standin
