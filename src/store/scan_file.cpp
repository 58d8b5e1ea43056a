#include "store/scan_file.h"
#include "store/length_prefix.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace brantolo::store {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("brantolo::store::ScanFile", text);
}

// Version 2 of the schema. The rows of a list lie in runs of up to kRunRows rows, one table row
// per run, in the order they came (the runs' rowid): each row its key's length and key (UTF-8),
// its check mark, its cells' length and cells (StoredRows' encoding). A run per row would cost the
// writer a statement per row, and the file a record per row. The work left is at most one row of
// `work` and its items in order.
constexpr const char* kSchema = R"sql(
CREATE TABLE teams(seq INTEGER PRIMARY KEY, rows INTEGER NOT NULL, data BLOB NOT NULL);
CREATE TABLE players(seq INTEGER PRIMARY KEY, rows INTEGER NOT NULL, data BLOB NOT NULL);
CREATE TABLE work(kind INTEGER NOT NULL, total INTEGER NOT NULL, rest_is_list INTEGER NOT NULL,
                  rest_first INTEGER NOT NULL, rest_count INTEGER NOT NULL, rest_list BLOB);
CREATE TABLE work_items(seq INTEGER PRIMARY KEY, kind INTEGER NOT NULL, id INTEGER NOT NULL, name TEXT NOT NULL,
                        division INTEGER NOT NULL, why INTEGER NOT NULL, refused INTEGER NOT NULL,
                        refusal_code INTEGER, refusal_text TEXT NOT NULL);
)sql";

const char* tableOf(List list) {
    return list == List::Teams ? "teams" : "players";
}

// Rows per run: a run is a few hundred kilobytes, and a filter rewrites only the runs it touches.
constexpr std::size_t kRunRows = 1024;

void putRow(std::vector<char>& run, const StoredRows::Row& row) {
    putLength(run, static_cast<std::size_t>(row.key.size()));
    run.insert(run.end(), row.key.begin(), row.key.end());
    run.push_back(row.checked ? 1 : 0);
    putLength(run, static_cast<std::size_t>(row.cells.size()));
    run.insert(run.end(), row.cells.begin(), row.cells.end());
}

// Calls take(row) for each row of a run, in order; false for a run that does not read (damage).
template <typename Take>
bool forEachRow(const void* data, int bytes, std::int64_t rows, const Take& take) {
    const auto* at = static_cast<const unsigned char*>(data);
    const unsigned char* end = at + std::max(bytes, 0);
    std::int64_t seen = 0;
    while (at != end) {
        std::size_t keySize = 0, cellsSize = 0;
        if (!getLength(at, end, keySize) || keySize > std::size_t(end - at)) return false;
        const QByteArrayView key(reinterpret_cast<const char*>(at), qsizetype(keySize));
        at += keySize;
        if (at == end || *at > 1) return false;
        const bool checked = *at++ != 0;
        if (!getLength(at, end, cellsSize) || cellsSize > std::size_t(end - at)) return false;
        take(StoredRows::Row{key, checked,
                             QByteArrayView(reinterpret_cast<const char*>(at), qsizetype(cellsSize))});
        at += cellsSize;
        ++seen;
    }
    return seen == rows;
}

enum class Unusable { None, CannotOpen, Damaged, OtherVersion, NotOurs };

struct Verdict {
    Unusable unusable = Unusable::None;
    bool fresh = false;
    bool firstSchema = false;  // a row per table row: turned into runs before anything else
    QString detail;
};

// The name a file moved aside gets: its own name with the date before the ending.
QString asideName(const QString& folder, const QDateTime& now) {
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = QStringLiteral("scan-%1.sqlite").arg(stamp);
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = QStringLiteral("scan-%1-%2.sqlite").arg(stamp).arg(n);
    return name;
}

QString whyText(Unusable unusable, const QString& detail) {
    switch (unusable) {
        case Unusable::CannotOpen:
            return tr("The kept scan could not be opened (%1)").arg(detail);
        case Unusable::Damaged:
            return tr("The kept scan was damaged");
        case Unusable::OtherVersion:
            return tr("The kept scan was written by another version of Brantolo");
        case Unusable::NotOurs:
            return tr("The file of the kept scan is not Brantolo's");
        case Unusable::None:
            break;
    }
    return {};
}

bool isCorruption(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

struct ScanFile::Statements {
    sqlite3_stmt* insert[2] = {nullptr, nullptr};  // a run of rows
    std::vector<char> run;                         // the run being made
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    ~Statements() {
        for (sqlite3_stmt* s : {insert[0], insert[1], begin, commit, rollback}) sqlite3_finalize(s);
    }
};

QString ScanFile::damagedText() {
    return whyText(Unusable::Damaged, {});
}

QString ScanFile::pathIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("scan.sqlite"));
}

ScanFile::ScanFile(QString folder, int lockFd)
    : folder_(std::move(folder)), path_(pathIn(folder_)), lockFd_(lockFd) {}

ScanFile::~ScanFile() {
    closeDatabase();
    if (lockFd_ >= 0) ::close(lockFd_);  // the lock goes with the descriptor
}

ScanFile::Opening ScanFile::open(const QString& folder, const QDateTime& now) {
    Opening opening;
    if (folder.isEmpty()) return opening;
    if (!QDir().mkpath(folder)) {
        opening.notice = tr("The scan is not kept: its folder cannot be made.");
        return opening;
    }
    // The folder is the user's alone: others' bits are taken away, the owner's left as they are
    // (a folder the user made read-only stays so, and the scan is then not kept).
    struct stat folderInfo {};
    if (::stat(QFile::encodeName(folder).constData(), &folderInfo) == 0 && (folderInfo.st_mode & 077) != 0)
        ::chmod(QFile::encodeName(folder).constData(), folderInfo.st_mode & 0700);
    const QByteArray lockPath = QFile::encodeName(QDir(folder).filePath(QStringLiteral("scan.lock")));
    const int lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) {
        opening.notice = tr("The scan is not kept: its folder cannot be written.");
        return opening;
    }
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        opening.notice = tr("Another Brantolo is running and keeps the scan; this one does not keep it.");
        return opening;
    }
    std::unique_ptr<ScanFile> file(new ScanFile(folder, lockFd));
    const Result<void> opened = file->openDatabase();
    if (!opened) {
        // A file that cannot be used is moved aside and a new one begun; one that cannot be
        // written leaves the program without keeping.
        opening.notice = file->setAsideNeeded_ ? file->setAsideAndRenew(opened.error(), now) : opened.error();
        if (!file->db_) return opening;
    }
    opening.file = std::move(file);
    return opening;
}

// Opens the file, checks that it is a scan of this schema (or makes one in an empty file) and
// prepares the statements. A failure's reason is the status line's text, from whyText().
Result<void> ScanFile::openDatabase() {
    setAsideNeeded_ = false;
    const QByteArray path = QFile::encodeName(path_);
    const QFileInfo info(path_);
    Verdict verdict;
    if (info.exists() && !info.isFile()) {
        verdict.unusable = Unusable::CannotOpen;
        verdict.detail = tr("not a file");
    } else {
        // Made by us first, the user's alone, before SQLite opens it (its WAL and index files
        // take the file's permissions).
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return Result<void>::failure(tr("The scan is not kept: its file cannot be written."));
        ::fchmod(fd, 0600);
        ::close(fd);
        const int rc =
            sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            verdict.unusable = Unusable::CannotOpen;
            verdict.detail = QString::fromUtf8(sqlite3_errstr(rc));
        } else if (sqlite3_db_readonly(db_, "main") == 1) {
            closeDatabase();
            return Result<void>::failure(tr("The scan is not kept: its file cannot be written."));
        }
    }
    if (verdict.unusable == Unusable::None) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 0);
        auto readNumber = [this](const char* sql, std::int64_t& value) {
            sqlite3_stmt* s = nullptr;
            int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) value = sqlite3_column_int64(s, 0), rc = SQLITE_OK;
            sqlite3_finalize(s);
            return rc;
        };
        std::int64_t application = 0, version = 0, tables = 0;
        int rc = readNumber("PRAGMA application_id", application);
        if (rc == SQLITE_OK) rc = readNumber("PRAGMA user_version", version);
        if (rc == SQLITE_OK) rc = readNumber("SELECT count(*) FROM sqlite_master", tables);
        if (rc != SQLITE_OK) {
            verdict.unusable = isCorruption(rc) ? Unusable::Damaged : Unusable::CannotOpen;
            verdict.detail = QString::fromUtf8(sqlite3_errstr(rc));
        } else if (application == 0 && version == 0 && tables == 0) {
            verdict.fresh = true;
        } else if (application != kApplicationId) {
            verdict.unusable = Unusable::NotOurs;
        } else if (version == 1) {
            verdict.firstSchema = true;
        } else if (version != kSchemaVersion) {
            verdict.unusable = Unusable::OtherVersion;
        }
    }
    if (verdict.unusable == Unusable::None) {
        // A file of ours takes our statements before anything in it is changed.
        Result<void> set = verdict.fresh         ? Result<void>::success()
                           : verdict.firstSchema ? checkFirstSchema()
                                                 : prepare();
        if (set) set = exec("PRAGMA journal_mode=WAL");
        if (set) set = exec("PRAGMA synchronous=NORMAL");
        if (set && verdict.firstSchema) set = leaveFirstSchema();
        if (set && verdict.fresh) {
            set = exec("BEGIN");
            if (set) set = exec(kSchema);
            if (set)
                set =
                    exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId).toUtf8().constData());
            if (set)
                set = exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion).toUtf8().constData());
            if (set) set = exec("COMMIT");
            if (set) set = prepare();
        }
        if (set) return set;
        verdict.unusable = Unusable::Damaged;
        if (!verdict.fresh) {
            // Tables that do not take our statements: a file of ours it cannot be.
            const int code = sqlite3_extended_errcode(db_);
            if (!isCorruption(code)) verdict.unusable = Unusable::NotOurs;
        } else {
            verdict.unusable = Unusable::CannotOpen;
            verdict.detail = set.error();
        }
    }
    closeDatabase();
    setAsideNeeded_ = true;
    return Result<void>::failure(whyText(verdict.unusable, verdict.detail));
}

Result<void> ScanFile::prepare() {
    statements_ = std::make_unique<Statements>();
    auto make = [this](const char* sql, sqlite3_stmt** into) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, into, nullptr) == SQLITE_OK;
    };
    const bool ok = make("INSERT INTO teams(rows, data) VALUES(?, ?)", &statements_->insert[0]) &&
                    make("INSERT INTO players(rows, data) VALUES(?, ?)", &statements_->insert[1]) &&
                    make("BEGIN IMMEDIATE", &statements_->begin) && make("COMMIT", &statements_->commit) &&
                    make("ROLLBACK", &statements_->rollback);
    if (!ok) return lastFailure();
    // The row statements above never read the work tables: their shape is checked too.
    auto readable = [this](const char* sql) {
        sqlite3_stmt* probe = nullptr;
        const bool prepared = sqlite3_prepare_v2(db_, sql, -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        return prepared;
    };
    if (!readable("SELECT kind, total, rest_is_list, rest_first, rest_count, rest_list FROM work") ||
        !readable(
            "SELECT kind, id, name, division, why, refused, refusal_code, refusal_text FROM work_items"))
        return lastFailure();
    return Result<void>::success();
}

// The first schema's tables, as that schema shaped them, read before anything is changed.
Result<void> ScanFile::checkFirstSchema() {
    for (const char* sql :
         {"SELECT key, checked, cells FROM teams", "SELECT key, checked, cells FROM players",
          "SELECT kind, total, rest_is_list, rest_first, rest_count, rest_list FROM work",
          "SELECT kind, id, name, division, why, refused, refusal_code, refusal_text FROM work_items"}) {
        sqlite3_stmt* probe = nullptr;
        const bool prepared = sqlite3_prepare_v2(db_, sql, -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        if (!prepared) return lastFailure();
    }
    return Result<void>::success();
}

// The first schema's rows, a table row each, become runs in one transaction: the file holds the
// one schema or the other, never half of both.
Result<void> ScanFile::leaveFirstSchema() {
    Result<void> done = exec(
        "BEGIN IMMEDIATE; ALTER TABLE teams RENAME TO first_teams; ALTER TABLE players RENAME TO "
        "first_players; "
        "CREATE TABLE teams(seq INTEGER PRIMARY KEY, rows INTEGER NOT NULL, data BLOB NOT NULL); "
        "CREATE TABLE players(seq INTEGER PRIMARY KEY, rows INTEGER NOT NULL, data BLOB NOT NULL)");
    if (done) done = prepare();
    for (const List list : {List::Teams, List::Players}) {
        if (!done) break;
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = QStringLiteral("SELECT key, checked, cells FROM first_%1 ORDER BY seq")
                                   .arg(QLatin1String(tableOf(list)))
                                   .toUtf8();
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK) done = lastFailure();
        StoredRows rows;
        int rc = SQLITE_OK;
        while (done && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            rows.appendEncoded(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(s, 0)),
                                              sqlite3_column_bytes(s, 0)),
                               sqlite3_column_int(s, 1) != 0,
                               QByteArrayView(static_cast<const char*>(sqlite3_column_blob(s, 2)),
                                              sqlite3_column_bytes(s, 2)));
            if (rows.size() >= kRunRows) {
                done = insertRuns(list, rows);
                rows.clear();
            }
        }
        if (done && rc != SQLITE_DONE) done = lastFailure();
        sqlite3_finalize(s);
        if (done) done = insertRuns(list, rows);
    }
    if (done)
        done = exec(
            QStringLiteral("DROP TABLE first_teams; DROP TABLE first_players; PRAGMA user_version=%1; COMMIT")
                .arg(kSchemaVersion)
                .toUtf8()
                .constData());
    if (!done) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        statements_.reset();
    }
    return done;
}

// The rows as runs of the list, inside the transaction that runs.
Result<void> ScanFile::insertRuns(List list, const StoredRows& rows) {
    sqlite3_stmt* insert = statements_->insert[list == List::Teams ? 0 : 1];
    std::vector<char>& run = statements_->run;
    for (std::size_t from = 0; from < rows.size(); from += kRunRows) {
        const std::size_t to = std::min(rows.size(), from + kRunRows);
        run.clear();
        for (std::size_t i = from; i < to; ++i) putRow(run, rows.row(i));
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(to - from));
        sqlite3_bind_blob(insert, 2, run.data(), static_cast<int>(run.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(insert);
        const Result<void> why = rc == SQLITE_DONE ? Result<void>::success() : lastFailure();
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        if (!why) return why;
    }
    return Result<void>::success();
}

void ScanFile::closeDatabase() {
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

Result<void> ScanFile::lastFailure() const {
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    QString why;
    switch (code & 0xFF) {
        case SQLITE_FULL:
            why = tr("the disk is full");
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            why = tr("the file cannot be written");
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            why = tr("the file is damaged");
            break;
        case SQLITE_IOERR:
            why = tr("the disk refused a write");
            break;
        default:
            why = QString::fromUtf8(sqlite3_errstr(code));
    }
    return Result<void>::failure(why);
}

Result<void> ScanFile::exec(const char* sql) const {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return lastFailure();
    return Result<void>::success();
}

Result<void> ScanFile::append(const StoredRows& teams, const StoredRows& players, const KeptWork* work) {
    if (!db_) return Result<void>::failure(tr("the file cannot be written"));
    sqlite3_reset(statements_->begin);
    if (sqlite3_step(statements_->begin) != SQLITE_DONE) return lastFailure();
    auto rollback = [this](const Result<void>& why) {
        sqlite3_reset(statements_->rollback);
        sqlite3_step(statements_->rollback);
        return why;
    };
    for (const List list : {List::Teams, List::Players})
        if (const Result<void> written = insertRuns(list, list == List::Teams ? teams : players); !written)
            return rollback(written);
    if (work) {
        const Result<void> written = setWork(*work);
        if (!written) return rollback(written);
    }
    sqlite3_reset(statements_->commit);
    if (sqlite3_step(statements_->commit) != SQLITE_DONE) return rollback(lastFailure());
    return Result<void>::success();
}

Result<void> ScanFile::remove(List list, const std::vector<QByteArray>& keys) {
    if (!db_) return Result<void>::failure(tr("the file cannot be written"));
    if (keys.empty()) return Result<void>::success();
    // One pass over the list's runs: a run that holds a key that goes is written anew without it
    // (or goes, when none of its rows stays). The list has no index on its keys: it would cost
    // room in every row for the rare filter.
    std::unordered_set<std::string_view> gone;
    gone.reserve(keys.size());
    for (const QByteArray& key : keys)
        gone.insert(std::string_view(key.constData(), std::size_t(key.size())));
    const QString table = QLatin1String(tableOf(list));
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* rewrite = nullptr;
    sqlite3_stmt* drop = nullptr;
    Result<void> done = exec("BEGIN IMMEDIATE");
    if (done &&
        (sqlite3_prepare_v2(
             db_,
             QStringLiteral("SELECT seq, rows, data FROM %1 WHERE seq > ? ORDER BY seq LIMIT 1")
                 .arg(table)
                 .toUtf8()
                 .constData(),
             -1, &next, nullptr) != SQLITE_OK ||
         sqlite3_prepare_v2(
             db_,
             QStringLiteral("UPDATE %1 SET rows = ?, data = ? WHERE seq = ?").arg(table).toUtf8().constData(),
             -1, &rewrite, nullptr) != SQLITE_OK ||
         sqlite3_prepare_v2(db_,
                            QStringLiteral("DELETE FROM %1 WHERE seq = ?").arg(table).toUtf8().constData(),
                            -1, &drop, nullptr) != SQLITE_OK))
        done = lastFailure();
    std::vector<char> kept;
    for (sqlite3_int64 after = 0; done;) {
        sqlite3_reset(next);
        sqlite3_bind_int64(next, 1, after);
        const int rc = sqlite3_step(next);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            done = lastFailure();
            break;
        }
        after = sqlite3_column_int64(next, 0);
        const std::int64_t rows = sqlite3_column_int64(next, 1);
        std::int64_t left = 0;
        kept.clear();
        const bool read =
            forEachRow(sqlite3_column_blob(next, 2), sqlite3_column_bytes(next, 2), rows,
                       [&](const StoredRows::Row& row) {
                           if (gone.count(std::string_view(row.key.data(), std::size_t(row.key.size()))))
                               return;
                           putRow(kept, row);
                           ++left;
                       });
        sqlite3_reset(next);
        if (!read) {
            done = Result<void>::failure(tr("the file is damaged"));
            break;
        }
        if (left == rows) continue;
        sqlite3_stmt* change = left == 0 ? drop : rewrite;
        sqlite3_reset(change);
        if (left == 0) {
            sqlite3_bind_int64(drop, 1, after);
        } else {
            sqlite3_bind_int64(rewrite, 1, left);
            sqlite3_bind_blob(rewrite, 2, kept.data(), static_cast<int>(kept.size()), SQLITE_STATIC);
            sqlite3_bind_int64(rewrite, 3, after);
        }
        if (sqlite3_step(change) != SQLITE_DONE) done = lastFailure();
        sqlite3_reset(change);
    }
    sqlite3_finalize(next);
    sqlite3_finalize(rewrite);
    sqlite3_finalize(drop);
    if (done) done = exec("COMMIT");
    if (!done) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

Result<void> ScanFile::clear() {
    if (!db_) return Result<void>::failure(tr("the file cannot be written"));
    Result<void> done = exec(
        "BEGIN IMMEDIATE; DELETE FROM teams; DELETE FROM players; DELETE FROM work; DELETE FROM work_items; "
        "COMMIT");
    if (!done) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return done;
    }
    // The file shrinks back: the emptied pages leave it, and the log is cut to nothing.
    done = exec("VACUUM");
    if (done) done = exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return done;
}

Result<void> ScanFile::setWork(const KeptWork& work) {
    if (!db_) return Result<void>::failure(tr("the file cannot be written"));
    const bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
    Result<void> done = ownTransaction ? exec("BEGIN IMMEDIATE") : Result<void>::success();
    if (done) done = exec("DELETE FROM work; DELETE FROM work_items");
    if (done && !work.empty()) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "INSERT INTO work VALUES(?, ?, ?, ?, ?, ?)", -1, &s, nullptr) !=
            SQLITE_OK) {
            done = lastFailure();
        } else {
            sqlite3_bind_int(s, 1, work.kind);
            sqlite3_bind_int64(s, 2, work.total);
            sqlite3_bind_int(s, 3, work.restIsList ? 1 : 0);
            sqlite3_bind_int64(s, 4, work.restFirst);
            sqlite3_bind_int64(s, 5, work.restCount);
            if (work.restIsList)
                sqlite3_bind_blob(s, 6, work.restList.data(),
                                  static_cast<int>(work.restList.size() * sizeof(std::int32_t)),
                                  SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE) done = lastFailure();
        }
        sqlite3_finalize(s);
        s = nullptr;
        if (done &&
            sqlite3_prepare_v2(db_,
                               "INSERT INTO work_items(kind, id, name, division, why, refused, refusal_code, "
                               "refusal_text) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, &s, nullptr) != SQLITE_OK)
            done = lastFailure();
        for (std::size_t i = 0; done && i < work.items.size(); ++i) {
            const KeptItem& item = work.items[i];
            const QByteArray name = item.name.toUtf8();
            const QByteArray refusal = item.refusalText.toUtf8();
            sqlite3_reset(s);
            sqlite3_bind_int(s, 1, item.kind);
            sqlite3_bind_int(s, 2, item.id);
            sqlite3_bind_text(s, 3, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 4, item.division);
            sqlite3_bind_int(s, 5, item.why);
            sqlite3_bind_int(s, 6, item.refused ? 1 : 0);
            if (item.refusalCode)
                sqlite3_bind_int(s, 7, *item.refusalCode);
            else
                sqlite3_bind_null(s, 7);
            sqlite3_bind_text(s, 8, refusal.constData(), static_cast<int>(refusal.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE) done = lastFailure();
        }
        sqlite3_finalize(s);
    }
    if (ownTransaction) {
        if (done) done = exec("COMMIT");
        if (!done) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return done;
}

std::int64_t ScanFile::count(List list) const {
    if (!db_) return 0;
    sqlite3_stmt* s = nullptr;
    std::int64_t n = 0;
    const QByteArray sql =
        QStringLiteral("SELECT coalesce(sum(rows), 0) FROM %1").arg(QLatin1String(tableOf(list))).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

std::int64_t ScanFile::countAtMost(List list) const {
    return count(list);
}

Result<void> ScanFile::read(List list, std::size_t batch,
                            const std::function<bool(StoredRows&&)>& take) const {
    if (!db_) return Result<void>::failure(tr("the file cannot be read"));
    sqlite3_stmt* s = nullptr;
    const QByteArray sql =
        QStringLiteral("SELECT rows, data FROM %1 ORDER BY seq").arg(QLatin1String(tableOf(list))).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK) return lastFailure();
    StoredRows rows;
    int rc = SQLITE_OK;
    bool going = true;
    bool damaged = false;
    while (going && !damaged && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        damaged = !forEachRow(sqlite3_column_blob(s, 1), sqlite3_column_bytes(s, 1),
                              sqlite3_column_int64(s, 0), [&](const StoredRows::Row& row) {
                                  if (!going) return;
                                  rows.appendEncoded(row.key, row.checked, row.cells);
                                  if (rows.size() >= batch) {
                                      going = take(std::move(rows));
                                      rows = StoredRows();
                                  }
                              });
    }
    const Result<void> why = damaged ? Result<void>::failure(tr("the file is damaged"))
                             : (rc == SQLITE_DONE || !going) ? Result<void>::success()
                                                             : lastFailure();
    sqlite3_finalize(s);
    if (!why) return why;
    if (going && !rows.empty()) take(std::move(rows));
    return why;
}

Result<std::optional<KeptWork>> ScanFile::readWork() const {
    using Answer = Result<std::optional<KeptWork>>;
    if (!db_) return Answer::failure(tr("the file cannot be read"));
    sqlite3_stmt* s = nullptr;
    std::optional<KeptWork> work;
    if (sqlite3_prepare_v2(db_,
                           "SELECT kind, total, rest_is_list, rest_first, rest_count, rest_list FROM work",
                           -1, &s, nullptr) != SQLITE_OK)
        return Answer::failure(lastFailure().error());
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        KeptWork w;
        w.kind = sqlite3_column_int(s, 0);
        w.total = sqlite3_column_int64(s, 1);
        w.restIsList = sqlite3_column_int(s, 2) != 0;
        w.restFirst = sqlite3_column_int64(s, 3);
        w.restCount = sqlite3_column_int64(s, 4);
        const auto* list = static_cast<const char*>(sqlite3_column_blob(s, 5));
        const int bytes = sqlite3_column_bytes(s, 5);
        w.restList.resize(static_cast<std::size_t>(bytes) / sizeof(std::int32_t));
        if (!w.restList.empty())
            std::memcpy(w.restList.data(), list, w.restList.size() * sizeof(std::int32_t));
        work = std::move(w);
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Answer::failure(lastFailure().error());
    if (!work) return Answer(std::optional<KeptWork>());
    if (sqlite3_prepare_v2(
            db_,
            "SELECT kind, id, name, division, why, refused, refusal_code, refusal_text FROM work_items "
            "ORDER BY seq",
            -1, &s, nullptr) != SQLITE_OK)
        return Answer::failure(lastFailure().error());
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        KeptItem item;
        item.kind = sqlite3_column_int(s, 0);
        item.id = sqlite3_column_int(s, 1);
        item.name = QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(s, 2)),
                                      sqlite3_column_bytes(s, 2));
        item.division = sqlite3_column_int(s, 3);
        item.why = sqlite3_column_int(s, 4);
        item.refused = sqlite3_column_int(s, 5) != 0;
        if (sqlite3_column_type(s, 6) != SQLITE_NULL) item.refusalCode = sqlite3_column_int(s, 6);
        item.refusalText = QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(s, 7)),
                                             sqlite3_column_bytes(s, 7));
        work->items.push_back(std::move(item));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Answer::failure(lastFailure().error());
    return Answer(std::move(work));
}

QString ScanFile::setAsideAndRenew(const QString& why, const QDateTime& now) {
    closeDatabase();
    const QString aside = asideName(folder_, now);
    const QDir folder(folder_);
    bool moved = QFile::rename(path_, folder.filePath(aside));
    for (const char* part : {"-wal", "-shm"}) {
        const QString from = path_ + QLatin1String(part);
        if (QFileInfo::exists(from))
            moved = QFile::rename(from, folder.filePath(aside + QLatin1String(part))) && moved;
    }
    if (!moved) return tr("%1, and it cannot be set aside; the scan is not kept.").arg(why);
    const Result<void> renewed = openDatabase();
    if (!renewed)
        return tr("%1; it was set aside as %2, and a new one cannot be made: %3")
            .arg(why, aside, renewed.error());
    return tr("%1; it was set aside as %2 and a new one begun.").arg(why, aside);
}

}  // namespace brantolo::store
