// OAuth 1.0a request signing (RFC 5849, HMAC-SHA1): the Authorization header of one request, with
// a fresh nonce from the system's random source and the current time unless a test fixes both.
#pragma once

#include "service/data_request.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace brantolo::service {

struct OAuthConsumer {
    QString key;
    QString secret;
};

// A request token or an access token with its secret; an empty token signs with the consumer alone.
struct OAuthToken {
    QString token;
    QString secret;
    bool isEmpty() const { return token.isEmpty(); }
};

// Everything one signature is made of. The URL's query is signed with it.
struct OAuthSigning {
    enum class Method { Get, Post };
    QUrl url;
    OAuthConsumer consumer;
    OAuthToken token;
    QList<QPair<QString, QString>> extra;  // oauth_callback, oauth_verifier where the step needs one
    qint64 timestamp = 0;                  // seconds since 1970
    QString nonce;
    Method method = Method::Get;  // this program sends GET only
    bool withVersion = true;      // oauth_version="1.0", which RFC 5849 leaves optional
};

// The base64 HMAC-SHA1 signature of a request with these parameters.
QByteArray OAuthSignature(const OAuthSigning& signing);
// "Authorization: OAuth oauth_consumer_key=\"…\", …" with every value percent-encoded.
QByteArray OAuthAuthorizationHeader(const OAuthSigning& signing);
// 32 hexadecimal digits from the system's random source.
QString NewNonce();
// A GET of url signed now with a fresh nonce; another attempt of it is signed anew.
DataRequest SignedRequest(const QUrl& url, const OAuthConsumer& consumer, const OAuthToken& token,
                          const QList<QPair<QString, QString>>& extra = {});

}  // namespace brantolo::service
