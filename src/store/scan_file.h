// ScanFile: the kept scan's SQLite file, scan.sqlite in the program's data folder, through
// SQLite's own C interface (prepared statements, one transaction per batch, the rows in runs of
// many rows to a table row, WAL with synchronous=NORMAL, the file and its folder the user's
// alone). It holds ONE scan: the rows of the
// current grids and what their import had still to do. The game's terms allow showing other teams'
// current figures but not tracking their players over time, so an earlier scan is never kept
// beside the current one: the file is emptied with the grids and replaced as they are.
//
// A file of the first schema (a table row per row) is turned into runs when it is opened. A file
// that cannot be used (not a database, damaged, of another schema version, not ours) is moved
// aside under its date, never deleted, and a new one is made. While one program keeps the
// scan, a second one is refused it (it runs without keeping). Used from one thread at a time.
#pragma once

#include "base/result.h"
#include "store/kept_work.h"
#include "store/stored_rows.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brantolo::store {

// The two lists of the scan.
enum class List { Teams, Players };

class ScanFile final {
public:
    // The schema this program writes and reads (PRAGMA user_version) and the file's mark as ours
    // (PRAGMA application_id).
    static constexpr int kSchemaVersion = 2;
    static constexpr int kApplicationId = 0x42726e74;  // "Brnt"

    // folder/scan.sqlite
    static QString pathIn(const QString& folder);

    struct Opening {
        std::unique_ptr<ScanFile> file;  // none: the program runs without keeping
        QString notice;                  // for the status line: a file moved aside, a refusal
    };
    // Opens or makes the file in `folder` (made 0700 when missing); `now` dates a file moved aside.
    static Opening open(const QString& folder, const QDateTime& now = QDateTime::currentDateTime());

    ~ScanFile();
    ScanFile(const ScanFile&) = delete;
    ScanFile& operator=(const ScanFile&) = delete;

    // Rows that came in, and the work left with them when given, in one transaction.
    Result<void> append(const StoredRows& teams, const StoredRows& players, const KeptWork* work = nullptr);
    // Removes the rows of the list whose keys are given (UTF-8), in one transaction.
    Result<void> remove(List list, const std::vector<QByteArray>& keys);
    // Empties the scan and gives the room back to the file system.
    Result<void> clear();
    // The work left (an empty value clears it).
    Result<void> setWork(const KeptWork& work);

    std::int64_t count(List list) const;
    // At least as many as the list's rows: the room to make for them. The rows of a run are
    // counted in its table row, so this reads one number per run.
    std::int64_t countAtMost(List list) const;
    // The list's rows in the order they came, `batch` at a time; the callback answers false to stop.
    Result<void> read(List list, std::size_t batch, const std::function<bool(StoredRows&&)>& take) const;
    Result<std::optional<KeptWork>> readWork() const;

    // Moves the file aside (why: what was found, such as damage while reading) and starts a new
    // one; the status line's notice.
    QString setAsideAndRenew(const QString& why, const QDateTime& now = QDateTime::currentDateTime());
    // The status line's words for damage found while reading.
    static QString damagedText();

    const QString& path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }

private:
    ScanFile(QString folder, int lockFd);
    Result<void> openDatabase();
    Result<void> prepare();
    // A file of the first schema, a table row per row: its shape checked, its rows made runs.
    Result<void> checkFirstSchema();
    Result<void> leaveFirstSchema();
    Result<void> insertRuns(List list, const StoredRows& rows);
    void closeDatabase();
    // The last statement's failure, in the status line's words.
    Result<void> lastFailure() const;
    Result<void> exec(const char* sql) const;

    QString folder_;
    QString path_;
    int lockFd_ = -1;
    bool setAsideNeeded_ = false;
    sqlite3* db_ = nullptr;
    struct Statements;
    std::unique_ptr<Statements> statements_;
};

}  // namespace brantolo::store
