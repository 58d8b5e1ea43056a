#include "stats/group.h"

#include "stats/column_entry.h"
#include "stats/compare_values.h"

#include "grid/flat_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace brantolo::stats {
namespace {

enum class Aggregate { Count, Sum, Min, Max, Avg, None };

Aggregate aggregateOf(const QString& text) {
    if (text == QLatin1String("COUNT")) return Aggregate::Count;
    if (text == QLatin1String("SUM")) return Aggregate::Sum;
    if (text == QLatin1String("MIN")) return Aggregate::Min;
    if (text == QLatin1String("MAX")) return Aggregate::Max;
    if (text == QLatin1String("AVG")) return Aggregate::Avg;
    return Aggregate::None;
}

bool readsNumbers(Aggregate aggregate) {
    return aggregate == Aggregate::Sum || aggregate == Aggregate::Min || aggregate == Aggregate::Max ||
           aggregate == Aggregate::Avg;
}

// A cell's number for grouping: separators gone, the leading number, whole (halves to even).
// Beyond the 32-bit range the value is clamped rather than wrapped or dropped, so one absurd
// cell can only pull its own group to the limit.
std::int32_t groupNumberByRule(QStringView cell) {
    return grid::RoundToWholeSaturating(grid::LeadingNumber(StripSeparators(cell)));
}

}  // namespace

// Without a text of its own: with "." and "," gone the leading number has no point, so it is a
// sign and digits, whole already; only an exponent needs the rule itself.
std::int32_t GroupNumber(QStringView cell) {
    constexpr std::int64_t kBeyond = std::int64_t{1} << 32;  // saturates either way
    const auto ignored = [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(' ') ||
               c == QLatin1Char('\t') || c == QLatin1Char('\n');
    };
    qsizetype i = 0;
    const qsizetype n = cell.size();
    while (i < n && ignored(cell[i])) ++i;
    bool negative = false;
    if (i < n && (cell[i] == QLatin1Char('+') || cell[i] == QLatin1Char('-'))) {
        negative = cell[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const QChar c = cell[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            value = std::min(value * 10 + (c.unicode() - '0'), kBeyond);
        } else if (!ignored(c)) {
            if (c == QLatin1Char('E') || c == QLatin1Char('e') || c == QLatin1Char('D') ||
                c == QLatin1Char('d')) {
                return groupNumberByRule(cell);
            }
            break;
        }
    }
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

namespace {

// Key texts stay views into the player grid, which does not change while the groups are built.
using GroupKey = std::pair<grid::CellText, grid::CellText>;

// A group's key texts are those of its first row, read from the grid when asked: a group of a
// grouping by a nearly unique column (Name, about one group per row) stays small. Its sum or
// extreme lives beside it, only for the aggregates that read numbers, so that a pass touches no
// more memory than its aggregate needs.
struct Group {
    int firstRow = 0;
    int rows = 0;
};

// Whole numbers below 1e15 are written exactly as digits, so their texts under the shared
// pattern can be made directly; a grouping by a near-unique column writes one per row.
bool isPlainWhole(double value) {
    return std::fabs(value) < 1e15 && value == std::trunc(value);
}

// The decimal digits of a plain whole number's magnitude, most significant first.
struct WholeDigits {
    char digits[20];
    qsizetype size = 0;
    explicit WholeDigits(double value) {
        auto magnitude = static_cast<std::uint64_t>(std::fabs(value));
        char reversed[20];
        do {
            reversed[size++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude > 0);
        for (qsizetype k = 0; k < size; ++k) digits[k] = reversed[size - 1 - k];
    }
};

// One pattern for all shown numbers: as many "0" as the longest leading number, written again,
// and ".00" when any number needs decimals.
struct SharedPattern {
    qsizetype width = 0;
    bool decimals = false;
    QString text;
};

template <typename ValueOf>
SharedPattern sharedPattern(std::size_t count, const ValueOf& valueOf, const grid::NumberSettings& numbers) {
    SharedPattern pattern;
    for (std::size_t i = 0; i < count; ++i) {
        const double value = valueOf(i);
        if (isPlainWhole(value)) {
            pattern.width = std::max(pattern.width, WholeDigits(value).size + (value < 0 ? 1 : 0));
            continue;
        }
        const QString text = grid::NumberText(value, numbers);
        pattern.decimals =
            pattern.decimals || text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
        pattern.width = std::max(pattern.width, grid::NumberText(grid::LeadingNumber(text), numbers).size());
    }
    pattern.text = QString(pattern.width, QLatin1Char('0'));
    if (pattern.decimals) pattern.text += QLatin1String(".00");
    return pattern;
}

// Into `text`, whose room is kept from row to row: a grouping by a near-unique column writes one
// value per row.
void writeShownText(QString& text, double value, const SharedPattern& pattern,
                    const grid::NumberSettings& numbers) {
    if (!isPlainWhole(value)) {
        text = grid::FormatByPattern(value, pattern.text, numbers);
        return;
    }
    const WholeDigits digits(value);
    text.resize(0);
    if (value < 0) text += QLatin1Char('-');
    for (qsizetype k = digits.size; k < pattern.width; ++k) text += QLatin1Char('0');
    text += QLatin1String(digits.digits, digits.size);
    if (pattern.decimals) {
        text += numbers.decimal;
        text += QLatin1String("00");
    }
}

void buildColumns(grid::Grid& group, const GroupRequest& request, Aggregate aggregate, bool pairs,
                  bool hasSecond) {
    group.appendColumn(request.keyText);
    if (pairs) group.appendColumn(request.secondText);
    if (aggregate == Aggregate::Count) {
        group.appendColumn(QStringLiteral("COUNT"));
    } else {
        const QString& column = hasSecond ? request.secondText : request.keyText;
        group.appendColumn(request.aggregate + QLatin1String(" (") + column + QLatin1Char(')'));
    }
}

}  // namespace

bool GroupPlayers(const grid::Grid& players, grid::Grid& group, const GroupRequest& request,
                  const grid::NumberSettings& numbers, const std::atomic<bool>* stop) {
    constexpr int kRowsPerStopCheck = 16384;
    const auto stopped = [stop](int row) {
        return stop && row % kRowsPerStopCheck == 0 && stop->load(std::memory_order_relaxed);
    };
    const int keyCell = CellOfEntry(request.keyEntry);
    if (keyCell < 0) return false;
    const int secondCell = request.secondText.isEmpty() ? -1 : CellOfEntry(request.secondEntry);
    const bool hasSecond = secondCell >= 0;
    const Aggregate aggregate = aggregateOf(request.aggregate);
    const bool pairs = aggregate == Aggregate::Count && hasSecond;
    const int numberCell = hasSecond ? secondCell : keyCell;
    const bool numbered = readsNumbers(aggregate);

    const int total = players.count();
    // The key hashes first, in one pass down the grid; then each row looks its group up in a flat
    // index whose slots for rows some way ahead are already asked for. Grouping by a column that
    // is nearly unique (Name) makes about one group per row, and an index of 200 000 groups is
    // mostly outside the caches.
    std::vector<quint32> hashes(static_cast<std::size_t>(total));
    for (int row = 0; row < total; ++row) {
        if (stopped(row)) return false;
        players.prefetchCell(static_cast<std::size_t>(row), keyCell);
        if (pairs) players.prefetchCell(static_cast<std::size_t>(row), secondCell);
        quint32 hash = grid::FlatIndex::hashOf(players.cellText(row, keyCell));
        if (pairs) hash = hash * 0x9E3779B1U ^ grid::FlatIndex::hashOf(players.cellText(row, secondCell));
        hashes[static_cast<std::size_t>(row)] = hash;
    }
    constexpr std::size_t kSlotsAhead = 8;
    std::vector<Group> groups;
    const bool summing = aggregate == Aggregate::Sum || aggregate == Aggregate::Avg;
    const bool extremes = aggregate == Aggregate::Min || aggregate == Aggregate::Max;
    std::vector<double> sums;
    std::vector<std::int32_t> extreme;
    // Room for one group per row: pages the groups never reach are never handed to the program.
    groups.reserve(static_cast<std::size_t>(total));
    if (summing) sums.reserve(static_cast<std::size_t>(total));
    if (extremes) extreme.reserve(static_cast<std::size_t>(total));
    const auto keyOf = [&](const Group& g) {
        return GroupKey{players.cellText(g.firstRow, keyCell),
                        pairs ? players.cellText(g.firstRow, secondCell) : grid::CellText()};
    };
    grid::FlatIndex index;
    grid::Utf16Widener wide;
    index.reserve(static_cast<std::size_t>(total));
    for (std::size_t i = 0; i < kSlotsAhead && i < hashes.size(); ++i) index.prefetch(hashes[i]);
    for (int row = 0; row < total; ++row) {
        if (stopped(row)) return false;
        const auto at = static_cast<std::size_t>(row);
        if (at + kSlotsAhead < hashes.size()) index.prefetch(hashes[at + kSlotsAhead]);
        players.prefetchCell(at, keyCell);
        if (pairs || (numbered && numberCell != keyCell))
            players.prefetchCell(at, pairs ? secondCell : numberCell);
        const GroupKey key{players.cellText(row, keyCell),
                           pairs ? players.cellText(row, secondCell) : grid::CellText()};
        std::size_t found = index.find(
            hashes[at], [&](int group) { return keyOf(groups[static_cast<std::size_t>(group)]) == key; });
        const bool fresh = found == grid::FlatIndex::npos;
        if (fresh) {
            index.insert(hashes[at], static_cast<int>(groups.size()));
            groups.push_back({row});
            if (summing) sums.push_back(0.0);
            if (extremes) extreme.push_back(0);
        }
        const std::size_t inGroup =
            fresh ? groups.size() - 1 : static_cast<std::size_t>(index.numberAt(found));
        ++groups[inGroup].rows;
        if (!numbered) continue;
        const std::int32_t number = GroupNumber(wide(players.cellText(row, numberCell)));
        switch (aggregate) {
            case Aggregate::Sum:
            case Aggregate::Avg:
                sums[inGroup] += number;
                break;
            case Aggregate::Min:
                extreme[inGroup] = fresh ? number : std::min(extreme[inGroup], number);
                break;
            case Aggregate::Max:
                extreme[inGroup] = fresh ? number : std::max(extreme[inGroup], number);
                break;
            default:
                break;
        }
    }

    // The value shown for each group, made from it when its text is written.
    const auto valueOf = [&](std::size_t i) -> double {
        switch (aggregate) {
            case Aggregate::Count:
                return groups[i].rows;
            case Aggregate::Sum:
                return sums[i];
            case Aggregate::Avg:
                return sums[i] / groups[i].rows;
            default:
                return extreme[i];
        }
    };
    const bool valued = aggregate != Aggregate::None;
    const SharedPattern pattern = sharedPattern(valued ? groups.size() : 0, valueOf, numbers);

    group.clearRows();
    group.clearColumns();
    buildColumns(group, request, aggregate, pairs, hasSecond);
    // The key texts go straight from the player grid into the group rows, and each value is
    // written for its row as the row is made.
    const int cells = pairs ? 3 : 2;
    QString value;
    value.reserve(32);
    group.appendRows(groups.size(), cells, [&](std::size_t i, int cell) -> grid::CellText {
        if (cell == 0) return players.cellText(groups[i].firstRow, keyCell);
        if (pairs && cell == 1) return players.cellText(groups[i].firstRow, secondCell);
        if (!valued) return {};
        writeShownText(value, valueOf(i), pattern, numbers);
        return value;
    });
    // A group grid the user has sorted keeps its order for the new rows.
    group.restoreSortOrder();
    return true;
}

}  // namespace brantolo::stats
