// The stored authorization: a file only the user can read under $XDG_CONFIG_HOME/brantolo/ where no
// secret service runs, one per consumer key, each unsafe file refused with its own reason, written
// whole or not at all; a keyring that runs but is locked or refusing told, never passed over.
#include "service/token_store.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brantolo::service {
namespace {

using ScopedEnv = test::ScopedEnvironment;
using Status = TokenStore::Keyring::Status;

int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return info.st_mode & 07777;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A secret service that runs and answers every call with the status a test sets.
class ScriptedKeyring final : public TokenStore::Keyring {
public:
    Status answer = Status::Ok;
    QHash<QString, QByteArray> kept;
    int calls = 0;

    bool present() override { return true; }
    Status read(const QString& key, QByteArray& data) override {
        ++calls;
        if (answer != Status::Ok) return answer;
        if (!kept.contains(key)) return Status::NotFound;
        data = kept.value(key);
        return Status::Ok;
    }
    Status write(const QString& key, const QByteArray& data) override {
        ++calls;
        if (answer == Status::Ok) kept.insert(key, data);
        return answer;
    }
    Status remove(const QString& key) override {
        ++calls;
        if (answer != Status::Ok) return answer;
        return kept.remove(key) ? Status::Ok : Status::NotFound;
    }
};

class TokenStorage : public ::testing::Test {
protected:
    QTemporaryDir home;
    ScopedEnv config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    ScopedEnv file{"BRANTOLO_TOKEN_STORE", "file"};
    const OAuthToken token{QStringLiteral("tok-123"), QStringLiteral("secret-456")};
};

TEST_F(TokenStorage, KeepsTheTokenInAPrivateFileUntilForgotten) {
    TokenStore store(QStringLiteral("consumer"));
    EXPECT_FALSE(store.usesKeyring());
    ASSERT_TRUE(store.load());
    EXPECT_FALSE(store.load()->has_value());
    ASSERT_TRUE(store.save(token));
    const QString folder = home.filePath(QStringLiteral("brantolo"));
    EXPECT_EQ(QFileInfo(store.filePath()).absolutePath(), folder);
    EXPECT_EQ(modeOf(store.filePath()), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";

    const auto loaded = TokenStore(QStringLiteral("consumer")).load();
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    ASSERT_TRUE(loaded->has_value());
    EXPECT_EQ((*loaded)->token, token.token);
    EXPECT_EQ((*loaded)->secret, token.secret);

    EXPECT_TRUE(store.forget());
    EXPECT_FALSE(QFile::exists(store.filePath()));
    const auto after = store.load();
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->has_value());
    EXPECT_TRUE(store.forget()) << "forgetting nothing is no failure";
}

TEST_F(TokenStorage, KeepsOneAuthorizationPerConsumerKey) {
    TokenStore first(QStringLiteral("app-one")), second(QStringLiteral("app/../two"));
    ASSERT_TRUE(first.save(token));
    ASSERT_TRUE(second.save({QStringLiteral("other"), QStringLiteral("other-secret")}));
    EXPECT_NE(first.filePath(), second.filePath());
    EXPECT_EQ(QFileInfo(second.filePath()).absolutePath(), home.filePath(QStringLiteral("brantolo")))
        << "a consumer key never makes a path";
    ASSERT_TRUE(first.save({QStringLiteral("newer"), QStringLiteral("newer-secret")}));
    EXPECT_EQ(first.load()->value().token, "newer");
    EXPECT_TRUE(first.forget());
    EXPECT_EQ(second.load()->value().token, "other");
}

TEST_F(TokenStorage, TightensItsFolder) {
    const QString folder = home.filePath(QStringLiteral("brantolo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    TokenStore store(QStringLiteral("consumer"));
    ASSERT_TRUE(store.save(token));
    EXPECT_EQ(modeOf(folder), 0700);
}

// Each unsafe file is refused for a login with its own reason and the way out; forgetting reads
// the user's own file that others could read (so that the service can end the token), nothing else.
TEST_F(TokenStorage, EachRefusalOfTheFileNamesItsReasonAndTheWayOut) {
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    struct Case {
        const char* name;
        std::function<bool(const QString& path)> make;  // false: cannot be made here (skipped)
        const char* reason;
        bool readToForget;
    } cases[] = {
        {"others can read it",
         [](const QString& p) { return ::chmod(QFile::encodeName(p).constData(), 0644) == 0; },
         "can be read by other users", true},
        {"its group can write it",
         [](const QString& p) { return ::chmod(QFile::encodeName(p).constData(), 0620) == 0; },
         "can be read by other users", true},
        {"only the others can read it",
         [](const QString& p) { return ::chmod(QFile::encodeName(p).constData(), 0604) == 0; },
         "can be read by other users", true},
        {"only the others can write it",
         [](const QString& p) { return ::chmod(QFile::encodeName(p).constData(), 0602) == 0; },
         "can be read by other users", true},
        {"a link", [&](const QString& p) { return QFile::rename(p, elsewhere) && QFile::link(elsewhere, p); },
         "is a link, not a regular file", false},
        {"a pipe",
         [](const QString& p) {
             return QFile::remove(p) && ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0;
         },
         "is not a regular file", false},
        {"a folder",
         [](const QString& p) {
             return QFile::remove(p) &&
                    QDir().mkdir(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         "is not a regular file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TokenStore store(QStringLiteral("consumer"));
        ASSERT_TRUE(store.forget());
        QFile::remove(elsewhere);
        ASSERT_TRUE(store.save(token));
        if (!c.make(store.filePath())) {
            ADD_FAILURE() << "could not make the case: " << std::strerror(errno);
            continue;
        }
        const auto loaded = store.load();
        ASSERT_FALSE(loaded);
        EXPECT_TRUE(loaded.error().contains(QLatin1String(c.reason))) << loaded.error().toStdString();
        EXPECT_TRUE(loaded.error().contains(QStringLiteral("Forget the authorization and log in again.")))
            << loaded.error().toStdString();
        EXPECT_FALSE(loaded.error().contains(token.secret) || loaded.error().contains(token.token));

        const auto toForget = store.load(TokenStore::Purpose::Forget);
        EXPECT_EQ(bool(toForget), c.readToForget);
        if (c.readToForget && toForget) {
            ASSERT_TRUE(toForget->has_value());
            EXPECT_EQ((*toForget)->token, token.token);
        }
        QDir().rmdir(store.filePath());
    }

    // A file that cannot be opened at all: its folder is not a folder.
    TokenStore store(QStringLiteral("consumer"));
    ASSERT_TRUE(store.forget());
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("brantolo"))).removeRecursively());
    QFile blocker(home.filePath(QStringLiteral("brantolo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto loaded = store.load();
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().contains(QStringLiteral("could not be opened (Not a directory)")))
        << loaded.error().toStdString();
    EXPECT_TRUE(loaded.error().contains(QStringLiteral("Forget the authorization")));
}

// A file owned by another user: only root can give a file away, so only root can make the case.
TEST_F(TokenStorage, AFileOfAnotherUserIsRefusedAlsoToForget) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root can chown a file to another user";
    TokenStore store(QStringLiteral("consumer"));
    ASSERT_TRUE(store.save(token));
    ASSERT_EQ(::chown(QFile::encodeName(store.filePath()).constData(), 65534, 65534), 0)
        << std::strerror(errno);
    for (const TokenStore::Purpose purpose : {TokenStore::Purpose::Login, TokenStore::Purpose::Forget}) {
        SCOPED_TRACE(int(purpose));
        const auto loaded = store.load(purpose);
        ASSERT_FALSE(loaded);
        EXPECT_TRUE(loaded.error().contains(QStringLiteral("belongs to another user")))
            << loaded.error().toStdString();
        EXPECT_TRUE(loaded.error().contains(QStringLiteral("Forget the authorization and log in again.")));
        EXPECT_FALSE(loaded.error().contains(token.secret) || loaded.error().contains(token.token));
    }
}

// The data reach the disk before the file takes the old one's place: a sync that fails is told and
// leaves the earlier file whole, with no temporary file beside it.
TEST_F(TokenStorage, ASyncThatFailsIsToldAndTheEarlierFileKept) {
    bool failSync = false;
    int syncs = 0;
    TokenStore store(QStringLiteral("consumer"), {nullptr, [&](int fd) {
                                                      ++syncs;
                                                      if (!failSync) return ::fsync(fd);
                                                      errno = EIO;
                                                      return -1;
                                                  }});
    ASSERT_TRUE(store.save(token));
    EXPECT_EQ(syncs, 1);
    const QByteArray earlier = contentOf(store.filePath());
    ASSERT_FALSE(earlier.isEmpty());

    failSync = true;
    const Result<void> saved = store.save({QStringLiteral("newer"), QStringLiteral("newer-secret")});
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains(QStringLiteral("could not be stored"))) << saved.error().toStdString();
    EXPECT_EQ(contentOf(store.filePath()), earlier);
    EXPECT_EQ(QDir(home.filePath(QStringLiteral("brantolo"))).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left";
    EXPECT_EQ(store.load()->value().token, token.token);
}

// A secret service that runs is the one place of the token: locked or refusing, it is told, and the
// file is neither read nor written in its place.
TEST_F(TokenStorage, AKeyringLockedOrRefusingIsToldAndNeverPassedOver) {
    ScopedEnv useKeyring("BRANTOLO_TOKEN_STORE", QByteArray());
    auto keyring = std::make_shared<ScriptedKeyring>();
    // A file of an earlier session without keyring, holding another token.
    ASSERT_TRUE(TokenStore(QStringLiteral("consumer"), {}).filePath().size() > 0);
    {
        ScopedEnv fileOnly("BRANTOLO_TOKEN_STORE", "file");
        ASSERT_TRUE(TokenStore(QStringLiteral("consumer"))
                        .save({QStringLiteral("file-tok"), QStringLiteral("file-s")}));
    }
    TokenStore store(QStringLiteral("consumer"), {keyring, {}});
    EXPECT_TRUE(store.usesKeyring());
    ASSERT_TRUE(store.save(token));
    EXPECT_EQ(store.load()->value().token, token.token) << "the keyring's token, not the file's";

    for (const Status refusal : {Status::Locked, Status::Failed}) {
        SCOPED_TRACE(int(refusal));
        keyring->answer = refusal;
        const auto loaded = store.load();
        ASSERT_FALSE(loaded) << "no token, and above all not the file's";
        EXPECT_TRUE(loaded.error().contains(QStringLiteral("keyring"))) << loaded.error().toStdString();
        if (refusal == Status::Locked) {
            EXPECT_TRUE(loaded.error().contains(QStringLiteral("Unlock the keyring")))
                << loaded.error().toStdString();
        }

        const QByteArray fileBefore = contentOf(store.filePath());
        const Result<void> saved = store.save({QStringLiteral("newer"), QStringLiteral("newer-secret")});
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().contains(QStringLiteral("could not be stored")))
            << saved.error().toStdString();
        EXPECT_EQ(contentOf(store.filePath()), fileBefore) << "nothing written to the file instead";

        const Result<void> forgotten = store.forget();
        ASSERT_FALSE(forgotten);
        EXPECT_TRUE(forgotten.error().contains(QStringLiteral("kept there was not deleted")))
            << forgotten.error().toStdString();
    }
    keyring->answer = Status::Ok;
    EXPECT_EQ(store.load()->value().token, token.token) << "the keyring still holds it";
}

// Forgetting with a keyring also deletes the file an earlier run without one left: a later run
// without keyring would otherwise log in with the authorization the user forgot.
TEST_F(TokenStorage, ForgettingWithAKeyringDeletesTheFileOfARunWithout) {
    {
        TokenStore earlier(QStringLiteral("consumer"));
        ASSERT_FALSE(earlier.usesKeyring());
        ASSERT_TRUE(earlier.save({QStringLiteral("file-tok"), QStringLiteral("file-s")}));
    }
    ScopedEnv useKeyring("BRANTOLO_TOKEN_STORE", QByteArray());
    auto keyring = std::make_shared<ScriptedKeyring>();
    TokenStore store(QStringLiteral("consumer"), {keyring, {}});
    ASSERT_TRUE(store.usesKeyring());
    ASSERT_TRUE(store.save(token));
    ASSERT_TRUE(QFile::exists(store.filePath()));

    const Result<void> forgotten = store.forget();
    EXPECT_TRUE(forgotten) << forgotten.error().toStdString();
    EXPECT_TRUE(keyring->kept.isEmpty()) << "the keyring's token is gone";
    EXPECT_FALSE(QFile::exists(store.filePath())) << "and so is the file's";
    {
        ScopedEnv fileOnly("BRANTOLO_TOKEN_STORE", "file");
        const auto later = TokenStore(QStringLiteral("consumer")).load();
        ASSERT_TRUE(later) << later.error().toStdString();
        EXPECT_FALSE(later->has_value()) << "a run without keyring finds no authorization";
    }
}

// A secret service that answers each call only after a long while, as one that hangs on the
// session bus does; whatever it is asked comes true when (and only when) it answers.
class SlowKeyring final : public TokenStore::AwaitedKeyring {
public:
    static constexpr int kAnswerAfterMs = 5000;
    QHash<QString, QByteArray> kept;
    int answered = 0;

    bool present() override { return true; }

protected:
    void begin(Operation operation, const QString& key, const QByteArray& data, Answered answer) override {
        QTimer::singleShot(kAnswerAfterMs, &context_, [this, operation, key, data, answer] {
            ++answered;
            switch (operation) {
                case Operation::Read:
                    answer(kept.contains(key) ? Status::Ok : Status::NotFound, kept.value(key));
                    return;
                case Operation::Write:
                    kept.insert(key, data);
                    answer(Status::Ok, {});
                    return;
                case Operation::Remove:
                    answer(kept.remove(key) ? Status::Ok : Status::NotFound, {});
                    return;
            }
        });
    }

private:
    QObject context_;  // drops the answers still due with the keyring
};

// A close of the window while the keyring does not answer ends the wait at once: the call is
// abandoned, told as a failure, and nothing is stored, read or deleted for it.
TEST_F(TokenStorage, AWindowCloseEndsTheWaitForAKeyringThatDoesNotAnswer) {
    ScopedEnv useKeyring("BRANTOLO_TOKEN_STORE", QByteArray());
    const QString entry = QStringLiteral("oauth:consumer");
    const QByteArray earlier = QByteArrayLiteral("earlier-tok\nearlier-s\n");
    enum class Call { Save, Load, Forget };
    for (const Call call : {Call::Save, Call::Load, Call::Forget}) {
        SCOPED_TRACE(int(call));
        auto keyring = std::make_shared<SlowKeyring>();
        keyring->kept.insert(entry, earlier);
        TokenStore store(QStringLiteral("consumer"), {keyring, {}});
        ASSERT_TRUE(store.usesKeyring());
        bool closeAsked = false;
        store.setStopRequested([&closeAsked] { return closeAsked; });
        QTimer::singleShot(50, [&closeAsked] { closeAsked = true; });

        bool failed = false;
        switch (call) {
            case Call::Save:
                failed = !store.save(token);
                break;
            case Call::Load:
                failed = !store.load();
                break;
            case Call::Forget:
                failed = !store.forget();
                break;
        }
        EXPECT_TRUE(closeAsked) << "the wait went on until the close";
        EXPECT_EQ(keyring->answered, 0) << "the wait ended with the keyring's answer, not with the close";
        EXPECT_TRUE(failed) << "an abandoned call is told as a failure";
        EXPECT_EQ(keyring->kept.value(entry), earlier) << "nothing stored or deleted";
        EXPECT_FALSE(QFile::exists(store.filePath())) << "nothing written to the file instead";
    }
}

TEST(TokenStoreMachine, WithoutASecretServiceTheFileIsUsed) {
    QTemporaryDir home;
    ScopedEnv config("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    ScopedEnv store("BRANTOLO_TOKEN_STORE", QByteArray());
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("unix:path=/nonexistent/bus"));
    TokenStore tokens(QStringLiteral("consumer"));
    EXPECT_FALSE(tokens.usesKeyring());
    ASSERT_TRUE(tokens.save({QStringLiteral("t"), QStringLiteral("s")}));
    EXPECT_EQ(modeOf(tokens.filePath()), 0600);
}

}  // namespace
}  // namespace brantolo::service
