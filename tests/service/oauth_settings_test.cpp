// The OAuth profile's settings: the protocol key, the default addresses, and what is refused,
// never with the secret in the reason.
#include "service/service_settings.h"

#include "common/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brantolo::service {
namespace {

class OAuthSettingsReading : public ::testing::Test {
protected:
    using Loaded = Result<ServiceSettings>;
    // Puts the given lines under a [service] heading in the fixture's own directory. The file name
    // is the same each time and the file is truncated, so a second call in one test replaces the
    // first settings instead of adding to them.
    QString write(const QByteArray& service) {
        const QString path = dir.filePath(QStringLiteral("brantolo.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[service]\n" + service);
        // Closed before the path is returned, so buffered bytes are on disk when the reader opens
        // the file.
        file.close();
        return path;
    }
    Loaded load(const QByteArray& service) { return LoadServiceSettings(write(service)); }
    ServiceProtocol protocolOf(const QByteArray& service) { return ReadServiceProtocol(write(service)); }
    QTemporaryDir dir;
};

TEST_F(OAuthSettingsReading, ReadsTheProfileWithTheGamesAddressesByDefault) {
    const Loaded loaded = load("protocol=oauth\nconsumer_key=ck\nconsumer_secret=cs\n");
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_EQ(loaded->protocol, ServiceProtocol::OAuth);
    EXPECT_EQ(loaded->oauth.consumerKey, "ck");
    EXPECT_EQ(loaded->oauth.consumerSecret, "cs");
    EXPECT_EQ(loaded->oauth.oauthAddress, "https://chpp.hattrick.org/oauth");
    EXPECT_EQ(loaded->oauth.dataAddress, "https://chpp.hattrick.org/chppxml.ashx");

    const Loaded own = load(
        "protocol=OAuth\nconsumer_key=ck\nconsumer_secret=cs\noauth_address=http://127.0.0.1:9/oauth/\n"
        "data_address=http://127.0.0.1:9/chppxml.ashx\n");
    ASSERT_TRUE(own) << own.error().toStdString();
    EXPECT_EQ(own->oauth.oauthAddress, "http://127.0.0.1:9/oauth");
    EXPECT_EQ(own->oauth.dataAddress, "http://127.0.0.1:9/chppxml.ashx");

    // Settings without a protocol key still mean the password profile.
    EXPECT_EQ(load("base_address=http://a\napplication_id=1\napplication_key=k\n")->protocol,
              ServiceProtocol::Password);
    EXPECT_EQ(protocolOf("protocol=password\nbase_address=http://a\napplication_id=1\napplication_key=k\n"),
              ServiceProtocol::Password);
    EXPECT_EQ(protocolOf("protocol = OAuth\n"), ServiceProtocol::OAuth);
    EXPECT_EQ(protocolOf("base_address=http://a\n"), ServiceProtocol::Password);
    // A missing file is no error for ReadServiceProtocol(): it gives the same default as a missing
    // key.
    EXPECT_EQ(ReadServiceProtocol(dir.filePath(QStringLiteral("absent.ini"))), ServiceProtocol::Password);
}

TEST_F(OAuthSettingsReading, RefusesWhatCannotServeWithoutTellingTheSecret) {
    const struct {
        const char* name;
        QByteArray service;
        // The key name that the reason must contain, so the user can tell which line to correct.
        const char* mentions;
    } cases[] = {
        {"no key", "protocol=oauth\nconsumer_secret=TOPSECRET\n", "consumer_key"},
        {"no secret", "protocol=oauth\nconsumer_key=ck\n", "consumer_secret"},
        {"empty secret", "protocol=oauth\nconsumer_key=ck\nconsumer_secret=\n", "consumer_secret"},
        {"file address",
         "protocol=oauth\nconsumer_key=ck\nconsumer_secret=TOPSECRET\noauth_address=file:///etc\n",
         "oauth_address"},
        {"ftp data", "protocol=oauth\nconsumer_key=ck\nconsumer_secret=TOPSECRET\ndata_address=ftp://a/x\n",
         "data_address"},
        {"query",
         "protocol=oauth\nconsumer_key=ck\nconsumer_secret=TOPSECRET\ndata_address=\"http://a/x?file=1\"\n",
         "data_address"},
        {"user info",
         "protocol=oauth\nconsumer_key=ck\nconsumer_secret=TOPSECRET\noauth_address=http://u:p@a/o\n",
         "oauth_address"},
        {"no host", "protocol=oauth\nconsumer_key=ck\nconsumer_secret=TOPSECRET\noauth_address=http:///o\n",
         "oauth_address"},
    };
    // Every row spoils one thing in otherwise complete OAuth settings, so a refusal can be put
    // down to that one key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded loaded = load(c.service);
        EXPECT_FALSE(loaded.has_value());
        // The protocol is read separately from the full check: settings that LoadServiceSettings()
        // refuses still yield OAuth here.
        EXPECT_EQ(protocolOf(c.service), ServiceProtocol::OAuth) << "the window still knows the profile";
        EXPECT_TRUE(loaded.error().contains(QLatin1String(c.mentions))) << loaded.error().toStdString();
        // Matters most in the rows about addresses, where a secret was given and could slip into
        // the reason along with the rest of the settings.
        EXPECT_FALSE(loaded.error().contains(QStringLiteral("TOPSECRET")));
    }
    // An unknown protocol is refused by name and does not fall back to the password profile, as a
    // missing key does.
    const Loaded unknown = load("protocol=kerberos\n");
    EXPECT_FALSE(unknown.has_value());
    EXPECT_TRUE(unknown.error().contains(QStringLiteral("protocol")));
}

}  // namespace
}  // namespace brantolo::service
