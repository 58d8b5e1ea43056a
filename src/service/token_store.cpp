#include "service/token_store.h"

#include <qt6keychain/keychain.h>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brantolo::service {

namespace {

const QString kKeyringService = QStringLiteral("brantolo");

QString keyringKey(const QString& consumerKey) {
    return QStringLiteral("oauth:") + consumerKey;
}

QString folderPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("brantolo"));
}

QByteArray serialized(const OAuthToken& token) {
    return token.token.toUtf8() + '\n' + token.secret.toUtf8() + '\n';
}

std::optional<OAuthToken> parsed(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2 || lines[0].isEmpty() || lines[1].isEmpty()) return std::nullopt;
    return OAuthToken{QString::fromUtf8(lines[0]), QString::fromUtf8(lines[1])};
}

// Runs a keychain job to its end in a local event loop.
void run(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);  // never QtKeychain's plain-text fallback
    bool done = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done) loop.exec();
}

// The file's bytes when only its owner, this user, can read it.
struct FileRead {
    bool exists = false;
    QString problem;
    QByteArray bytes;
};

FileRead readPrivateFile(const QString& path) {
    FileRead read;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            read.exists = true;
            read.problem = QStringLiteral("The stored authorization could not be read; it was not used.");
        }
        return read;
    }
    read.exists = true;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        ::close(fd);
        read.problem = QStringLiteral(
            "The stored authorization file can be read by other users, so it was not used. "
            "Forget the authorization and log in again.");
        return read;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        read.bytes.append(buffer, n);
        if (read.bytes.size() > 64 * 1024) break;
    }
    ::close(fd);
    return read;
}

// The folder exists, belongs to this user and only this user may enter it.
bool privateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(name.constData(), 0700) == 0;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes) {
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());  // created 0600
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    for (qsizetype written = 0; ok && written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += n;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) ::unlink(temporary.constData());
    return ok;
}

}  // namespace

TokenStore::TokenStore(QString consumerKey) : consumerKey_(std::move(consumerKey)) {}

QString TokenStore::filePath() const {
    // The key names the file only through its hash: a text from the settings never makes a path.
    const QByteArray hash =
        QCryptographicHash::hash(consumerKey_.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folderPath()).filePath(QStringLiteral("authorization-") + QString::fromLatin1(hash.left(16)));
}

bool TokenStore::usesKeyring() {
    if (!keyring_) {
        if (qEnvironmentVariable("BRANTOLO_TOKEN_STORE") == QLatin1String("file")) {
            keyring_ = false;
        } else {
            QKeychain::ReadPasswordJob probe(kKeyringService);
            probe.setKey(keyringKey(consumerKey_));
            run(probe);
            keyring_ = probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound;
        }
    }
    return *keyring_;
}

TokenStore::Loaded TokenStore::load() {
    Loaded loaded;
    if (usesKeyring()) {
        QKeychain::ReadPasswordJob job(kKeyringService);
        job.setKey(keyringKey(consumerKey_));
        run(job);
        if (job.error() == QKeychain::NoError)
            loaded.token = parsed(job.binaryData());
        else if (job.error() != QKeychain::EntryNotFound)
            loaded.problem = QStringLiteral("The desktop's keyring did not give the stored authorization.");
        return loaded;
    }
    const FileRead read = readPrivateFile(filePath());
    loaded.problem = read.problem;
    if (read.problem.isEmpty() && read.exists) loaded.token = parsed(read.bytes);
    return loaded;
}

QString TokenStore::save(const OAuthToken& token) {
    if (usesKeyring()) {
        QKeychain::WritePasswordJob job(kKeyringService);
        job.setKey(keyringKey(consumerKey_));
        job.setBinaryData(serialized(token));
        run(job);
        return job.error() == QKeychain::NoError
                   ? QString()
                   : QStringLiteral("The authorization could not be stored in the desktop's keyring.");
    }
    if (!privateFolder(folderPath()) || !writePrivateFile(filePath(), serialized(token)))
        return QStringLiteral("The authorization could not be stored.");
    return {};
}

QString TokenStore::forget() {
    QString problem;
    if (usesKeyring()) {
        QKeychain::DeletePasswordJob job(kKeyringService);
        job.setKey(keyringKey(consumerKey_));
        run(job);
        if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
            problem = QStringLiteral("The authorization could not be deleted from the desktop's keyring.");
    }
    // A file left from a session without keyring goes too.
    if (::unlink(QFile::encodeName(filePath()).constData()) != 0 && errno != ENOENT)
        problem = QStringLiteral("The stored authorization file could not be deleted.");
    return problem;
}

}  // namespace brantolo::service
