#include "service/http_session.h"

#include "service/http_transfer.h"

#include "service/body_charset.h"
#include "service/content_decoding.h"
#include "service/service_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

namespace brantolo::service {

namespace {

// libcurl's global state lives as long as the program; the first session sets it up.
struct CurlGlobal final {
    CurlGlobal() { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }
    ~CurlGlobal() {
        if (ok) curl_global_cleanup();
    }
    Q_DISABLE_COPY_MOVE(CurlGlobal)
    bool ok = false;
};

void ensureCurlGlobal() {
    static const CurlGlobal global;
    if (!global.ok) throw ServiceError("HTTP client could not be initialised");
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct ShareDeleter {
    void operator()(CURLSH* share) const { curl_share_cleanup(share); }
};

// The four request headers of every exchange, in the order the service expects them. The
// Accept-Encoding header is sent from this list alone: CURLOPT_ACCEPT_ENCODING stays unset, so
// libcurl neither adds a second one nor decodes the body itself (it would accept a truncated
// gzip stream as complete); ContentDecoding does that and tells a cut stream from a whole one.
constexpr std::array kRequestHeaders{
    "Content-Type: text/xml",
    "Content-Encoding: gzip",
    "Accept-Encoding: gzip, deflate",
    "User-Agent: Brantolo 0.40",
};
// An empty value takes a header out: libcurl's own "Accept: */*" is none of the four.
constexpr const char* kWithoutAccept = "Accept:";

// The query of a service URL holds the read-only password; a reason shown to anyone keeps to
// libcurl's fixed texts unless its detailed message is plainly free of any URL part.
std::string failureReason(CURLcode code, const char* detail, const QByteArray& url) {
    const QByteArrayView text(detail);
    const qsizetype query = url.indexOf('?');
    const bool safeDetail = !text.isEmpty() && !text.contains('?') && !text.contains("://") &&
                            (query < 0 || !text.contains(QByteArrayView(url).sliced(query + 1)));
    return safeDetail ? std::string(text.data(), std::size_t(text.size())) : curl_easy_strerror(code);
}

}  // namespace

FailureKind FailureKindOf(CURLcode code, long osErrno) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return FailureKind::Refused;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return FailureKind::NameLookup;
        case CURLE_OPERATION_TIMEDOUT:
            return FailureKind::TimedOut;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return FailureKind::Reset;
        // A handshake the peer broke off by a reset is a connection reset; any other handshake
        // failure (no common protocol, a refused certificate request) comes back the same way.
        case CURLE_SSL_CONNECT_ERROR:
            return osErrno == ECONNRESET ? FailureKind::Reset : FailureKind::Other;
        case CURLE_PARTIAL_FILE:
            return FailureKind::CutShort;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return FailureKind::Certificate;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_URL_MALFORMAT:
            return FailureKind::NotHttp;
        default:
            return FailureKind::Other;
    }
}

namespace {

bool startsWithHttpScheme(const QString& url) {
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

struct HttpSession::Share {
    // The mutexes outlive the share, whose cleanup may still call the lock functions.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
    std::unique_ptr<CURLSH, ShareDeleter> handle;
};

namespace {

// The transfers of every engine run on that engine's own thread, and a one-at-a-time request on
// the thread that sends it: the cookie store is locked for each use.
void lockShare(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<HttpSession::Share*>(user)->locks[std::size_t(data)].lock();
}
void unlockShare(CURL*, curl_lock_data data, void* user) {
    static_cast<HttpSession::Share*>(user)->locks[std::size_t(data)].unlock();
}

}  // namespace

HttpSession::HttpSession() : share_(std::make_unique<Share>()) {
    ensureCurlGlobal();
    share_->handle.reset(curl_share_init());
    if (!share_->handle) throw ServiceError("HTTP cookie store could not be created");
    CURLSH* share = share_->handle.get();
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lockShare);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlockShare);
    curl_share_setopt(share, CURLSHOPT_USERDATA, share_.get());
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

HttpSession::~HttpSession() = default;

struct HttpTransfer::State {
    // Declared before the easy handle, so that the handle goes first.
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<curl_slist, ListDeleter> ownHeaders;  // this exchange's, when it has any
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::array<char, CURL_ERROR_SIZE> error{};

    // Filled during one exchange.
    QByteArray address;
    QByteArray body;
    QByteArray contentType;
    QByteArray contentEncoding;
    HttpLimits limits;
    bool overLimit = false;
    std::chrono::steady_clock::time_point lastArrival;
    bool stalled = false;
    bool slow = false;
    // The pace check: bytes received in all, and when and at how many bytes the answer was last
    // on pace (at least limits.slowestRate bytes a second since the check point before).
    qint64 received = 0;
    std::chrono::steady_clock::time_point paceFrom;
    qint64 paceBytes = 0;
    bool isSigned = false;  // a redirect is never followed: the signature is for this address alone
    std::optional<std::chrono::seconds> retryAfter;
    long redirectsSent = -1;  // the redirect count of the last request that went out
    bool resendStopped = false;

    void arrived(size_t bytes = 0) {
        lastArrival = std::chrono::steady_clock::now();
        received += qint64(bytes);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        const size_t bytes = size * count;
        if (self->body.size() + qsizetype(bytes) > self->limits.bodyLimit) {
            self->overLimit = true;
            return 0;  // aborts the transfer with CURLE_WRITE_ERROR
        }
        self->body.append(data, qsizetype(bytes));
        self->arrived(bytes);
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        const size_t bytes = size * count;
        self->arrived(bytes);
        const QByteArrayView line(data, qsizetype(bytes));
        if (line.startsWith("HTTP/")) {
            // A new response (after a redirect or a 100 Continue): only the last one counts.
            self->contentType.clear();
            self->contentEncoding.clear();
            self->retryAfter.reset();
            return bytes;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return bytes;
        const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
        const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
        if (name == "content-type") {
            self->contentType = value;
        } else if (name == "content-encoding") {
            // Repeated fields form one list (RFC 9110, 5.3): every coding named must be undone.
            if (!self->contentEncoding.isEmpty()) self->contentEncoding += ", ";
            self->contentEncoding += value;
        } else if (name == "retry-after") {
            self->retryAfter = ParseRetryAfter(value, QDateTime::currentDateTimeUtc());
        }
        return bytes;
    }

    // Called before every request that goes out on a connection. A second call for the same
    // redirect count is libcurl sending the request again by itself, after a kept-alive
    // connection turned out closed: with the very same headers, so a signed request would reach
    // the service twice with one nonce. That resend is stopped here; the owner of the exchange
    // sends it again itself, signed anew.
    static int onPrerequest(void* user, char*, char*, int, int) {
        auto* self = static_cast<State*>(user);
        long redirects = 0;
        curl_easy_getinfo(self->easy.get(), CURLINFO_REDIRECT_COUNT, &redirects);
        if (redirects == self->redirectsSent) {
            self->resendStopped = true;
            return CURL_PREREQFUNC_ABORT;
        }
        self->redirectsSent = redirects;
        return CURL_PREREQFUNC_OK;
    }

    // libcurl's low-speed check averages over several seconds; this one ends the exchange once
    // no byte has come for the stall time, or the answer has come slower than the slowest rate
    // for the slow time (libcurl calls it at least once a second).
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<State*>(user);
        const auto now = std::chrono::steady_clock::now();
        if (now - self->lastArrival >= self->limits.stallTimeout) {
            self->stalled = true;
            return 1;
        }
        const double since = std::chrono::duration<double>(now - self->paceFrom).count();
        if (double(self->received - self->paceBytes) >= double(self->limits.slowestRate) * since) {
            self->paceFrom = now;
            self->paceBytes = self->received;
        } else if (now - self->paceFrom >= self->limits.slowTime) {
            self->slow = true;
            return 1;
        }
        return 0;
    }
};

HttpTransfer::HttpTransfer(HttpSession& session) : state_(std::make_unique<State>()) {
    curl_slist* list = nullptr;
    for (const char* header : kRequestHeaders) {
        curl_slist* grown = curl_slist_append(list, header);
        if (!grown) {
            curl_slist_free_all(list);
            throw ServiceError("HTTP request could not be created");
        }
        list = grown;
    }
    if (curl_slist* grown = curl_slist_append(list, kWithoutAccept)) {
        list = grown;
    } else {
        curl_slist_free_all(list);
        throw ServiceError("HTTP request could not be created");
    }
    state_->headers.reset(list);
    state_->easy.reset(curl_easy_init());
    if (!state_->easy) throw ServiceError("HTTP request could not be created");

    // Every option that stays the same for the handle's whole life is set here, once.
    CURL* easy = state_->easy.get();
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state_->error.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SHARE, session.share().handle.get());
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state_->headers.get());
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state_.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &State::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state_.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &State::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, state_.get());
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &State::onPrerequest);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, state_.get());
}

HttpTransfer::~HttpTransfer() = default;

CURL* HttpTransfer::easy() const {
    return state_->easy.get();
}

void HttpTransfer::prepare(const DataRequest& request, const HttpLimits& limits, bool fresh) {
    if (!startsWithHttpScheme(request.url))
        throw ServiceError("HTTP request failed: the address is not http or https", FailureKind::NotHttp);

    State& s = *state_;
    // A request with headers of its own sends a list of its own, for this exchange only.
    std::unique_ptr<curl_slist, ListDeleter> ownHeaders;
    if (!request.headers.isEmpty()) {
        const auto append = [&ownHeaders](const char* header) {
            curl_slist* grown = curl_slist_append(ownHeaders.get(), header);
            if (!grown) throw ServiceError("HTTP request could not be created");
            (void)ownHeaders.release();
            ownHeaders.reset(grown);
        };
        for (const char* header : kRequestHeaders) append(header);
        append(kWithoutAccept);
        for (const QByteArray& header : request.headers) append(header.constData());
    }

    s.ownHeaders = std::move(ownHeaders);
    s.body.clear();
    s.contentType.clear();
    s.contentEncoding.clear();
    s.limits = limits;
    s.overLimit = false;
    s.stalled = false;
    s.slow = false;
    s.received = 0;
    s.paceBytes = 0;
    s.isSigned = bool(request.signAgain);
    s.retryAfter.reset();
    s.redirectsSent = -1;
    s.resendStopped = false;
    s.arrived();
    s.paceFrom = s.lastArrival;
    s.error[0] = '\0';

    // The stall check counts whole seconds; anything shorter still gets one.
    const auto stallSeconds = std::max<long long>(1, (limits.stallTimeout.count() + 999) / 1000);
    s.address = request.url.toUtf8();
    CURL* easy = s.easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, s.address.constData());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(stallSeconds));
    if (s.ownHeaders) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s.ownHeaders.get());
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, s.isSigned ? 0L : 1L);
}

QString HttpTransfer::finish(CURLcode code, long& status) {
    State& s = *state_;
    status = 0;
    CURL* easy = s.easy.get();
    // Nothing of the URL or of the request's own headers stays in the handle between exchanges.
    curl_easy_setopt(easy, CURLOPT_URL, nullptr);
    if (s.ownHeaders) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s.headers.get());
        s.ownHeaders.reset();
    }
    const QByteArray address = std::exchange(s.address, QByteArray());
    const QByteArray received = std::exchange(s.body, QByteArray());
    if (s.overLimit)
        throw ServiceError("HTTP request failed: the answer is larger than " +
                               std::to_string(s.limits.bodyLimit / (1024 * 1024)) + " MiB",
                           FailureKind::TooLarge);
    if (s.stalled)
        throw ServiceError("HTTP request failed: the server stopped sending (no data for " +
                               std::to_string(s.limits.stallTimeout.count()) + " ms)",
                           FailureKind::Stalled);
    if (s.slow)
        throw ServiceError("HTTP request failed: the answer came too slowly (under " +
                               std::to_string(s.limits.slowestRate) + " bytes a second for " +
                               std::to_string(s.limits.slowTime.count()) + " ms)",
                           FailureKind::Stalled);
    if (s.resendStopped)
        throw ServiceError("HTTP request failed: the server closed the connection", FailureKind::Reset);
    if (code != CURLE_OK) {
        long osErrno = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
        throw ServiceError("HTTP request failed: " + failureReason(code, s.error.data(), address),
                           FailureKindOf(code, osErrno));
    }

    long answered = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &answered);
    // A signed request's signature covers its address: another address would need a new one, so
    // the redirect is told instead of followed.
    if (s.isSigned && answered >= 300 && answered < 400)
        throw ServiceError(
            "HTTP request failed: the service sent a signed request to another address (HTTP " +
                std::to_string(answered) + "); it was not followed",
            FailureKind::NotHttp);
    const QByteArray body = DecodeContent(received, s.contentEncoding, s.limits.bodyLimit);
    status = answered;
    return DecodeText(body, s.contentType);
}

void HttpTransfer::discountBusyTime(std::chrono::steady_clock::duration away) {
    state_->lastArrival += away;
    state_->paceFrom += away;
}

std::optional<std::chrono::seconds> HttpTransfer::retryAfter() const {
    return state_->retryAfter;
}

bool HttpTransfer::resendStopped() const {
    return state_->resendStopped;
}

}  // namespace brantolo::service
