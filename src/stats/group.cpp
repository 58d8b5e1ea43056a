#include "stats/group.h"

#include "stats/column_entry.h"
#include "stats/compare_values.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace brantolo {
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
std::int32_t groupNumber(QStringView cell) {
    return RoundToWholeSaturating(LeadingNumber(StripSeparators(cell)));
}

// Key texts stay views into the player grid, which does not change while the groups are built.
using GroupKey = std::pair<QStringView, QStringView>;

struct Group {
    GroupKey key;
    int rows = 0;
    double sum = 0.0;
    std::int32_t extreme = 0;
};

// One pattern for all shown numbers: as many "0" as the longest leading number, written again,
// and ".00" when any number needs decimals.
QString sharedPattern(const std::vector<double>& shown, const NumberSettings& numbers) {
    qsizetype width = 0;
    bool decimals = false;
    for (const double value : shown) {
        const QString text = NumberText(value, numbers);
        decimals = decimals || text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
        width = std::max(width, NumberText(LeadingNumber(text), numbers).size());
    }
    QString pattern(width, QLatin1Char('0'));
    if (decimals) pattern += QLatin1String(".00");
    return pattern;
}

void buildColumns(Grid& group, const GroupRequest& request, Aggregate aggregate, bool pairs, bool hasSecond) {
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

bool GroupPlayers(const Grid& players, Grid& group, const GroupRequest& request,
                  const NumberSettings& numbers) {
    const int keyCell = CellOfEntry(request.keyEntry);
    if (keyCell < 0) return false;
    const int secondCell = request.secondText.isEmpty() ? -1 : CellOfEntry(request.secondEntry);
    const bool hasSecond = secondCell >= 0;
    const Aggregate aggregate = aggregateOf(request.aggregate);
    const bool pairs = aggregate == Aggregate::Count && hasSecond;
    const int numberCell = hasSecond ? secondCell : keyCell;
    const bool numbered = readsNumbers(aggregate);

    const int total = players.count();
    std::vector<Group> groups;
    QHash<GroupKey, int> index;
    index.reserve(std::min(total, 1 << 16));
    for (int row = 0; row < total; ++row) {
        const GroupKey key{players.cellView(row, keyCell),
                           pairs ? players.cellView(row, secondCell) : QStringView()};
        auto found = index.find(key);
        const bool fresh = found == index.end();
        if (fresh) {
            found = index.insert(key, static_cast<int>(groups.size()));
            groups.push_back({key});
        }
        Group& g = groups[static_cast<std::size_t>(*found)];
        ++g.rows;
        if (!numbered) continue;
        const std::int32_t number = groupNumber(players.cellView(row, numberCell));
        switch (aggregate) {
            case Aggregate::Sum:
            case Aggregate::Avg:
                g.sum += number;
                break;
            case Aggregate::Min:
                g.extreme = fresh ? number : std::min(g.extreme, number);
                break;
            case Aggregate::Max:
                g.extreme = fresh ? number : std::max(g.extreme, number);
                break;
            default:
                break;
        }
    }

    std::vector<double> shown;
    if (aggregate != Aggregate::None) {
        shown.reserve(groups.size());
        for (const Group& g : groups) {
            switch (aggregate) {
                case Aggregate::Count:
                    shown.push_back(g.rows);
                    break;
                case Aggregate::Sum:
                    shown.push_back(g.sum);
                    break;
                case Aggregate::Avg:
                    shown.push_back(g.sum / g.rows);
                    break;
                default:
                    shown.push_back(g.extreme);
                    break;
            }
        }
    }
    const QString pattern = sharedPattern(shown, numbers);

    std::vector<QStringList> rows;
    rows.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        QStringList cells;
        cells.reserve(3);
        cells.append(groups[i].key.first.toString());
        if (pairs) cells.append(groups[i].key.second.toString());
        cells.append(shown.empty() ? QString() : FormatByPattern(shown[i], pattern, numbers));
        rows.push_back(std::move(cells));
    }

    group.clearRows();
    group.clearColumns();
    buildColumns(group, request, aggregate, pairs, hasSecond);
    group.appendRows(rows, {});
    // A group grid the user has sorted keeps its order for the new rows.
    group.restoreSortOrder();
    return true;
}

}  // namespace brantolo
