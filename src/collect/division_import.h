// Division import: reading the id field (one division id or a range), tidying team names, and
// importing every team of one division or of a range of divisions, with the progress the window
// shows through a set of hooks.
#pragma once

#include "collect/import_progress.h"
#include "collect/import_tally.h"
#include "collect/team_import.h"
#include "grid/number_text.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brantolo::collect {

// One number in the user's settings, blanks around it ignored, a fraction rounded halves to even.
// No value for anything else, and for a number outside the signed 32-bit range.
std::optional<std::int32_t> ConvertId(QStringView text, const grid::NumberSettings& numbers);

struct IdRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The divisions of an import, in import order: a range of ids, which is never spelled out (it may
// hold every id there is), or a list of ids as the service gives a level's divisions.
class DivisionIds final {
public:
    DivisionIds() = default;
    // first..last in ascending order; none when first > last.
    explicit DivisionIds(IdRange range) : first_(range.first), count_(rangeCount(range)) {}
    explicit DivisionIds(std::vector<std::int32_t> list)
        : list_(std::move(list)), count_(static_cast<std::int64_t>(list_.size())), isList_(true) {}

    std::int64_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The index-th division, 0 <= index < size().
    std::int32_t operator[](std::int64_t index) const {
        return isList_ ? list_[static_cast<std::size_t>(index)] : static_cast<std::int32_t>(first_ + index);
    }
    // The ids as a range (none for a list, and for an empty range), or as the list they are.
    std::optional<IdRange> range() const {
        if (isList_ || count_ == 0) return std::nullopt;
        return IdRange{static_cast<std::int32_t>(first_), static_cast<std::int32_t>(first_ + count_ - 1)};
    }
    bool isList() const { return isList_; }
    const std::vector<std::int32_t>& list() const { return list_; }
    // The divisions from the index-th on (none when index >= size()); a range stays a range.
    DivisionIds from(std::int64_t index) const {
        if (index >= count_) return isList_ ? DivisionIds(std::vector<std::int32_t>{}) : DivisionIds();
        if (isList_) return DivisionIds(std::vector<std::int32_t>(list_.begin() + index, list_.end()));
        return DivisionIds(IdRange{static_cast<std::int32_t>(first_ + index),
                                   static_cast<std::int32_t>(first_ + count_ - 1)});
    }
    // The same ids in the same order.
    friend bool operator==(const DivisionIds& a, const DivisionIds& b) {
        if (a.count_ != b.count_) return false;
        if (a.isList_ == b.isList_)
            return a.isList_ ? a.list_ == b.list_ : a.first_ == b.first_ || a.count_ == 0;
        for (std::int64_t i = 0; i < a.count_; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    static std::int64_t rangeCount(IdRange range) {
        return range.first > range.last ? 0 : std::int64_t{range.last} - range.first + 1;
    }

    std::int64_t first_ = 0;
    std::vector<std::int32_t> list_;
    std::int64_t count_ = 0;
    bool isList_ = false;
};

// The id field split at its first "-": "12" gives 12..12, "12-14" gives 12..14, "14-12" gives
// {14, 12}, a range that holds no id. No value when either side is not an id ("", "-5", "12-",
// "12-13-14", letters), so that a refused text starts no download.
std::optional<IdRange> ParseDivisionIds(const QString& text, const grid::NumberSettings& numbers);

// "_" becomes " ", every letter that begins a word upper case and every other one lower case
// (a word begins at the start and after a space, NUL, tab, LF, VT, FF or CR), then "Fc" becomes
// "FC". Works on code points; the length never changes.
QString ConvertTeamName(const QString& name);

// What a division import tells the window, and asks of it. Any hook may be empty.
struct DivisionHooks {
    std::function<int()> progressMaximum;  // the bar's maximum
    std::function<void(int)> setProgress;  // the bar's value
    std::function<void()> showProgress;    // make the bar visible (after its value is 0)
    std::function<void()> teamDone;        // after each team, before pending events: header counts
    // Once when the bar is shown and once after each team. While it waits for an answer the
    // import also lets pending events run, on its own.
    std::function<void()> eventPass;
    // Asked after each team (and division) and while an answer is waited for; true ends the
    // import: nothing more is sent, not even another attempt.
    std::function<bool()> stopRequested;
    // Asked once, when a stop is seen: true (a user's Stop) still turns into rows, in import
    // order, the answers already in flight that come within kStopGrace, and tells the import as
    // stopped; false or empty (a close) drops them at once.
    std::function<bool()> keepArriving;
    std::function<void()> enableDeleteAll;  // after every division
    // After each team and each division: how far the import is.
    std::function<void(const ImportProgress&)> progressed;
};

// How long a Stop waits for the answers already in flight.
inline constexpr std::chrono::milliseconds kStopGrace{1000};

// The league table (TeamID, TeamName) of a league-details answer; no value for an answer that
// cannot be read and for the service's error document (an expired session), which reads as a
// table without teams.
std::optional<service::ElementTable> LeagueTeamsFromAnswer(service::clsHTComm& comm, const QString& answer);

// Imports the teams of one division in the order of its league table. A division whose league
// details cannot be downloaded or read is counted in tally.divisionsFailed; a team whose id is
// not a number is counted failed and the others still imported.
void AddDivision(ImportContext& context, std::int32_t npDivisionID, const DivisionHooks& hooks,
                 ImportTally& tally);

// Imports the divisions first..last in ascending order (none when first > last); a failed
// division does not stop the range. Ends early when stopRequested answers true.
void AddDivisionRange(ImportContext& context, IdRange range, const DivisionHooks& hooks, ImportTally& tally);

// The same for any divisions, in the order given: a list imports exactly as a range of the same
// ids would. All three go through the import pipeline (import_pipeline.h): the downloads run up
// to context.maxParallel at once, and the outcome is that of one download at a time.
void AddDivisions(ImportContext& context, const DivisionIds& divisions, const DivisionHooks& hooks,
                  ImportTally& tally);

}  // namespace brantolo::collect
