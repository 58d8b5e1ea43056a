// The HTTP transport against loopback peers: the four headers, decoding, charsets, cookies,
// redirects, and every way an exchange can fail without passing for a success.
#include "common/test_support.h"
#include "loopback_servers.h"

#include "common/blocking_request.h"
#include "service/http_session.h"
#include "service/service_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRegularExpression>

namespace brantolo {
namespace {

using test::LoopbackServer;
using test::RawServer;
using ::testing::HasSubstr;
using ::testing::Not;

// The message of the ServiceError that get() throws; fails the test when it returns instead.
std::string failureOf(service::HttpRequest& request, const QString& url) {
    try {
        const QString body = request.get(url);
        // ADD_FAILURE records the failure but does not leave the function, and the body is cut to
        // 80 characters to keep the report short. The record matters to callers that only check
        // what a message does not contain, because the empty string returned below would satisfy
        // them.
        ADD_FAILURE() << "get(" << url.toStdString() << ") returned " << body.left(80).toStdString();
    } catch (const service::ServiceError& error) {
        // Only ServiceError is caught. An exception of another type leaves the helper and fails
        // the test, so every caller also checks the type.
        return error.what();
    }
    return {};
}

// Gives the header lines of a raw request in the order sent, repeats included, without the request
// line. start always points at the line break before the next header, so the search begins at the
// end of the request line.
std::vector<std::string> headerLines(const std::string& request) {
    std::vector<std::string> lines;
    std::size_t start = request.find("\r\n");
    while (start != std::string::npos) {
        const std::size_t end = request.find("\r\n", start + 2);
        // Two breaks in a row mark the end of the headers; a request that stops in mid-line ends
        // the loop as well, without its unfinished line.
        if (end == std::string::npos || end == start + 2) break;
        lines.push_back(request.substr(start + 2, end - start - 2));
        start = end;
    }
    return lines;
}

// Content-Length counts bytes, which is what std::string::size() gives, also for text that is not
// ASCII.
std::string okAnswer(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Exact bytes on the wire: httplib would compress a text answer once more on its own.
std::string codedAnswer(const std::string& coding, const std::string& body) {
    // The body has to be encoded already, and the length is that of the encoded bytes. coding is
    // put into the header as it stands, so a case can add a second Content-Encoding field by
    // including a line break.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Encoding: " + coding +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class HttpRequests : public ::testing::Test {
protected:
    // Declared ahead of request, which is built on it: members are constructed in this order and
    // destroyed in reverse. GoogleTest makes a new fixture for each test, so cookies and limits do
    // not carry over from one test to the next.
    service::HttpSession session;
    service::HttpRequest request{session};
};

TEST_F(HttpRequests, SendsTheFourHeadersInOrderEachExactlyOnce) {
    // A raw server is used because the test needs the request's exact bytes, with the order and
    // spelling of its lines.
    RawServer server(
        [](int socket, const std::string&, RawServer&) { RawServer::writeAll(socket, okAnswer("ok")); });
    EXPECT_EQ(request.get(server.url("/Common/x.axd?file=servers")), "ok");
    EXPECT_EQ(request.lastStatus(), 200);

    // An assertion, because front() on an empty list would be undefined.
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string raw = server.requests().front();
    EXPECT_TRUE(raw.starts_with("GET /Common/x.axd?file=servers HTTP/1.1\r\n")) << raw;
    const std::vector<std::string> expected{"Content-Type: text/xml", "Content-Encoding: gzip",
                                            "Accept-Encoding: gzip, deflate", "User-Agent: Brantolo 0.40"};
    // Takes only lines that equal an expected one to the letter. The counters below ignore letter
    // case, so a second header with another value or spelling is found even though it never gets
    // into this list.
    std::vector<std::string> ours;
    int acceptEncoding = 0, userAgent = 0, contentType = 0, contentEncoding = 0;
    for (const std::string& line : headerLines(raw)) {
        const QString lower = QString::fromStdString(line).toLower();
        // startsWith() gives a bool, which adds 0 or 1.
        acceptEncoding += lower.startsWith(QLatin1String("accept-encoding:"));
        userAgent += lower.startsWith(QLatin1String("user-agent:"));
        contentType += lower.startsWith(QLatin1String("content-type:"));
        contentEncoding += lower.startsWith(QLatin1String("content-encoding:"));
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) ours.push_back(line);
    }
    EXPECT_EQ(ours, expected) << raw;
    // Nothing else beside the Host line that HTTP/1.1 needs: no "Accept: */*" of libcurl's own.
    std::vector<std::string> sent;
    for (const std::string& line : headerLines(raw)) {
        // Host may stand anywhere among the headers. Once it is taken out, the rest must be
        // exactly the four lines, so an additional header of any name fails the test.
        if (!line.starts_with("Host: ")) sent.push_back(line);
    }
    EXPECT_EQ(sent, expected) << raw;
    EXPECT_EQ(acceptEncoding, 1) << raw;
    EXPECT_EQ(userAgent, 1) << raw;
    EXPECT_EQ(contentType, 1) << raw;
    EXPECT_EQ(contentEncoding, 1) << raw;
}

TEST_F(HttpRequests, ARequestsOwnHeadersFollowTheFourAndLeaveTheNextExchangeAlone) {
    RawServer server(
        [](int socket, const std::string&, RawServer&) { RawServer::writeAll(socket, okAnswer("ok")); });
    // The overload taking a DataRequest carries headers for this one exchange; the plain get()
    // after it, on the same object, shows that they were not kept.
    EXPECT_EQ(
        request.get(service::DataRequest{server.url("/a"), {"Authorization: OAuth x=\"1\"", "X-Two: 2"}}),
        "ok");
    EXPECT_EQ(request.get(server.url("/b")), "ok");

    // Both requests are read by index below, so the test must stop here if one did not arrive.
    ASSERT_EQ(server.requests().size(), 2u);
    const std::vector<std::string> first = headerLines(server.requests()[0]);
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.starts_with("Accept:"); }),
              0)
        << server.requests()[0];
    const auto userAgent = std::find(first.begin(), first.end(), "User-Agent: Brantolo 0.40");
    ASSERT_NE(userAgent, first.end()) << server.requests()[0];
    const auto authorization = std::find(first.begin(), first.end(), "Authorization: OAuth x=\"1\"");
    ASSERT_NE(authorization, first.end()) << server.requests()[0];
    EXPECT_LT(userAgent, authorization);
    // The conditional keeps the end iterator from being dereferenced when Authorization is the
    // last line; the comparison then fails with an empty string. Passing means that X-Two follows
    // directly, in the order given.
    EXPECT_EQ(std::next(authorization) == first.end() ? std::string() : *std::next(authorization),
              "X-Two: 2");
    for (const std::string& line : headerLines(server.requests()[1]))
        EXPECT_FALSE(line.starts_with("Authorization") || line.starts_with("X-Two")) << line;
}

TEST_F(HttpRequests, DecodesEveryContentCodingItAdvertises) {
    // The names contain letters of two bytes in UTF-8, so the test covers the decoding of the text
    // after the content coding is undone. The long run of spaces gives the compressors something
    // to shrink.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><PlayerName>J\xc3\xbcrgen "
        "M\xc3\xbcller</PlayerName>" +
        std::string(5000, ' ') + "</HattrickData>";
    // The label "deflate" has to work for both the zlib form and the raw form. Several codings are
    // listed in the order applied and must be undone from the last to the first: for "deflate,
    // gzip" the gzip layer comes off first. The two-field case says the same in separate headers.
    // With two gzip members the output of both must be joined, not just the first returned.
    struct Case {
        const char* name;
        const char* coding;
        std::string body;
    } cases[] = {
        {"gzip", "gzip", test::gzipped(xml)},
        {"x-gzip", "x-gzip", test::gzipped(xml)},
        {"deflate in zlib form", "deflate", test::zlibDeflated(xml)},
        {"deflate sent raw", "deflate", test::rawDeflated(xml)},
        {"two gzip members", "gzip", test::gzipped(xml.substr(0, 100)) + test::gzipped(xml.substr(100))},
        {"identity", "identity", xml},
        {"gzip twice, named in one field", "gzip, gzip", test::gzipped(test::gzipped(xml))},
        {"deflate then gzip", "deflate, gzip", test::gzipped(test::zlibDeflated(xml))},
        {"two Content-Encoding fields", "deflate\r\nContent-Encoding: gzip",
         test::gzipped(test::zlibDeflated(xml))},
    };
    // The handler captures next and cases by reference, so both are declared before the server and
    // outlive it. The loop below counts with this same variable, which is how the server knows the
    // case being fetched.
    int next = 0;
    RawServer server([&](int socket, const std::string&, RawServer&) {
        RawServer::writeAll(socket, codedAnswer(cases[next].coding, cases[next].body));
    });
    for (next = 0; next < int(std::size(cases)); ++next) {
        SCOPED_TRACE(cases[next].name);
        EXPECT_EQ(request.get(server.url("/coded")), QString::fromUtf8(xml));
    }
}

TEST_F(HttpRequests, DamagedCompressedAnswersFail) {
    const std::string xml = "<HattrickData>" + std::string(20000, 'x') + "</HattrickData>";
    std::string gz = test::gzipped(xml);
    std::string flipped = gz;
    // XOR with a value other than zero always changes the byte, so the damage is certain whatever
    // the compressor wrote there.
    flipped[flipped.size() / 2] ^= 0x5a;
    std::string badChecksum = gz;
    // A gzip trailer is 4 bytes of checksum followed by 4 bytes of length, so the checksum lies
    // from size - 8 to size - 5.
    badChecksum[badChecksum.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
    // Without its trailer the gzip body still holds all the compressed data, yet it must fail,
    // since nothing then proves it whole. The same goes for good data followed by rubbish. Plain
    // text under a gzip label must not be passed through as it is, nor a body in a coding that the
    // request did not offer.
    struct Case {
        const char* name;
        const char* coding;
        std::string body;
    } cases[] = {
        {"gzip cut in half", "gzip", gz.substr(0, gz.size() / 2)},
        {"gzip without its trailer", "gzip", gz.substr(0, gz.size() - 8)},
        {"gzip with flipped bytes", "gzip", flipped},
        {"gzip with a wrong checksum", "gzip", badChecksum},
        {"gzip followed by rubbish", "gzip", gz + "rubbish"},
        {"plain text claimed as gzip", "gzip", xml},
        {"deflate cut short", "deflate", test::zlibDeflated(xml).substr(0, 40)},
        {"an encoding never asked for", "br", xml},
    };
    int next = 0;
    RawServer server([&](int socket, const std::string&, RawServer&) {
        RawServer::writeAll(socket, codedAnswer(cases[next].coding, cases[next].body));
    });
    for (next = 0; next < int(std::size(cases)); ++next) {
        SCOPED_TRACE(cases[next].name);
        // The wording is left open here; failureOf() already makes sure that nothing was returned.
        EXPECT_THAT(failureOf(request, server.url("/coded")), Not(::testing::IsEmpty()));
    }
}

TEST_F(HttpRequests, BodyTextFollowsCharsetThenDeclarationThenUtf8) {
    // The euro sign tells the charsets apart: byte 0x80 is the euro sign in windows-1252 but a
    // control character in ISO-8859-1.
    const QString muller = QStringLiteral("M\u00fcller \u20ac");
    // In "content type before declaration" the body is really UTF-8 although its declaration names
    // ISO-8859-1; if the declaration won, the two bytes of the umlaut would become two letters.
    // The declaration itself stays in the text unchanged, whereas a byte-order mark is dropped. A
    // charset nobody knows is no failure: the next source is tried, here UTF-8.
    struct Case {
        const char* name;
        const char* contentType;
        std::string body;
        QString expected;
    } cases[] = {
        {"charset in the content type", "text/xml; charset=ISO-8859-1", "<a>M\xfcller</a>",
         "<a>M\u00fcller</a>"},
        {"quoted charset", "text/xml; charset=\"windows-1252\"", "<a>M\xfcller \x80</a>",
         "<a>" + muller + "</a>"},
        {"declaration alone", "text/xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>M\xfcller</a>",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>M\u00fcller</a>"},
        {"content type before declaration", "text/xml; charset=utf-8",
         "<?xml version='1.0' encoding='ISO-8859-1'?><a>M\xc3\xbcller</a>",
         "<?xml version='1.0' encoding='ISO-8859-1'?><a>M\u00fcller</a>"},
        {"neither: UTF-8", "text/xml", "<a>M\xc3\xbcller \xe2\x82\xac</a>", "<a>" + muller + "</a>"},
        {"unknown charset falls through", "text/xml; charset=no-such-set", "<a>M\xc3\xbcller</a>",
         "<a>M\u00fcller</a>"},
        {"byte-order mark", "text/xml", "\xef\xbb\xbf<a>M\xc3\xbcller</a>", "<a>M\u00fcller</a>"},
    };
    LoopbackServer server;
    int next = 0;
    // set_content() sends the bytes as given under the stated type, so a case controls both the
    // label and the real encoding.
    server.http().Get("/text", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(cases[next].body, cases[next].contentType);
    });
    server.start();
    for (next = 0; next < int(std::size(cases)); ++next) {
        SCOPED_TRACE(cases[next].name);
        EXPECT_EQ(request.get(server.url("/text")), cases[next].expected);
    }
}

TEST_F(HttpRequests, AnErrorStatusStillGivesItsBody) {
    LoopbackServer server;
    server.http().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("<html><body>Server Error</body></html>", "text/html");
    });
    server.start();
    // The status does not decide between success and failure: get() returns the body and the
    // caller has to look at lastStatus().
    EXPECT_EQ(request.get(server.url("/broken")), "<html><body>Server Error</body></html>");
    EXPECT_EQ(request.lastStatus(), 500);
    // No handler exists for this path, so the server answers 404. The body may be empty but must
    // not be null.
    EXPECT_EQ(request.get(server.url("/nothing-here")).isNull(), false);
    EXPECT_EQ(request.lastStatus(), 404);
}

TEST_F(HttpRequests, CookiesOfOneRequestTravelWithEveryRequestOfTheSession) {
    LoopbackServer server;
    server.http().Get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "session=abc123; Path=/");
        response.set_content("in", "text/plain");
    });
    server.http().Get("/echo", [](const httplib::Request& req, httplib::Response& response) {
        response.set_content(req.get_header_value("Cookie"), "text/plain");
    });
    server.start();

    // A second request object on the same session: the cookie is received through one and must be
    // sent by both.
    service::HttpRequest other(session);
    // The body does not matter here; the call is made for the cookie it leaves in the session.
    request.get(server.url("/login"));
    EXPECT_EQ(other.get(server.url("/echo")), "session=abc123");
    EXPECT_EQ(request.get(server.url("/echo")), "session=abc123");

    service::HttpSession elsewhere;
    service::HttpRequest stranger(elsewhere);
    // Cookies belong to the session, so one made separately sends none, and the echo of a missing
    // header is an empty body.
    EXPECT_EQ(stranger.get(server.url("/echo")), "");
}

TEST_F(HttpRequests, RedirectsStayOnHttp) {
    LoopbackServer server;
    // The target is a function so that it is worked out when the request arrives. "/hop" needs
    // this: it asks the server for its address, and the server is started only after the handlers
    // are registered.
    const auto redirectTo = [&server](const std::string& path, std::function<std::string()> target) {
        // target is captured by value because the handler outlives this call and its parameter.
        server.http().Get(path, [target](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(target());
        });
    };
    redirectTo("/hop", [&] { return server.url("/landing").toStdString(); });
    redirectTo("/to-file", [] { return std::string("file:///etc/passwd"); });
    redirectTo("/to-ftp", [] { return std::string("ftp://127.0.0.1/x"); });
    redirectTo("/loop", [] { return std::string("/loop"); });
    server.http().Get("/landing", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("landed", "text/plain");
    });
    server.start();

    EXPECT_EQ(request.get(server.url("/hop")), "landed");
    EXPECT_EQ(request.lastStatus(), 200);
    // failureOf() demands the refusal itself; the matcher adds that the message quotes nothing
    // from the file.
    EXPECT_THAT(failureOf(request, server.url("/to-file")), Not(HasSubstr("root:")));
    EXPECT_THAT(failureOf(request, server.url("/to-ftp")), Not(::testing::IsEmpty()));
    // This address redirects to itself without end, so the exchange ends only if the client limits
    // the number of hops.
    EXPECT_THAT(failureOf(request, server.url("/loop")), HasSubstr("redirect"));
    // A failed exchange resets the status to 0. Neither the 200 of the earlier success nor the
    // status of a redirect on the way may remain.
    EXPECT_EQ(request.lastStatus(), 0);
}

TEST_F(HttpRequests, OnlyHttpAddressesAreFetched) {
    LoopbackServer server;
    server.start();
    // The port is that of the running server, so an address without a scheme would reach it if the
    // client silently put http in front.
    const QString hostAndPort = QStringLiteral("127.0.0.1:%1").arg(server.port());
    for (const QString& url :
         {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x"),
          hostAndPort + QStringLiteral("/Common/x"), QStringLiteral("localhost:%1/x").arg(server.port()),
          QStringLiteral("/Common/chpp/Team/chppxml.axd?file=team"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_THAT(failureOf(request, url), Not(::testing::IsEmpty()));
    }
    // Proves that the addresses were refused before anything was sent to the server, not after a
    // failed attempt.
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(HttpRequests, ARefusedConnectionFails) {
    const test::RefusingPort refusing;
    EXPECT_THAT(failureOf(request, refusing.address() + QStringLiteral("/x")), Not(::testing::IsEmpty()));
    // No answer came, so there is no status to report and 0 stands for that.
    EXPECT_EQ(request.lastStatus(), 0);
}

TEST_F(HttpRequests, ASilentServerEndsByTheStallTimeout) {
    RawServer server([](int socket, const std::string&, RawServer& self) {
        // Promises 100 bytes and sends 14, so the client has a good status and a started body and
        // must still treat the exchange as failed.
        RawServer::writeAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n<HattrickData>");
        self.waitUntilStopped();  // holds the connection open until the test is over
    });
    // Keeps the test short; the limit is on silence from the peer, and the message checked below
    // is the one for that case.
    request.setStallTimeout(std::chrono::milliseconds(300));
    // The server never closes while the request runs, so only the client's stall check can end it.
    EXPECT_THAT(failureOf(request, server.url("/silent")), HasSubstr("stopped sending"));
}

TEST_F(HttpRequests, AConnectionCutMidAnswerFails) {
    // The first two entries break off in the body: 100 of 1000 bytes, and 30 bytes of a chunk
    // announced as hexadecimal 64, which is 100. The last two never complete a status line. None
    // of them may come back as a short but successful answer.
    struct Case {
        const char* name;
        std::string answer;
    } cases[] = {
        {"short of its length", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(100, 'x')},
        {"inside a chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n64\r\n" + std::string(30, 'x')},
        {"before the status line ends", "HTTP/1.1 2"},
        {"no answer at all", ""},
    };
    int next = 0;
    RawServer server(
        [&](int socket, const std::string&, RawServer&) { RawServer::writeAll(socket, cases[next].answer); });
    for (; next < int(std::size(cases)); ++next) {
        SCOPED_TRACE(cases[next].name);
        EXPECT_THAT(failureOf(request, server.url("/cut")), Not(::testing::IsEmpty()));
    }
}

TEST_F(HttpRequests, LargeAnswersUpToTheLimitArriveWholeAndLargerOnesFail) {
    const std::string big(50 * 1000 * 1000, 'a');
    // 8 MiB of one repeated character shrinks to a small fraction when compressed, which the limit
    // check on decoded bytes relies on.
    const std::string zeros(8 * 1024 * 1024, '0');
    const std::string bomb = test::gzipped(zeros);
    LoopbackServer server;
    server.http().Get("/big", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(big, "text/plain");
    });
    server.start();
    RawServer bombServer([&](int socket, const std::string&, RawServer&) {
        RawServer::writeAll(socket, codedAnswer("gzip", bomb));
    });

    // 50 MB lies below the default limit of 64 MiB.
    EXPECT_EQ(request.get(server.url("/big")).size(), qsizetype(big.size()));

    // Applies to this request object from here on, so the fetch with the default limit has to come
    // first.
    request.setBodyLimit(1024 * 1024);
    EXPECT_THAT(failureOf(request, server.url("/big")), HasSubstr("larger than 1 MiB"));
    // Makes sure that the compressed body alone stays below the limit. The failure after it can
    // then come only from counting the decoded bytes, 8 MiB against 1 MiB.
    ASSERT_LT(bomb.size(), 1024u * 1024u);
    EXPECT_THAT(failureOf(request, bombServer.url("/bomb")), HasSubstr("larger than 1 MiB"));
}

TEST_F(HttpRequests, FailuresNeverTellTheQuery) {
    // Carries a login in the form the service takes it, so a message that quoted the address would
    // give the login away.
    const QString query = QStringLiteral("?file=login&loginname=Hans&readonlypassword=S3cr3tPw%26x");
    LoopbackServer server;
    // Hands the query on to each next hop, so it is also part of the address at which the client
    // finally gives up.
    server.http().Get("/loop", [](const httplib::Request& req, httplib::Response& response) {
        response.set_redirect("/loop?" + req.target.substr(req.target.find('?') + 1));
    });
    server.http().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd?readonlypassword=S3cr3tPw");
    });
    server.http().Get("/long", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("longer than four", "text/plain");
    });
    server.start();
    // The answer of "/long" has 16 characters, so it breaks this limit and fails like the other
    // addresses.
    request.setBodyLimit(4);
    const test::RefusingPort refusing;
    // Each address fails at a different stage: connecting, too many redirects, a redirect to a
    // forbidden scheme, a body over the limit, a scheme refused at the start, and a host whose
    // bracket is never closed. A new kind of failure whose message mentions the address belongs in
    // this list.
    const QString urls[] = {
        refusing.address() + QStringLiteral("/x") + query,
        server.url("/loop") + query,
        server.url("/to-file") + query,
        server.url("/long") + query,
        QStringLiteral("ftp://127.0.0.1/x") + query,
        QStringLiteral("http://[::1/x") + query,
    };
    for (const QString& url : urls) {
        // The trace is cut at the question mark, so the test's own label leaves out the query too.
        SCOPED_TRACE(url.left(url.indexOf(u'?')).toStdString());
        const std::string message = failureOf(request, url);
        // The value, the parameter's name and the login name are checked one by one, because a
        // message that hid only the password would still tell part of the query.
        EXPECT_THAT(message, Not(HasSubstr("S3cr3tPw")));
        EXPECT_THAT(message, Not(HasSubstr("readonlypassword")));
        EXPECT_THAT(message, Not(HasSubstr("Hans")));
    }
}

}  // namespace
}  // namespace brantolo
