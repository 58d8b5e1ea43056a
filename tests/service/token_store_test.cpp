// The stored authorization: a file only the user can read under $XDG_CONFIG_HOME/brantolo/ where no
// secret service answers, one per consumer key, refused when others can read it.
#include "service/token_store.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brantolo::service {
namespace {

using ScopedEnv = test::ScopedEnvironment;

int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return info.st_mode & 07777;
}

class TokenStoreTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    ScopedEnv config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    ScopedEnv file{"BRANTOLO_TOKEN_STORE", "file"};
    const OAuthToken token{QStringLiteral("tok-123"), QStringLiteral("secret-456")};
};

TEST_F(TokenStoreTest, KeepsTheTokenInAPrivateFileUntilForgotten) {
    TokenStore store(QStringLiteral("consumer"));
    EXPECT_FALSE(store.usesKeyring());
    EXPECT_FALSE(store.load().token.has_value());
    ASSERT_EQ(store.save(token), QString());
    const QString folder = home.filePath(QStringLiteral("brantolo"));
    EXPECT_EQ(QFileInfo(store.filePath()).absolutePath(), folder);
    EXPECT_EQ(modeOf(store.filePath()), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";

    const TokenStore::Loaded loaded = TokenStore(QStringLiteral("consumer")).load();
    ASSERT_TRUE(loaded.token.has_value()) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.token->token, token.token);
    EXPECT_EQ(loaded.token->secret, token.secret);

    EXPECT_EQ(store.forget(), QString());
    EXPECT_FALSE(QFile::exists(store.filePath()));
    const TokenStore::Loaded after = store.load();
    EXPECT_FALSE(after.token.has_value());
    EXPECT_TRUE(after.problem.isEmpty());
    EXPECT_EQ(store.forget(), QString()) << "forgetting nothing is no failure";
}

TEST_F(TokenStoreTest, KeepsOneAuthorizationPerConsumerKey) {
    TokenStore first(QStringLiteral("app-one")), second(QStringLiteral("app/../two"));
    ASSERT_EQ(first.save(token), QString());
    ASSERT_EQ(second.save({QStringLiteral("other"), QStringLiteral("other-secret")}), QString());
    EXPECT_NE(first.filePath(), second.filePath());
    EXPECT_EQ(QFileInfo(second.filePath()).absolutePath(), home.filePath(QStringLiteral("brantolo")))
        << "a consumer key never makes a path";
    ASSERT_EQ(first.save({QStringLiteral("newer"), QStringLiteral("newer-secret")}), QString());
    EXPECT_EQ(first.load().token->token, "newer");
    EXPECT_EQ(first.forget(), QString());
    EXPECT_EQ(second.load().token->token, "other");
}

TEST_F(TokenStoreTest, TightensItsFolderAndRefusesAFileOthersCanRead) {
    const QString folder = home.filePath(QStringLiteral("brantolo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    TokenStore store(QStringLiteral("consumer"));
    ASSERT_EQ(store.save(token), QString());
    EXPECT_EQ(modeOf(folder), 0700);

    for (const int mode : {0644, 0640, 0604, 0660}) {
        SCOPED_TRACE(mode);
        ::chmod(QFile::encodeName(store.filePath()).constData(), mode);
        const TokenStore::Loaded loaded = store.load();
        EXPECT_FALSE(loaded.token.has_value());
        EXPECT_TRUE(loaded.problem.contains(QStringLiteral("other users"))) << loaded.problem.toStdString();
        EXPECT_FALSE(loaded.problem.contains(token.secret) || loaded.problem.contains(token.token));
    }
    // A link in the file's place is refused the same way, whatever it points at.
    ASSERT_TRUE(QFile::remove(store.filePath()));
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("a\nb\n");
    target.close();
    ::chmod(QFile::encodeName(elsewhere).constData(), 0600);
    ASSERT_TRUE(QFile::link(elsewhere, store.filePath()));
    EXPECT_FALSE(store.load().token.has_value());
    EXPECT_FALSE(store.load().problem.isEmpty());
}

TEST(TokenStoreMachine, WithoutASecretServiceTheFileIsUsed) {
    QTemporaryDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    ScopedEnv store("BRANTOLO_TOKEN_STORE", QByteArray());
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/bus"));
    TokenStore tokens(QStringLiteral("consumer"));
    EXPECT_FALSE(tokens.usesKeyring());
    ASSERT_EQ(tokens.save({QStringLiteral("t"), QStringLiteral("s")}), QString());
    EXPECT_EQ(modeOf(tokens.filePath()), 0600);
}

}  // namespace
}  // namespace brantolo::service
