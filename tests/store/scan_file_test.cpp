// The kept scan's file against the real SQLite library in a temporary folder: rows and work back
// in order, removal, Delete all giving the room back, files that cannot be used set aside, a
// folder that cannot be written, a second copy, a full disk, and the first schema's file read.
#include "store/scan_file.h"
#include "store/scan_keeper.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <mutex>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace brantolo::store {
namespace {

// Checks that rows and work put into the kept scan's SQLite file come back unchanged and in order,
// and what opening does when a file or folder cannot be used. Tests build plain Row values, pack
// them with storedOf, hand them to ScanFile or ScanKeeper, and unpack what is read with readAll
// and rowsOf, so that whole lists compare with one ==. To see what lasts on disk, a test lets go
// of its first ScanFile before opening again, since a second opening is refused while the first
// lives. Damage is made from outside, by runSql on a file nobody holds open.
struct Row {
    QStringList cells;
    QString key;
    bool checked = false;
    friend bool operator==(const Row&, const Row&) = default;
};

// The cell array and the scratch buffer are reused from row to row, so a row's cells are turned
// into strings of their own before the next row is decoded.
std::vector<Row> rowsOf(const StoredRows& rows) {
    std::vector<Row> out;
    std::vector<char16_t> scratch;
    std::array<grid::CellText, 32> cells;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StoredRows::Row r = rows.row(i);
        const int n = DecodeCells(r.cells, cells, scratch);
        // A negative count fails the test but does not stop it: the loop below then adds nothing
        // and the row comes out without cells.
        EXPECT_GE(n, 0);
        Row row{{}, KeyText(r.key), r.checked};
        for (int c = 0; c < n; ++c) row.cells << cells[c].toString();
        out.push_back(row);
    }
    return out;
}

// The small default batch makes even short lists arrive in several parts: 12 players need at least
// four. Order across the parts is thus checked as well.
std::vector<Row> readAll(const ScanFile& file, List list, std::size_t batch = 3) {
    std::vector<Row> all;
    const Result<void> read = file.read(list, batch, [&](StoredRows&& rows) {
        EXPECT_LE(rows.size(), batch);
        for (Row& r : rowsOf(rows)) all.push_back(std::move(r));
        return true;
    });
    // The message is put together only when the check fails, so error() is not asked of a read
    // that went well.
    EXPECT_TRUE(read) << read.error().toStdString();
    return all;
}

StoredRows storedOf(const std::vector<Row>& rows) {
    StoredRows stored;
    for (const Row& r : rows) stored.append(r.cells, r.key, r.checked);
    return stored;
}

// player(100) gives the cells "", "Keeper", "100", "Player 100", "Team", "" under the key "#100",
// unchecked. The stored fixture scan-v1.sqlite is compared with these very cells, so a change here
// breaks TheFirstReleasesFileIsRead.
Row player(int id, const QString& name = {}) {
    return {{QString(), QStringLiteral("Keeper"), QString::number(id),
             name.isEmpty() ? QStringLiteral("Player %1").arg(id) : name, QStringLiteral("Team"), QString()},
            QStringLiteral("#%1").arg(id)};
}

// Also compared with the work in the stored fixture, so its values must stay. The numbers agree
// with each other: 588 places from 413 on end at 1000, the total.
KeptWork someWork() {
    KeptWork work;
    work.kind = 0;
    work.total = 1000;
    work.restFirst = 413;
    work.restCount = 588;
    // The first item fills every field, with a comma in its name; the second has empty strings and
    // no value in the optional, which must not come back as 0.
    work.items.push_back(
        {1, 1204, QStringLiteral("Hilltop, FC"), 12, 3, true, 6, QStringLiteral("Supporters only")});
    work.items.push_back({0, 13, QString(), 0, 1, false, std::nullopt, QString()});
    return work;
}

// Rows copied from a grid as they lie in its memory read back as the grid held them when they
// were copied: Latin-1 and UTF-16 rows, check marks, the cells asked for (the others empty), and
// both parts of a copy split after a whole team; whatever the grid does to its rows afterwards.
TEST(StoredRowsOfAGrid, CopiedRowsAreKeptAsTheGridHeldThem) {
    grid::Grid grid;
    // The third cell is there to be left out: the copies are appended below with a width of 2.
    grid.appendRow({QStringLiteral("001"), QStringLiteral("Łukasz Żółć 田中"), QStringLiteral("dropped")},
                   QStringLiteral("#1"), true);
    grid.appendRow({QStringLiteral("002"), QStringLiteral("Bo")}, QStringLiteral("#é"));
    // One cell only, so with a width of 2 the row must read back with an empty second cell.
    grid.appendRow({QStringLiteral("003")}, QStringLiteral("#3"));
    grid::RowCopies copies;
    // Both ends are included: 0 to 1 gives two rows and 2 to 2 one more, added behind them, hence
    // the three counted below.
    grid.copyRows(0, 1, copies);
    grid.copyRows(2, 2, copies);
    grid.copyRows(3, 7, copies);  // past the end: nothing
    ASSERT_EQ(copies.size(), 3u);
    // Splits the copies at place 2: rows 001 and 002 stay in copies, row 003 goes to open.
    grid::RowCopies open = copies.takeFrom(2);
    // The grid is changed and emptied before the copies are packed, so a copy that still leaned on
    // the grid's rows would show it here.
    grid.setCell(0, 1, QStringLiteral("changed after the copy, in a row of its own"));
    grid.clearRows();
    StoredRows kept;
    kept.append(copies, 2);
    EXPECT_EQ(rowsOf(kept),
              (std::vector<Row>{
                  {{QStringLiteral("001"), QStringLiteral("Łukasz Żółć 田中")}, QStringLiteral("#1"), true},
                  {{QStringLiteral("002"), QStringLiteral("Bo")}, QStringLiteral("#é"), false}}));
    StoredRows rest;
    rest.append(open, 2);
    EXPECT_EQ(rowsOf(rest),
              (std::vector<Row>{{{QStringLiteral("003"), QString()}, QStringLiteral("#3"), false}}));
}

// The scan's folder lies one level below the temporary one and is not made here, so a plain open()
// also covers a first start without a folder.
class KeptScanFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("brantolo")); }
    QString path() const { return ScanFile::pathIn(folder()); }
    // A fixed time, so that nothing in a test depends on the clock.
    ScanFile::Opening open() const {
        return ScanFile::open(folder(), QDateTime(QDate(2026, 12, 25), QTime(23, 40, 5)));
    }
};

TEST_F(KeptScanFile, RowsAndWorkComeBackInTheirOrderAfterTheFileIsClosed) {
    const std::vector<Row> teams = {
        {{QStringLiteral("Riverside Rovers"), QStringLiteral("123456")}, QStringLiteral("#123456"), true},
        {{QStringLiteral("Hilltop, FC"), QStringLiteral("654321")}, QStringLiteral("#654321"), false}};
    std::vector<Row> players;
    for (int i = 0; i < 10; ++i) players.push_back(player(100 + i));
    players.push_back(player(200, QStringLiteral("Łukasz Żółć 田中")));  // a row in UTF-16
    players.push_back({{QString(), QString(), QString(QChar(0xE9)), QString(400, QLatin1Char('x'))},
                       QStringLiteral("#é")});  // empty cells, a long cell, a key beyond ASCII
    {
        ScanFile::Opening opening = open();
        ASSERT_TRUE(opening.file) << opening.notice.toStdString();
        EXPECT_TRUE(opening.notice.isEmpty());
        // Two appends, five players and then the other seven, so the order must hold across
        // writes. Work goes only with the second, by pointer; the first passes none.
        ASSERT_TRUE(
            opening.file->append(storedOf({teams[0]}), storedOf({players.begin(), players.begin() + 5})));
        const KeptWork work = someWork();
        ASSERT_TRUE(opening.file->append(storedOf({teams[1]}), storedOf({players.begin() + 5, players.end()}),
                                         &work));
    }
    ScanFile::Opening again = open();
    ASSERT_TRUE(again.file);
    // An empty notice tells that the same file was taken up again and not set aside for a new one.
    EXPECT_TRUE(again.notice.isEmpty()) << again.notice.toStdString();
    EXPECT_EQ(readAll(*again.file, List::Teams), teams);
    EXPECT_EQ(readAll(*again.file, List::Players), players);
    // Ten plain players, the one in UTF-16 and the one with the long cell.
    EXPECT_EQ(again.file->count(List::Players), 12);
    const Result<std::optional<KeptWork>> work = again.file->readWork();
    // Two questions in turn: whether the read went well, and whether there was any work. Only then
    // may the value be reached through both.
    ASSERT_TRUE(work);
    ASSERT_TRUE(work->has_value());
    EXPECT_EQ(**work, someWork());

    // The user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &info), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds too.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// sqlite3_open creates a file that does not exist, which the case of another program's database
// relies on. A failed ASSERT leaves only this function; the calling test goes on.
void runSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The error text is the caller's to free; it is null when all went well, and freeing null does
    // nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(KeptScanFile, RemovedRowsAndDeleteAllLeaveTheFileAndItShrinksBack) {
    ScanFile::Opening opening = open();
    ASSERT_TRUE(opening.file);
    std::vector<Row> players;
    for (int i = 0; i < 30000; ++i) players.push_back(player(i));
    ASSERT_TRUE(opening.file->append(StoredRows(), storedOf(players)));
    // Two rows near the start, the very last one, and a key no row has, which must not make the
    // removal fail.
    ASSERT_TRUE(opening.file->remove(List::Players, {"#3", "#5", "#29999", "#nothing"}));
    std::vector<Row> kept = players;
    std::erase_if(kept, [](const Row& r) { return r.key == "#3" || r.key == "#5" || r.key == "#29999"; });
    EXPECT_EQ(readAll(*opening.file, List::Players, 5000), kept);
    // Rows on either side of a whole run of 1 024, and that run.
    std::vector<QByteArray> many;
    // With runs counted from the first row, keys 2000 to 3999 cover the run 2048 to 3071 whole and
    // cut into the runs before and after it.
    for (int i = 2000; i < 4000; ++i) many.push_back(QByteArray("#") + QByteArray::number(i));
    ASSERT_TRUE(opening.file->remove(List::Players, many));
    std::erase_if(kept, [](const Row& r) {
        // Drops the "#" to get the number back: "#2000" gives 2000.
        const int id = r.key.mid(1).toInt();
        return id >= 2000 && id < 4000;
    });
    EXPECT_EQ(readAll(*opening.file, List::Players, 5000), kept);
    EXPECT_EQ(opening.file->count(List::Players), std::int64_t(kept.size()));

    // Pages written lately may still be in the write-ahead log, so both files are counted; a log
    // that does not exist counts as 0.
    const qint64 full = QFileInfo(path()).size() + QFileInfo(path() + QStringLiteral("-wal")).size();
    // Without a large file to begin with, the small size after clear() would prove nothing.
    ASSERT_GT(full, 1000000);
    // Set just before clearing, so that the missing work below is the doing of clear().
    ASSERT_TRUE(opening.file->setWork(someWork()));
    ASSERT_TRUE(opening.file->clear());
    EXPECT_EQ(opening.file->count(List::Players), 0);
    EXPECT_FALSE(opening.file->readWork()->has_value());
    const qint64 empty = QFileInfo(path()).size() + QFileInfo(path() + QStringLiteral("-wal")).size();
    EXPECT_LT(empty, 64 * 1024) << "from " << full;
}

// Rows that no longer read as the file wrote them (a run cut short, a run of another count) are
// told as damage when they are read (the keeper then sets the file aside).
TEST_F(KeptScanFile, ARunThatDoesNotReadIsDamage) {
    for (const char* change : {"UPDATE players SET data = substr(data, 1, length(data) - 3)",
                               "UPDATE players SET rows = rows + 1"}) {
        SCOPED_TRACE(change);
        // A folder for each change, so that the second does not meet the damage of the first.
        QTemporaryDir here;
        {
            ScanFile::Opening o = ScanFile::open(here.path());
            ASSERT_TRUE(o.file);
            ASSERT_TRUE(o.file->append(StoredRows(), storedOf({player(1), player(2)})));
        }
        runSql(ScanFile::pathIn(here.path()), change);
        ScanFile::Opening o = ScanFile::open(here.path());
        // Opening still succeeds: the damage shows only when the rows are read.
        ASSERT_TRUE(o.file);
        std::size_t handed = 0;
        const Result<void> read = o.file->read(List::Players, 100, [&](StoredRows&& rows) {
            handed += rows.size();
            return true;
        });
        EXPECT_FALSE(read);
        // The failure must come before any row of the damaged run is handed over.
        EXPECT_EQ(handed, 0u);
    }
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files the program cannot use are set aside under their date, never deleted, and a new scan
// begins; the notice says why and under which name.
TEST_F(KeptScanFile, AFileThatCannotBeUsedIsSetAsideAndANewOneBegun) {
    // Each case makes something at the scan's path and names the words its notice must begin with.
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        const char* why;
    } cases[] = {
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(5000, 'z'));
         },
         "The kept scan was damaged"},
        {"a scan of a later schema",
         [](const QString& p) {
             ScanFile::Opening o = ScanFile::open(QFileInfo(p).path());
             ASSERT_TRUE(o.file);
             ASSERT_TRUE(o.file->append(StoredRows(), storedOf({player(1)})));
             // Closed first, so that runSql has the file to itself; the version number is then all
             // that differs from a good scan.
             o.file.reset();
             runSql(p, "PRAGMA user_version=3");
         },
         "The kept scan was written by another version of Brantolo"},
        {"another program's database",
         [](const QString& p) {
             runSql(p, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
         },
         "The file of the kept scan is not Brantolo's"},
        {"our mark on other tables",
         [](const QString& p) {
             // The mark and the version alone must not be enough: the tables have to fit too.
             runSql(p,
                    "PRAGMA application_id=1114795636; PRAGMA user_version=1; CREATE TABLE teams(name TEXT)");
         },
         "The file of the kept scan is not Brantolo's"},
        {"a folder in the file's place", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
         "The kept scan could not be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir here;
        const QString folder = here.filePath(QStringLiteral("brantolo"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = ScanFile::pathIn(folder);
        c.make(file);
        // Noted before opening, because afterwards a new scan lies under this path.
        const bool wasFolder = QFileInfo(file).isDir();
        const QByteArray before = wasFolder ? QByteArray() : contentOf(file);
        ScanFile::Opening opening = ScanFile::open(folder, QDateTime(QDate(2026, 12, 25), QTime(23, 40, 5)));
        ASSERT_TRUE(opening.file) << opening.notice.toStdString();
        EXPECT_TRUE(opening.notice.startsWith(QLatin1String(c.why))) << opening.notice.toStdString();
        // The name comes from the time given to open: 23:40:05 becomes 234005.
        const QString aside = QDir(folder).filePath(QStringLiteral("scan-2026-12-25-234005.sqlite"));
        EXPECT_TRUE(opening.notice.contains(QStringLiteral("set aside as scan-2026-12-25-234005.sqlite")))
            << opening.notice.toStdString();
        if (wasFolder)
            EXPECT_TRUE(QFileInfo(aside).isDir());
        else
            EXPECT_EQ(contentOf(aside), before);
        EXPECT_EQ(opening.file->count(List::Players), 0);
        // The new file must be usable at once, not merely there.
        EXPECT_TRUE(opening.file->append(StoredRows(), storedOf({player(7)})));
        EXPECT_EQ(readAll(*opening.file, List::Players), std::vector<Row>{player(7)});
    }
}

TEST_F(KeptScanFile, AFolderThatCannotBeWrittenKeepsNothingAndSaysSo) {
    // Permission bits do not hold root back, so the folder would be written after all.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Readable and enterable but not writable; the rights are given back right after the opening,
    // before anything is checked.
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0500), 0);
    ScanFile::Opening opening = open();
    ::chmod(QFile::encodeName(folder()).constData(), 0700);
    EXPECT_FALSE(opening.file);
    EXPECT_EQ(opening.notice, QStringLiteral("The scan is not kept: its folder cannot be written."));
}

TEST_F(KeptScanFile, ASecondCopyIsRefusedTheScanWhileTheFirstKeepsIt) {
    ScanFile::Opening first = open();
    ASSERT_TRUE(first.file);
    ASSERT_TRUE(first.file->append(StoredRows(), storedOf({player(1)})));
    // Both openings are in one process, so the refusal must also work there, not only between two
    // programs.
    ScanFile::Opening second = open();
    EXPECT_FALSE(second.file);
    EXPECT_EQ(second.notice,
              QStringLiteral("Another Brantolo is running and keeps the scan; this one does not keep it."));
    first.file.reset();
    ScanFile::Opening later = open();
    ASSERT_TRUE(later.file) << later.notice.toStdString();
    EXPECT_EQ(readAll(*later.file, List::Players), std::vector<Row>{player(1)});
}

// The schema the first release writes, as it wrote it (tests/data/store/scan-v1.sqlite, made by
// WriteFirstSchemaFixture below): every later release must read it.
TEST_F(KeptScanFile, TheFirstReleasesFileIsRead) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(QFile::copy(test::testDataDir() + QStringLiteral("/store/scan-v1.sqlite"), path()));
    // QFile::copy brings the fixture's permissions along, and these may be read-only.
    QFile(path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ScanFile::Opening opening = open();
    ASSERT_TRUE(opening.file);
    EXPECT_TRUE(opening.notice.isEmpty()) << opening.notice.toStdString();
    const std::vector<Row> teams = readAll(*opening.file, List::Teams);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0], (Row{{QStringLiteral("Riverside Rovers"), QStringLiteral("123456")},
                             QStringLiteral("#123456"),
                             true}));
    const std::vector<Row> players = readAll(*opening.file, List::Players);
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0], player(100));
    EXPECT_EQ(players[2], player(200, QStringLiteral("Łukasz Żółć 田中")));
    const Result<std::optional<KeptWork>> work = opening.file->readWork();
    ASSERT_TRUE(work && work->has_value());
    EXPECT_EQ(**work, someWork());
}

// Writes the fixture above; run by hand with --gtest_also_run_disabled_tests and
// BRANTOLO_WRITE_FIXTURE naming the file, only when the first schema's fixture is lost.
TEST(ScanFixture, DISABLED_WriteFirstSchemaFixture) {
    const QString target = qEnvironmentVariable("BRANTOLO_WRITE_FIXTURE");
    ASSERT_FALSE(target.isEmpty());
    QTemporaryDir here;
    {
        ScanFile::Opening o = ScanFile::open(here.path());
        ASSERT_TRUE(o.file);
        const KeptWork work = someWork();
        // These rows and this work are what TheFirstReleasesFileIsRead expects; the two must
        // change together.
        ASSERT_TRUE(o.file->append(
            storedOf({{{QStringLiteral("Riverside Rovers"), QStringLiteral("123456")},
                       QStringLiteral("#123456"),
                       true},
                      {{QStringLiteral("Hilltop, FC"), QStringLiteral("654321")},
                       QStringLiteral("#654321"),
                       true}}),
            storedOf({player(100), player(101), player(200, QStringLiteral("Łukasz Żółć 田中"))}), &work));
    }
    // QFile::copy does not overwrite, so an old target has to go first. The block above has ended,
    // so the file is closed when it is copied.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(ScanFile::pathIn(here.path()), target));
}

// A full disk: the file may grow no further (RLIMIT_FSIZE). The write fails and is told once; what
// was written before stays readable.
TEST_F(KeptScanFile, AFullDiskIsToldOnceAndTheEarlierRowsStay) {
    std::vector<QString> told;
    std::mutex toldMutex;
    {
        ScanKeeper::Hooks hooks;
        hooks.failed = [&](const QString& notice) {
            // The lock allows the hook to be called from another thread. The checks further down
            // read without it, because the keeper is gone by then.
            std::lock_guard lock(toldMutex);
            told.push_back(notice);
        };
        ScanKeeper keeper(folder(), hooks);
        std::vector<Row> first;
        for (int i = 0; i < 100; ++i) first.push_back(player(i));
        keeper.append(StoredRows(), storedOf(first));
        // The first hundred rows must be written before the size is measured and the limit set.
        keeper.flush();

        struct rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it
        // lets the write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The limit holds for each file by itself, so the sum of both sizes plus 64 KiB leaves
        // either one some room to grow.
        const qint64 size = QFileInfo(path()).size() + QFileInfo(path() + QStringLiteral("-wal")).size();
        struct rlimit tight = before;
        // Only the soft limit is lowered; the hard one stays, so the old value can be set again
        // without special rights.
        tight.rlim_cur = static_cast<rlim_t>(size + 64 * 1024);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        for (int batch = 0; batch < 10; ++batch) {
            std::vector<Row> more;
            // Ids run on across batches: 1000 to 5999 in the first, 46000 to 50999 in the tenth.
            for (int i = 0; i < 5000; ++i) more.push_back(player(1000 + batch * 5000 + i));
            keeper.append(StoredRows(), storedOf(more));
        }
        // Waits for the writes while the limit still holds; lifted earlier, it could let late
        // batches through.
        keeper.flush();
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
        std::signal(SIGXFSZ, oldHandler);
    }
    // Several batches may meet the limit, yet the user is told a single time.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The scan can no longer be kept (")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("it goes on here, and Save as… still works.")))
        << told[0].toStdString();
    ScanFile::Opening again = open();
    ASSERT_TRUE(again.file) << again.notice.toStdString();
    const std::vector<Row> back = readAll(*again.file, List::Players, 1000);
    // The first batch whole, and every batch after it either whole or not at all.
    ASSERT_GE(back.size(), 100u);
    // 100 or 5100 rows pass; 2600 would mean a batch written in part.
    EXPECT_EQ((back.size() - 100) % 5000, 0u);
    // Place 99 must hold player 99, place 100 player 1000 and place 5100 player 6000, so no batch
    // may be missing before a later one.
    for (std::size_t i = 0; i < back.size(); ++i)
        ASSERT_EQ(back[i], player(i < 100 ? int(i) : int(1000 + i - 100)));
}

}  // namespace
}  // namespace brantolo::store
