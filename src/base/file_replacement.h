// FileReplacement: a file written whole beside its target and put in the target's place in one
// rename, so that a failure, a cancel or a crash at any moment leaves the earlier file as it was
// and never a file cut short. The new file has the earlier one's permissions (a file that did not
// exist those of an ordinary new file, or owner-only where asked) and is on disk, data and name,
// once commit() has said yes.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace brantolo {

class FileReplacement final {
public:
    enum class Access {
        LikeTheTarget,  // the earlier file's permissions; a new file's as an ordinary new file
        OwnerOnly,      // read and write by the owner alone (0600), whatever the earlier file had
    };

    explicit FileReplacement(QString target, Access access = Access::LikeTheTarget);
    ~FileReplacement();  // an uncommitted temporary is removed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the temporary file beside the target (the folder must exist); false and error().
    bool open();
    // The temporary's name, for writers that open a file by its name (they may even replace it
    // by a file of their own under that name); valid after open().
    QString temporaryPath() const { return temporary_; }
    // Appends the bytes; false and error() when they could not all be written.
    bool write(QByteArrayView bytes);
    // Gives the file under the temporary's name its permissions, brings it to disk, renames it
    // over the target and brings the folder to disk. False and error() on a failure; the target is then
    // untouched.
    bool commit();
    // Removes the temporary; the target is untouched.
    void cancel();
    // Why the last step failed, as the system said it.
    const QString& error() const { return error_; }

    // The call that brings a file's data to disk (fsync); tests replace it to make it fail.
    void setSync(std::function<int(int)> sync) { sync_ = std::move(sync); }

private:
    // Keeps the system's words for errno as the error; false.
    bool failWithErrno();

    QString target_;
    Access access_;
    QString temporary_;
    int fd_ = -1;
    bool committed_ = false;
    QString error_;
    std::function<int(int)> sync_;
};

}  // namespace brantolo
