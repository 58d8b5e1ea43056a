#include "base/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brantolo {

namespace {

// The permissions an ordinary new file gets: read and write for all, less the process's umask.
// The mask is read from the system's account of the process: setting it to learn it would race
// with files other threads create meanwhile.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith("Umask:")) continue;
            bool octal = false;
            const uint mask = line.mid(6).trimmed().toUInt(&octal, 8);
            if (octal) return 0666 & ~static_cast<mode_t>(mask);
        }
    }
    return 0644;
}

}  // namespace

FileReplacement::FileReplacement(QString target, Access access)
    : target_(std::move(target)), access_(access), sync_([](int fd) { return ::fsync(fd); }) {}

FileReplacement::~FileReplacement() {
    cancel();
}

bool FileReplacement::failWithErrno() {
    error_ = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool FileReplacement::open() {
    const QFileInfo target(target_);
    QByteArray name =
        QFile::encodeName(QDir(target.absolutePath())
                              .filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
    if (fd_ < 0) return failWithErrno();
    temporary_ = QFile::decodeName(name);
    return true;
}

bool FileReplacement::write(QByteArrayView bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n =
            ::write(fd_, bytes.data() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failWithErrno();
        written += n;
    }
    return true;
}

bool FileReplacement::commit() {
    const QByteArray from = QFile::encodeName(temporary_);
    const QByteArray to = QFile::encodeName(target_);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return failWithErrno();
    mode_t mode = 0600;
    if (access_ == Access::LikeTheTarget) {
        struct stat before {};
        mode = ::stat(to.constData(), &before) == 0 ? (before.st_mode & 07777) : newFileMode();
    }
    // Opened again by name: a writer that worked by name may have put a file of its own there.
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failWithErrno();
    const bool ready = ::fchmod(fd, mode) == 0 && sync_(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!ready || std::rename(from.constData(), to.constData()) != 0) return failWithErrno();
    committed_ = true;
    // The rename is on disk once the folder is: without it a crash may bring back the old file.
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

void FileReplacement::cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!committed_ && !temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}

}  // namespace brantolo
