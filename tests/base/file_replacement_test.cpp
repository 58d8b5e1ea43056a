// A file replaced whole: the target holds the old bytes or the new ones, never a mix, keeps the
// permissions asked for, and no temporary file is left beside it.
#include "base/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brantolo {
namespace {

class FileReplacing : public ::testing::Test {
protected:
    QString target() const { return folder_.filePath(QStringLiteral("target.txt")); }
    void writeOld(mode_t mode) {
        QFile file(target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), mode), 0);
    }
    QByteArray contents() const {
        QFile file(target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    mode_t mode() const {
        struct stat info {};
        return ::stat(QFile::encodeName(target()).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    QStringList files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder_;
};

TEST_F(FileReplacing, TheNewFileTakesThePermissionsAskedFor) {
    const mode_t mask = ::umask(022);
    const struct {
        const char* name;
        mode_t before;  // 0: no earlier file
        FileReplacement::Access access;
        mode_t after;
    } cases[] = {
        {"an earlier file's permissions are kept", 0640, FileReplacement::Access::LikeTheTarget, 0640},
        {"a new file is an ordinary one", 0, FileReplacement::Access::LikeTheTarget, 0644},
        {"owner-only over a file others read", 0644, FileReplacement::Access::OwnerOnly, 0600},
        {"owner-only for a new file", 0, FileReplacement::Access::OwnerOnly, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target());
        if (c.before != 0) writeOld(c.before);
        FileReplacement file(target(), c.access);
        ASSERT_TRUE(file.open()) << file.error().toStdString();
        ASSERT_TRUE(file.write("new"));
        ASSERT_TRUE(file.commit()) << file.error().toStdString();
        EXPECT_EQ(contents(), "new");
        EXPECT_EQ(mode(), c.after);
        EXPECT_EQ(files(), QStringList{"target.txt"});
    }
    ::umask(mask);
}

// Until the commit, and after any failure, the target is the earlier file, and a file that is not
// committed leaves nothing beside it.
TEST_F(FileReplacing, AFailedSyncOrACancelLeavesTheEarlierFile) {
    writeOld(0644);
    {
        FileReplacement file(target());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
        EXPECT_EQ(contents(), "old");
        file.cancel();
    }
    EXPECT_EQ(contents(), "old");
    EXPECT_EQ(files(), QStringList{"target.txt"});
    {
        FileReplacement file(target());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
    }  // dropped without a commit
    EXPECT_EQ(contents(), "old");
    EXPECT_EQ(files(), QStringList{"target.txt"});
    {
        FileReplacement file(target());
        int syncs = 0;
        file.setSync([&syncs](int) {
            ++syncs;
            errno = EIO;
            return -1;
        });
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(syncs, 1);
        EXPECT_FALSE(file.error().isEmpty());
    }
    EXPECT_EQ(contents(), "old");
    EXPECT_EQ(files(), QStringList{"target.txt"});
}

// A writer that works by name may put a file of its own under the temporary's name (QSettings
// does): that file is the one synced, given its permissions and renamed into place.
TEST_F(FileReplacing, AWriterByNameIsWhatTakesThePlace) {
    writeOld(0640);
    FileReplacement file(target());
    ASSERT_TRUE(file.open());
    {
        QSettings ini(file.temporaryPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("key"), QStringLiteral("value"));
        ini.sync();
        ASSERT_EQ(ini.status(), QSettings::NoError);
    }
    ASSERT_TRUE(file.commit()) << file.error().toStdString();
    EXPECT_EQ(contents(), "[General]\nkey=value\n");
    EXPECT_EQ(mode(), 0640u);
    EXPECT_EQ(files(), QStringList{"target.txt"});
}

TEST_F(FileReplacing, AFolderThatIsMissingIsToldAtOpen) {
    FileReplacement file(folder_.filePath(QStringLiteral("missing/target.txt")));
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.error().isEmpty());
}

}  // namespace
}  // namespace brantolo
