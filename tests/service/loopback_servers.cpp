#include "loopback_servers.h"

#include "common/test_support.h"

#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace brantolo::test {

LoopbackServer::LoopbackServer() {
    // One request per connection: a connection the client keeps for reuse would hold up stop().
    server_.set_keep_alive_max_count(1);
    // Recorded before the route runs, so a target is known by the time its answer arrives. The
    // raw target (path and query as sent) is what the tests compare.
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(mutex_);
        targets_.push_back(request.target);
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

LoopbackServer::~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::start() {
    // The port is bound before the thread starts, so port_ is final by the time url() can be
    // called from the test.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Returning only once the server is running lets a test send its first request straight after
    // start().
    if (!waitFor([this] { return server_.is_running(); })) throw std::runtime_error("server did not start");
}

std::vector<std::string> LoopbackServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void LoopbackServer::clearTargets() {
    std::lock_guard lock(mutex_);
    targets_.clear();
}

RawServer::RawServer(Responder responder) : responder_(std::move(responder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0)
        throw std::runtime_error("cannot listen on loopback");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when port_ is known and all the members that serve() touches have been built.
    thread_ = std::thread([this] { serve(); });
}

RawServer::~RawServer() {
    {
        // The flag changes under the mutex so that waitUntilStopped() cannot check it, find it
        // false and then miss the notification before it sleeps.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // The join comes before the listener is closed, since serve() may still be using that
    // descriptor in accept().
    thread_.join();
    ::close(listener_);
}

void RawServer::serve() {
    while (!stopping_) {
        const int socket = ::accept(listener_, nullptr, nullptr);
        // The shutdown in the destructor makes accept() fail, which ends the thread.
        if (socket < 0) return;
        std::string request;
        char buffer[4096];
        // A head may arrive in several pieces, so reading goes on to the blank line. If the client
        // closes first, what came so far is still recorded and answered.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, std::size_t(got));
        }
        {
            // Stored before the responder runs, so a responder that calls requests() finds the
            // current request already counted.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        responder_(socket, request, *this);
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }
}

std::vector<std::string> RawServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void RawServer::waitUntilStopped() {
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_.load(); });
}

void RawServer::writeAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += std::size_t(n);
    }
}

namespace {

std::string compressed(const std::string& data, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case from deflateBound(), a single deflate() call with Z_FINISH can
    // write the whole stream; the string is then cut to total_out.
    std::string out(deflateBound(&stream, uLong(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string gzipped(const std::string& data) {
    // zlib chooses the wrapper by the window bits: 15 + 16 = 31 writes a gzip header and trailer,
    // 15 a zlib one, and -15 the bare deflate data.
    return compressed(data, MAX_WBITS + 16);
}
std::string zlibDeflated(const std::string& data) {
    return compressed(data, MAX_WBITS);
}
std::string rawDeflated(const std::string& data) {
    return compressed(data, -MAX_WBITS);
}

}  // namespace brantolo::test
