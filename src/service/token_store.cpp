/*
 * Keeps one OAuth token and its secret per consumer key, either as an entry in the desktop's
 * keyring or as two lines of text in a private file. The first load, save or forget settles which
 * of the two this store uses, and the answer then holds for the store's lifetime. Keyring calls
 * start an asynchronous job and handle events until it answers or a stop is asked, so other code
 * on the thread may run before they return. The file route checks owner, type and mode before it
 * believes what it reads, and replaces the file whole when it writes. Failures come back as
 * translated sentences for the user, without the token or the secret.
 */
#include "service/token_store.h"

#include "base/event_wait.h"
#include "base/file_replacement.h"

#include <qt6keychain/keychain.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brantolo::service {

namespace {

using Status = TokenStore::Keyring::Status;

// Read, write and remove must all name the same service, or an entry stored by one is not found by
// the others.
const QString kKeyringService = QStringLiteral("brantolo");
QString logInAgain() {
    return QCoreApplication::translate("TokenStore", "Forget the authorization and log in again.");
}

// Keeps the entries of different consumer keys apart within the one service; changing the prefix
// would orphan the tokens already stored.
QString keyringKey(const QString& consumerKey) {
    return QStringLiteral("oauth:") + consumerKey;
}

QString folderPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("brantolo"));
}

// Neither part may contain a line break, since parsed() tells them apart by line alone.
QByteArray serialized(const OAuthToken& token) {
    return token.token.toUtf8() + '\n' + token.secret.toUtf8() + '\n';
}

// The inverse of serialized(): "abc\nxyz\n" splits into "abc", "xyz" and an empty rest, and the
// first two are taken. Fewer than two lines, or an empty token or secret, gives no value, which
// load() passes on as nothing stored rather than as a failure.
std::optional<OAuthToken> parsed(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines[0].isEmpty() || lines[1].isEmpty()) return std::nullopt;
    return OAuthToken{QString::fromUtf8(lines[0]), QString::fromUtf8(lines[1])};
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// QtKeychain on the session's secret service. QtKeychain answers "no secret service" and "the
// service refused" with the same OtherError, so whether one runs is asked of the session bus.
class DesktopKeyring final : public TokenStore::AwaitedKeyring {
public:
    bool present() override {
        // A connection of its own: the shared session bus is made once per process and would
        // not see a bus that came or went since.
        const QString name = QStringLiteral("brantolo-keyring-probe-") + QUuid::createUuid().toString();
        // The block below ends the life of the connection object before disconnectFromBus, because
        // Qt keeps a connection open while an object still refers to it.
        bool found = false;
        {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            // Without a bus nothing is found, and the store falls back to its file.
            if (bus.isConnected() && bus.interface()) {
                const QStringList running = bus.interface()->registeredServiceNames().value();
                // A service that the bus can start on demand counts as present too, though it is
                // not running yet.
                const QStringList startable = bus.interface()->activatableServiceNames().value();
                for (const QString& service :
                     {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                      QStringLiteral("org.kde.kwalletd5")})
                    found = found || running.contains(service) || startable.contains(service);
            }
        }
        QDBusConnection::disconnectFromBus(name);
        return found;
    }

protected:
    void begin(Operation operation, const QString& key, const QByteArray& data, Answered answered) override {
        QKeychain::Job* job = nullptr;
        switch (operation) {
            case Operation::Read:
                job = new QKeychain::ReadPasswordJob(kKeyringService);
                break;
            case Operation::Write: {
                auto* writing = new QKeychain::WritePasswordJob(kKeyringService);
                writing->setBinaryData(data);
                job = writing;
                break;
            }
            case Operation::Remove:
                job = new QKeychain::DeletePasswordJob(kKeyringService);
                break;
        }
        // The key is set on the shared base class, so one line serves all three kinds of job.
        job->setKey(key);
        // The job deletes itself once it has told its end, awaited or abandoned alike.
        job->setAutoDelete(true);
        job->setInsecureFallback(false);  // never QtKeychain's plain-text fallback
        // Connected before start(), so that no answer can be missed. The job is also the receiver,
        // so the connection ends with it and needs no tie to this keyring object.
        QObject::connect(
            job, &QKeychain::Job::finished, job, [answered = std::move(answered)](QKeychain::Job* done) {
                // Null for a write or a removal, which therefore answer with empty data.
                const auto* reading = qobject_cast<const QKeychain::ReadPasswordJob*>(done);
                const Status status = statusOf(done->error());
                answered(status, reading && status == Status::Ok ? reading->binaryData() : QByteArray());
            });
        job->start();
    }

private:
    // Only a refusal of access counts as Locked, which tells the user to unlock the keyring; an
    // error not listed here becomes Failed.
    static Status statusOf(QKeychain::Error error) {
        switch (error) {
            case QKeychain::NoError:
                return Status::Ok;
            case QKeychain::EntryNotFound:
                return Status::NotFound;
            case QKeychain::AccessDenied:
            case QKeychain::AccessDeniedByUser:
                return Status::Locked;
            default:
                return Status::Failed;
        }
    }
};

// what is a clause put into the middle of the sentence, so it starts in lower case and has no full
// stop. Any status but Locked gets the second text, also the Failed of a wait that was stopped.
QString keyringRefusal(Status status, const QString& what) {
    return status == Status::Locked
               ? QCoreApplication::translate(
                     "TokenStore",
                     "The desktop's keyring is locked or refused access, so %1. Unlock the keyring "
                     "and try again.")
                     .arg(what)
               : QCoreApplication::translate(
                     "TokenStore",
                     "The desktop's keyring did not answer, so %1. Check that its secret service "
                     "works and try again.")
                     .arg(what);
}

// The file's bytes, or why they are not to be used.
Result<std::optional<QByteArray>> readPrivateFile(const QString& path, TokenStore::Purpose purpose) {
    using Read = Result<std::optional<QByteArray>>;
    // Not following a link, and not waiting on a pipe put in the file's place.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, as the calls that build the message may change errno.
        const int error = errno;
        // No file is the ordinary case before the first login: a success without a value, not a
        // failure.
        if (error == ENOENT) return Read(std::nullopt);
        // With O_NOFOLLOW, this is how open reports a link in the file's place.
        if (error == ELOOP)
            return Read::failure(
                QCoreApplication::translate(
                    "TokenStore",
                    "The stored authorization is a link, not a regular file, so it was not used. ") +
                logInAgain());
        return Read::failure(
            QCoreApplication::translate("TokenStore",
                                        "The stored authorization file could not be opened (%1), so it was "
                                        "not used. ")
                .arg(systemError(error)) +
            logInAgain());
    }
    // The checks ask the open descriptor, not the path, so they hold for the very file read below
    // even if the path is replaced meanwhile. The first check that fails gives the reason. For the
    // mode, 0640 & 077 leaves 040 and a login refuses it, while 0600 leaves 0 and passes;
    // Purpose::Forget skips this check alone.
    struct stat info {};
    QString refusal;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refusal = QCoreApplication::translate(
                      "TokenStore", "The stored authorization is not a regular file, so it was not used. ") +
                  logInAgain();
    else if (info.st_uid != ::geteuid())
        refusal =
            QCoreApplication::translate(
                "TokenStore", "The stored authorization file belongs to another user, so it was not used. ") +
            logInAgain();
    else if ((info.st_mode & 077) != 0 && purpose == TokenStore::Purpose::Login)
        refusal = QCoreApplication::translate(
                      "TokenStore",
                      "The stored authorization file can be read by other users, so it was not used. ") +
                  logInAgain();
    if (!refusal.isEmpty()) {
        ::close(fd);
        return Read::failure(refusal);
    }
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any byte came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, n);
        // Bounds the memory an oversized file can take. The test follows the append, so with full
        // 4096-byte reads it stops after the seventeenth, at 69632 bytes.
        if (bytes.size() > 64 * 1024) break;
    }
    ::close(fd);
    return Read(std::optional<QByteArray>(bytes));
}

// The folder exists, belongs to this user and only this user may enter it.
bool privateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Only the parents are made here, with the usual permissions; the folder itself is left to
    // mkdir, so that it is closed to others from its first moment.
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    // EEXIST says only that something has this name; the lstat below decides whether it is a
    // folder of this user.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat does not follow a link, so a link in the folder's place is refused even when it leads
    // to a folder.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // An existing folder that is too open is narrowed rather than refused: 0755 & 077 leaves 055,
    // so it is set to 0700.
    return (info.st_mode & 077) == 0 || ::chmod(name.constData(), 0700) == 0;
}

// Written to a temporary file, synced, then renamed over the old one: a failure at any step
// leaves the earlier file as it was.
bool writePrivateFile(const QString& path, const QByteArray& bytes, const std::function<int(int)>& sync) {
    FileReplacement file(path, FileReplacement::Access::OwnerOnly);
    file.setSync(sync);
    // The chain stops at the first step that fails, so commit is not reached after a failed open
    // or write.
    return file.open() && file.write(bytes) && file.commit();
}

}  // namespace

// data is changed only when the status is Ok.
Status TokenStore::AwaitedKeyring::read(const QString& key, QByteArray& data) {
    return await(Operation::Read, key, {}, &data);
}

Status TokenStore::AwaitedKeyring::write(const QString& key, const QByteArray& data) {
    return await(Operation::Write, key, data, nullptr);
}

Status TokenStore::AwaitedKeyring::remove(const QString& key) {
    return await(Operation::Remove, key, {}, nullptr);
}

// Turns the asynchronous begin() into a call that returns a status, for all three operations.
Status TokenStore::AwaitedKeyring::await(Operation operation, const QString& key, const QByteArray& data,
                                         QByteArray* found) {
    // The outcome goes to a place of its own, which an abandoned call's late answer may still reach.
    struct Outcome {
        // No value means not answered yet, which is what the wait below tests.
        std::optional<Status> status;
        QByteArray data;
    };
    auto outcome = std::make_shared<Outcome>();
    // The callback holds its own share of the outcome, so an answer after this call has returned
    // writes to live memory and not to a stack frame that is gone.
    begin(operation, key, data, [outcome](Status status, const QByteArray& bytes) {
        // The first answer stands; a second one is ignored.
        if (outcome->status) return;
        outcome->status = status;
        outcome->data = bytes;
    });
    // Ending without an answer says nothing about the entry itself: a write or removal already
    // begun may still take effect.
    if (!WaitUntil([&outcome] { return outcome->status.has_value(); }, stopRequested)) return Status::Failed;
    if (found && *outcome->status == Status::Ok) *found = outcome->data;
    return *outcome->status;
}

TokenStore::TokenStore(QString consumerKey, Seams seams)
    : consumerKey_(std::move(consumerKey)), seams_(std::move(seams)) {
    // Filled in here so that the other methods can use both seams without a check. Making the
    // keyring does not contact the bus; usesKeyring() does that on first need.
    if (!seams_.keyring) seams_.keyring = std::make_shared<DesktopKeyring>();
    if (!seams_.sync) seams_.sync = [](int fd) { return ::fsync(fd); };
}

TokenStore::~TokenStore() = default;

// The function is set on the keyring object itself, so stores that share one keyring also share
// the last function set.
void TokenStore::setStopRequested(std::function<bool()> stop) {
    seams_.keyring->stopRequested = std::move(stop);
}

QString TokenStore::filePath() const {
    // The key names the file only through its hash: a text from the settings never makes a path.
    const QByteArray hash =
        QCryptographicHash::hash(consumerKey_.toUtf8(), QCryptographicHash::Sha256).toHex();
    // 16 of the hash's 64 hex digits are kept, giving a name of 30 characters that is the same for
    // the same key each time.
    return QDir(folderPath()).filePath(QStringLiteral("authorization-") + QString::fromLatin1(hash.left(16)));
}

bool TokenStore::usesKeyring() {
    // Asked once and remembered, so that a service coming or going later does not make this store
    // save in one place and load from the other. Only the exact value "file" skips the keyring,
    // and then the bus is not asked at all.
    if (!keyring_)
        keyring_ = qEnvironmentVariable("BRANTOLO_TOKEN_STORE") != QLatin1String("file") &&
                   seams_.keyring->present();
    return *keyring_;
}

Result<std::optional<OAuthToken>> TokenStore::load(Purpose purpose) {
    using Loaded = Result<std::optional<OAuthToken>>;
    if (usesKeyring()) {
        // A keyring that does not give the token is told: the file is never read in its place.
        QByteArray data;
        const Status status = seams_.keyring->read(keyringKey(consumerKey_), data);
        // An entry that cannot be parsed counts as none stored.
        if (status == Status::Ok) return Loaded(parsed(data));
        if (status == Status::NotFound) return Loaded(std::nullopt);
        return Loaded::failure(keyringRefusal(
            status, QCoreApplication::translate("TokenStore", "the stored authorization could not be read")));
    }
    // Only the file route looks at the purpose; a keyring entry has no file mode to check.
    const Result<std::optional<QByteArray>> read = readPrivateFile(filePath(), purpose);
    if (!read) return Loaded::failure(read.error());
    return Loaded(*read ? parsed(**read) : std::nullopt);
}

Result<void> TokenStore::save(const OAuthToken& token) {
    if (usesKeyring()) {
        const Status status = seams_.keyring->write(keyringKey(consumerKey_), serialized(token));
        if (status == Status::Ok) return Result<void>::success();
        return Result<void>::failure(keyringRefusal(
            status,
            QCoreApplication::translate(
                "TokenStore", "the authorization could not be stored; the next login authorizes anew")));
    }
    // The folder is made private first, so the temporary file is not created in one that others
    // may enter.
    if (!privateFolder(folderPath()) || !writePrivateFile(filePath(), serialized(token), seams_.sync))
        return Result<void>::failure(
            QCoreApplication::translate("TokenStore",
                                        "The authorization could not be stored; the next login "
                                        "authorizes anew."));
    return Result<void>::success();
}

Result<void> TokenStore::forget() {
    // Collects what could not be deleted; a keyring that refuses does not keep the file from being
    // tried.
    QStringList left;
    if (usesKeyring()) {
        const Status status = seams_.keyring->remove(keyringKey(consumerKey_));
        // An entry that is not there is as good as deleted.
        if (status != Status::Ok && status != Status::NotFound)
            left << keyringRefusal(status, QCoreApplication::translate(
                                               "TokenStore", "the authorization kept there was not deleted"));
    }
    // A file left from a session without keyring goes too.
    const QString path = filePath();
    // unlink removes a link itself and not what it points to, and a file that is missing is no
    // failure.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        const int error = errno;
        left << QCoreApplication::translate(
                    "TokenStore",
                    "The stored authorization file could not be deleted (%1): delete %2 yourself.")
                    .arg(systemError(error), path);
    }
    if (left.isEmpty()) return Result<void>::success();
    return Result<void>::failure(left.join(QLatin1Char(' ')));
}

}  // namespace brantolo::service
