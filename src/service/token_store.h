// The stored OAuth authorization, one per consumer key: in the desktop's keyring through
// QtKeychain where a secret service runs, else in a file only the user can read under
// $XDG_CONFIG_HOME/brantolo/ (created 0600 in a 0700 folder). A keyring that is there but locked
// or refusing is told, never passed over for the file; a file that is not safe to read is
// refused, each time with its own reason and the way out.
#pragma once

#include "base/result.h"
#include "service/oauth_signing.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace brantolo::service {

class TokenStore final {
public:
    // The desktop's secret store, as the token store uses it.
    class Keyring {
    public:
        enum class Status { Ok, NotFound, Locked, Failed };
        virtual ~Keyring() = default;
        // Whether a secret service runs for this desktop session at all.
        virtual bool present() = 0;
        virtual Status read(const QString& key, QByteArray& data) = 0;
        virtual Status write(const QString& key, const QByteArray& data) = 0;
        virtual Status remove(const QString& key) = 0;
        // Asked while the keyring's answer is awaited; true gives up waiting (Failed), and
        // nothing is stored or deleted for what was not answered.
        std::function<bool()> stopRequested;
    };
    // A keyring that answers later, from the event loop, as a secret service on the session bus
    // does. Each call is awaited while the thread handles its events (paints, a close); a stop
    // asked meanwhile abandons it and gives Failed at once. An abandoned call finishes (or not)
    // on its own, its outcome unread: the keyring stores an entry whole or not at all, and
    // nothing else is written for it.
    class AwaitedKeyring : public Keyring {
    public:
        Status read(const QString& key, QByteArray& data) override;
        Status write(const QString& key, const QByteArray& data) override;
        Status remove(const QString& key) override;

    protected:
        enum class Operation { Read, Write, Remove };
        // The call's outcome, and for a read that found the entry, its data.
        using Answered = std::function<void(Status status, const QByteArray& data)>;
        // Starts one call (data: what a write stores). answered is called once, from the event
        // loop; it may still come after the call was abandoned.
        virtual void begin(Operation operation, const QString& key, const QByteArray& data,
                           Answered answered) = 0;

    private:
        Status await(Operation operation, const QString& key, const QByteArray& data, QByteArray* found);
    };
    // What the store works through; each left empty is the real one (QtKeychain on the session
    // bus's secret service, fsync(2)). Tests give their own to make them fail.
    struct Seams {
        std::shared_ptr<Keyring> keyring;
        std::function<int(int fd)> sync;
    };

    explicit TokenStore(QString consumerKey, Seams seams = {});
    ~TokenStore();
    TokenStore(const TokenStore&) = delete;
    TokenStore& operator=(const TokenStore&) = delete;

    // A login uses a token only from a safe place; forgetting reads one also from this user's
    // own file that others could read, so that the service can be told to end it.
    enum class Purpose { Login, Forget };
    // The stored token (no value: none is stored), or why the one stored cannot be used; the
    // reason never holds the token.
    Result<std::optional<OAuthToken>> load(Purpose purpose = Purpose::Login);
    // Stores the token in place of an earlier one: all of it, or nothing and the earlier one kept.
    Result<void> save(const OAuthToken& token);
    // Deletes the stored token wherever it is (no failure when none is stored). The reason of a
    // failure says what is left, and where.
    Result<void> forget();

    // Asked while the keyring is awaited; true ends the wait (a close of the window).
    void setStopRequested(std::function<bool()> stop);

    // Whether the keyring holds the token on this machine: a secret service runs (locked or not).
    // Set BRANTOLO_TOKEN_STORE=file to use the file even where one runs.
    bool usesKeyring();
    // The fallback file of this consumer key.
    QString filePath() const;

private:
    // Why the keyring cannot be used now; empty when it can.
    QString keyringProblem();

    QString consumerKey_;
    Seams seams_;
    std::optional<bool> keyring_;
};

}  // namespace brantolo::service
