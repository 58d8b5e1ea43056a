/*
 * Turns an address, a consumer and a token into a request that carries an OAuth 1.0 Authorization
 * header signed with HMAC-SHA1. SignedRequest fixes the time and nonce, and the header and the
 * signature are then both made from the same OAuthSigning through protocolParameters, so what is
 * signed is also what is sent. The finished request holds a function that signs it anew for
 * another attempt.
 */
#include "service/oauth_signing.h"

#include <QDateTime>
#include <QMultiMap>
#include <QOAuth1Signature>
#include <QRandomGenerator>
#include <QVariant>

namespace brantolo::service {

namespace {

// The oauth_ parameters of the request, without the signature.
QList<QPair<QString, QString>> protocolParameters(const OAuthSigning& signing) {
    QList<QPair<QString, QString>> parameters{
        {QStringLiteral("oauth_consumer_key"), signing.consumer.key},
        {QStringLiteral("oauth_signature_method"), QStringLiteral("HMAC-SHA1")},
        {QStringLiteral("oauth_timestamp"), QString::number(signing.timestamp)},
        {QStringLiteral("oauth_nonce"), signing.nonce},
    };
    if (signing.withVersion) parameters.append({QStringLiteral("oauth_version"), QStringLiteral("1.0")});
    // Left out while there is no token, as when a request token is asked for.
    if (!signing.token.isEmpty()) parameters.append({QStringLiteral("oauth_token"), signing.token.token});
    // The extras, such as oauth_callback or oauth_verifier, are signed and travel in the header,
    // not in the URL.
    parameters.append(signing.extra);
    return parameters;
}

// The address as the base string names it (RFC 5849, 3.4.1.2): scheme and host in lower case (QUrl
// keeps them so), and no port where it is the scheme's default, however the settings wrote it.
QUrl baseStringUrl(QUrl url) {
    const QString scheme = url.scheme();
    if ((scheme == QLatin1String("http") && url.port() == 80) ||
        (scheme == QLatin1String("https") && url.port() == 443))
        url.setPort(-1);
    return url;
}

}  // namespace

QByteArray OAuthSignature(const OAuthSigning& signing) {
    // Sorted by name, so the order in which protocolParameters lists them does not affect the
    // signature.
    QMultiMap<QString, QVariant> parameters;
    for (const auto& [name, value] : protocolParameters(signing)) parameters.insert(name, value);
    // QOAuth1Signature reads the URL's own query into the base string.
    const QOAuth1Signature signature(
        baseStringUrl(signing.url), signing.consumer.secret, signing.token.secret,
        signing.method == OAuthSigning::Method::Post ? QOAuth1Signature::HttpRequestMethod::Post
                                                     : QOAuth1Signature::HttpRequestMethod::Get,
        parameters);
    return signature.hmacSha1().toBase64();
}

QByteArray OAuthAuthorizationHeader(const OAuthSigning& signing) {
    QByteArray header = "Authorization: OAuth ";
    QList<QPair<QString, QString>> parameters = protocolParameters(signing);
    // Added after the signature is computed, since a signature cannot cover itself.
    parameters.append({QStringLiteral("oauth_signature"), QString::fromLatin1(OAuthSignature(signing))});
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        if (i > 0) header += ", ";
        // Values are percent-encoded because Base64 can hold '+', '/' and '=', which become %2B,
        // %2F and %3D.
        header +=
            parameters[i].first.toLatin1() + "=\"" + QUrl::toPercentEncoding(parameters[i].second) + '"';
    }
    return header;
}

QString NewNonce() {
    QRandomGenerator* random = QRandomGenerator::system();
    QByteArray bytes(16, Qt::Uninitialized);
    // The count is in 32-bit words: 16 bytes make 4 words and 32 hex digits. The size must stay a
    // multiple of 4, or the last bytes would be left uninitialized.
    random->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

DataRequest SignedRequest(const QUrl& url, const OAuthConsumer& consumer, const OAuthToken& token,
                          const QList<QPair<QString, QString>>& extra) {
    // Time and nonce are taken once here; header and signature must agree on them.
    const OAuthSigning signing{url, consumer, token, extra, QDateTime::currentSecsSinceEpoch(), NewNonce()};
    // The function captures copies, since it may be called after the caller's arguments are gone;
    // each call takes a new time and nonce.
    return {url.toString(QUrl::FullyEncoded),
            {OAuthAuthorizationHeader(signing)},
            [url, consumer, token, extra] { return SignedRequest(url, consumer, token, extra); }};
}

}  // namespace brantolo::service
