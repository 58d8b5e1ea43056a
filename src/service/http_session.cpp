#include "service/http_session.h"

#include "service/content_decoding.h"
#include "service/service_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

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

bool startsWithHttpScheme(const QString& url) {
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The charset parameter of a Content-Type value, empty when it names none.
QByteArray charsetOf(QByteArrayView contentType) {
    const QByteArray lower = contentType.toByteArray().toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0) return {};
    QByteArray value = contentType.toByteArray().mid(at + 8);
    const qsizetype end = value.indexOf(';');
    if (end >= 0) value.truncate(end);
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
        value = value.sliced(1, value.size() - 2);
    return value.trimmed();
}

// The encoding named by an XML declaration at the very start of the body.
QByteArray declaredEncodingOf(const QByteArray& body) {
    if (!body.startsWith("<?xml")) return {};
    const qsizetype close = body.indexOf("?>");
    const QByteArray declaration = body.left(close < 0 ? qMin<qsizetype>(body.size(), 256) : close);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return {};
    qsizetype pos = declaration.indexOf('=', at);
    if (pos < 0) return {};
    ++pos;
    while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '\t')) ++pos;
    if (pos >= declaration.size()) return {};
    const char quote = declaration[pos];
    if (quote != '"' && quote != '\'') return {};
    const qsizetype end = declaration.indexOf(quote, pos + 1);
    return end < 0 ? QByteArray() : declaration.sliced(pos + 1, end - pos - 1);
}

// Body text by the charset of the Content-Type, else a byte-order mark, else the XML
// declaration, else UTF-8. A name the converter does not know falls through to the next source.
QString decodeText(const QByteArray& body, const QByteArray& contentType) {
    const auto decodeWith = [&body](const QByteArray& name) -> std::optional<QString> {
        if (name.isEmpty()) return std::nullopt;
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid()) return std::nullopt;
        return QString(decoder.decode(body));
    };
    if (auto text = decodeWith(charsetOf(contentType))) return *text;
    if (const auto bom = QStringConverter::encodingForData(body, u'<')) {
        QStringDecoder decoder(*bom);
        return decoder.decode(body);
    }
    if (auto text = decodeWith(declaredEncodingOf(body))) return *text;
    QStringDecoder utf8(QStringConverter::Utf8);
    return utf8.decode(body);
}

}  // namespace

struct HttpSession::Share {
    // The mutexes outlive the share, whose cleanup may still call the lock functions.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
    std::unique_ptr<CURLSH, ShareDeleter> handle;
};

namespace {

// Every request of this program runs on one thread, so the locks are never contended; they are
// set anyway so that the share stays correct if a request ever runs elsewhere.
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

struct HttpRequest::Handle {
    // Declared before the easy handle, so that the handle goes first.
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::array<char, CURL_ERROR_SIZE> error{};

    // Filled during one exchange.
    QByteArray body;
    QByteArray contentType;
    QByteArray contentEncoding;
    qsizetype bodyLimit = 0;
    bool overLimit = false;
    std::chrono::milliseconds stallTimeout{0};
    std::chrono::steady_clock::time_point lastArrival;
    bool stalled = false;

    void arrived() { lastArrival = std::chrono::steady_clock::now(); }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Handle*>(user);
        const size_t bytes = size * count;
        if (self->body.size() + qsizetype(bytes) > self->bodyLimit) {
            self->overLimit = true;
            return 0;  // aborts the transfer with CURLE_WRITE_ERROR
        }
        self->body.append(data, qsizetype(bytes));
        self->arrived();
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Handle*>(user);
        const size_t bytes = size * count;
        self->arrived();
        const QByteArrayView line(data, qsizetype(bytes));
        if (line.startsWith("HTTP/")) {
            // A new response (after a redirect or a 100 Continue): only the last one counts.
            self->contentType.clear();
            self->contentEncoding.clear();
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
        }
        return bytes;
    }

    // libcurl's low-speed check averages over several seconds; this one ends the exchange once
    // no byte has come for the stall time (libcurl calls it at least once a second).
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<Handle*>(user);
        if (std::chrono::steady_clock::now() - self->lastArrival < self->stallTimeout) return 0;
        self->stalled = true;
        return 1;
    }
};

HttpRequest::HttpRequest(HttpSession& session) : handle_(std::make_unique<Handle>()) {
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
    handle_->headers.reset(list);
    handle_->easy.reset(curl_easy_init());
    if (!handle_->easy) throw ServiceError("HTTP request could not be created");

    // Every option that stays the same for the handle's whole life is set here, once.
    CURL* easy = handle_->easy.get();
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handle_->error.data());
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
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, handle_->headers.get());
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Handle::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, handle_.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Handle::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, handle_.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Handle::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, handle_.get());
}

HttpRequest::~HttpRequest() = default;

QString HttpRequest::get(const QString& url) {
    return get(DataRequest{url, {}});
}

QString HttpRequest::get(const DataRequest& request) {
    const QString& url = request.url;
    lastStatus_ = 0;
    if (!startsWithHttpScheme(url))
        throw ServiceError("HTTP request failed: the address is not http or https");

    Handle& h = *handle_;
    h.body.clear();
    h.contentType.clear();
    h.contentEncoding.clear();
    h.bodyLimit = bodyLimit_;
    h.overLimit = false;
    h.stallTimeout = stallTimeout_;
    h.stalled = false;
    h.arrived();
    h.error[0] = '\0';

    // The stall check counts whole seconds; anything shorter still gets one.
    const auto stallSeconds = std::max<long long>(1, (stallTimeout_.count() + 999) / 1000);
    const QByteArray address = url.toUtf8();
    CURL* easy = h.easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout_.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(stallSeconds));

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
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, ownHeaders.get());
    }

    const CURLcode code = curl_easy_perform(easy);
    // Nothing of the URL or of the request's own headers stays in the handle between exchanges.
    curl_easy_setopt(easy, CURLOPT_URL, nullptr);
    if (ownHeaders) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, h.headers.get());
    if (h.overLimit) {
        h.body.clear();
        throw ServiceError("HTTP request failed: the answer is larger than " +
                           std::to_string(bodyLimit_ / (1024 * 1024)) + " MiB");
    }
    if (h.stalled) {
        h.body.clear();
        throw ServiceError("HTTP request failed: the server stopped sending (no data for " +
                           std::to_string(stallTimeout_.count()) + " ms)");
    }
    if (code != CURLE_OK) {
        h.body.clear();
        throw ServiceError("HTTP request failed: " + failureReason(code, h.error.data(), address));
    }

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const QByteArray body = DecodeContent(h.body, h.contentEncoding, bodyLimit_);
    h.body.clear();
    lastStatus_ = status;
    return decodeText(body, h.contentType);
}

}  // namespace brantolo::service
