// OAuth 1.0a signatures against the published RFC 5849 examples, and the Authorization header
// and nonces of the requests this program sends.
#include "service/oauth_signing.h"

#include "common/test_support.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace brantolo::service {
namespace {

// The expected signatures below hold for this key and secret only; changing a character of either
// changes them all.
const OAuthConsumer kPrinter{QStringLiteral("dpf43f3p2l4k3l03"), QStringLiteral("kd94hf93k423kf44")};

TEST(OAuthSignature, MatchesTheRfcExamples) {
    using Method = OAuthSigning::Method;
    // Time and nonce are given in each row instead of being drawn, which makes the signature
    // repeatable and lets it be compared with a fixed text.
    struct Case {
        const char* name;
        OAuthSigning signing;
        // The HMAC-SHA1 digest in Base64: 20 bytes become 28 characters, the last one a padding
        // sign.
        const char* expected;
    } cases[] = {
        {"temporary credentials (1.2)",
         {QUrl(QStringLiteral("https://photos.example.net/initiate")),
          kPrinter,
          {},
          {{QStringLiteral("oauth_callback"), QStringLiteral("http://printer.example.com/ready")}},
          137131200,
          QStringLiteral("wIjqoS"),
          Method::Post,
          false},
         "74KNZJeDHnMBp0EMJ9ZHt/XKycU="},
        {"token credentials (1.2)",
         {QUrl(QStringLiteral("https://photos.example.net/token")),
          kPrinter,
          {QStringLiteral("hh5s93j4hdidpola"), QStringLiteral("hdhd0244k9j7ao03")},
          {{QStringLiteral("oauth_verifier"), QStringLiteral("hfdp7dh39dks9884")}},
          137131201,
          QStringLiteral("walatlh"),
          Method::Post,
          false},
         "gKgrFCywp7rO0OXSjdot/IHF7IU="},
        {"protected resource with a query (1.2)",
         {QUrl(QStringLiteral("http://photos.example.net/photos?file=vacation.jpg&size=original")),
          kPrinter,
          {QStringLiteral("nnch734d00sl2jdk"), QStringLiteral("pfkkdhi9sl3r4s00")},
          {},
          137131202,
          QStringLiteral("chapoH"),
          Method::Get,
          false},
         "MdpQcU8iPSUjWoN/UDMsK2sui9I="},
        // The base string's address has no default port (3.4.1.2), however the address was written.
        {"https with its default port",
         {QUrl(QStringLiteral("https://photos.example.net:443/initiate")),
          kPrinter,
          {},
          {{QStringLiteral("oauth_callback"), QStringLiteral("http://printer.example.com/ready")}},
          137131200,
          QStringLiteral("wIjqoS"),
          Method::Post,
          false},
         "74KNZJeDHnMBp0EMJ9ZHt/XKycU="},
        {"http with its default port, in capitals",
         {QUrl(QStringLiteral("HTTP://Photos.Example.NET:80/photos?file=vacation.jpg&size=original")),
          kPrinter,
          {QStringLiteral("nnch734d00sl2jdk"), QStringLiteral("pfkkdhi9sl3r4s00")},
          {},
          137131202,
          QStringLiteral("chapoH"),
          Method::Get,
          false},
         "MdpQcU8iPSUjWoN/UDMsK2sui9I="},
    };
    // The two rows with a default port expect the same signatures as the first and third rows, so
    // :443, :80 and the capitals in scheme and host must vanish before signing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OAuthSignature(c.signing), QByteArray(c.expected));
    }
    // Any other port is part of the address that is signed.
    OAuthSigning other = cases[2].signing;
    // Only the port differs from the third row, so an equal signature would mean the port had been
    // dropped from the signed address.
    other.url = QUrl(QStringLiteral("http://photos.example.net:8080/photos?file=vacation.jpg&size=original"));
    EXPECT_NE(OAuthSignature(other), QByteArray(cases[2].expected));
    // Port 80 is the default of http, not of https, so this address must not be reduced to the one
    // in the third row.
    other.url = QUrl(QStringLiteral("https://photos.example.net:80/photos?file=vacation.jpg&size=original"));
    EXPECT_NE(OAuthSignature(other), OAuthSignature(cases[2].signing));
}

// The header's parameters, decoded.
QMap<QString, QString> headerParameters(const QByteArray& header) {
    QMap<QString, QString> parameters;
    static const QRegularExpression pair(QStringLiteral("([a-z_]+)=\"([^\"]*)\""));
    auto it = pair.globalMatch(QString::fromLatin1(header));
    while (it.hasNext()) {
        const auto m = it.next();
        // fromPercentEncoding() leaves a plus sign as it is, so a space wrongly sent as "+" would
        // not come back as a space and the comparison would fail.
        parameters.insert(m.captured(1), QUrl::fromPercentEncoding(m.captured(2).toLatin1()));
    }
    return parameters;
}

TEST(OAuthSignature, TheHeaderCarriesEveryParameterEncoded) {
    // The values are chosen to need encoding: an ampersand in the consumer secret, which is also
    // the sign that joins the two secrets in the HMAC key, a slash in the token, and a space and a
    // plus in the verifier.
    const OAuthSigning signing{
        QUrl(QStringLiteral("http://127.0.0.1:1/chppxml.ashx?file=players&version=2.7")),
        {QStringLiteral("key"), QStringLiteral("s&cret")},
        {QStringLiteral("tok/en"), QStringLiteral("t-secret")},
        {{QStringLiteral("oauth_verifier"), QStringLiteral("a b+c")}},
        1700000000,
        QStringLiteral("n0nce")};
    const QByteArray header = OAuthAuthorizationHeader(signing);
    ASSERT_TRUE(header.startsWith("Authorization: OAuth ")) << header.constData();
    EXPECT_TRUE(header.contains("oauth_token=\"tok%2Fen\"")) << header.constData();
    // OAuth wants percent encoding and not form encoding: the space becomes %20 and the plus %2B,
    // so "a b+c" travels as a%20b%2Bc.
    EXPECT_TRUE(header.contains("oauth_verifier=\"a%20b%2Bc\"")) << header.constData();
    const auto parameters = headerParameters(header);
    EXPECT_EQ(parameters.value("oauth_consumer_key"), "key");
    EXPECT_EQ(parameters.value("oauth_token"), "tok/en");
    EXPECT_EQ(parameters.value("oauth_signature_method"), "HMAC-SHA1");
    EXPECT_EQ(parameters.value("oauth_timestamp"), "1700000000");
    EXPECT_EQ(parameters.value("oauth_nonce"), "n0nce");
    EXPECT_EQ(parameters.value("oauth_version"), "1.0");
    EXPECT_EQ(parameters.value("oauth_verifier"), "a b+c");
    // Base64 may hold "+", "/" and "=", which are encoded in the header; the comparison is
    // therefore made with the decoded value.
    EXPECT_EQ(parameters.value("oauth_signature"), QString::fromLatin1(OAuthSignature(signing)));
    // The consumer secret is looked for both as written and encoded, since either form would give
    // it away.
    EXPECT_FALSE(header.contains("s&cret") || header.contains("s%26cret") || header.contains("t-secret"))
        << "no secret travels";
    // Without a token (the request token step) there is no oauth_token at all.
    OAuthSigning consumerOnly = signing;
    consumerOnly.token = {};
    // The search is for the bare name, so a parameter left in place with an empty value would fail
    // it too.
    EXPECT_FALSE(OAuthAuthorizationHeader(consumerOnly).contains("oauth_token"));
}

// Signs the same URL 200 times with the same key, so whatever differs between two headers comes
// from the nonce and the clock.
TEST(OAuthSignature, EveryRequestIsSignedAfreshWithItsOwnNonce) {
    QSet<QString> nonces;
    const QUrl url(QStringLiteral("http://127.0.0.1:1/chppxml.ashx?file=teamdetails&version=3.7"));
    for (int i = 0; i < 200; ++i) {
        const DataRequest request = SignedRequest(url, {QStringLiteral("k"), QStringLiteral("s")}, {});
        ASSERT_EQ(request.headers.size(), 1);
        // The signature travels in the one header; the URL is left without any oauth_ parameters.
        EXPECT_EQ(request.url, url.toString());
        const auto parameters = headerParameters(request.headers.front());
        const QString nonce = parameters.value("oauth_nonce");
        // 32 lowercase hex digits, that is 128 bits written out in full, leading zeros included.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(nonce).hasMatch())
            << nonce.toStdString();
        nonces.insert(nonce);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Signing and this reading of the clock are two moments, so a few seconds of difference
        // are allowed.
        EXPECT_LE(std::abs(parameters.value("oauth_timestamp").toLongLong() - now), 5);
    }
    // The set keeps a repeated nonce once, so a size of 200 means that no two were equal.
    EXPECT_EQ(nonces.size(), 200);
}

}  // namespace
}  // namespace brantolo::service
