// Realistic player grids for the benchmarks of the passes over them: squads of about 25 players,
// every cell in the form an import writes it.
#pragma once

#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "grid/number_text.h"

#include <QStringList>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace brantolo::bench {

inline const grid::NumberSettings kNumbers = grid::NumberSettings::pointDecimal();

// Squads of about 25 players, so the teams number in the thousands and the names nearly match
// the rows; every cell is written in the form an import writes it.
// The rows in batches a grid takes in one copy each, made one after another: 2.8 million rows as
// string lists would take gigabytes.
template <typename Take>
void playerRows(int count, const Take& take) {
    static const char* first[] = {"John",  "Erik", "Luca",  "Jan",  "Pierre", "Mateo", "Ole",
                                  "Tomas", "Ivan", "Kenji", "Ali",  "Marco",  "Sven",  "Diego",
                                  "Piotr", "Hugo", "Arne",  "Niko", "Raul",   "Timo"};
    static const char* last[] = {"Smith", "Johnson",  "Rossi",   "Novak", "Dubois", "Garcia",
                                 "Berg",  "Kowalski", "Tanaka",  "Meyer", "Silva",  "Larsen",
                                 "Costa", "Horvat",   "Nielsen", "Moreau"};
    const QStringList specialties = grid::SpecialtyNames();
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < count; ++i) {
        const int tsi = static_cast<int>(500 * std::pow(1000.0, pick(10000) / 10000.0));
        const int salary = 2500 + pick(60000);
        const int form = 1 + pick(8);
        const int experience = pick(20);
        const QString name = QString::fromLatin1(first[pick(20)]) + QLatin1Char(' ') +
                             QString::fromLatin1(last[pick(16)]) + QLatin1Char('-') +
                             QString::number(pick(count));
        take(QStringList{
            grid::FormatByPattern(i + 1, u"000", kNumbers),
            QString::number(100000000 + i),
            name,
            QStringLiteral("FC_Team %1").arg(i / 25),
            QString(),
            QStringLiteral("%1.%2").arg(17 + pick(19)).arg(pick(112), 3, 10, QLatin1Char('0')),
            grid::FormatByPattern(tsi, u"000,000", kNumbers),
            grid::FormatByPattern(salary / 10.0, u"000,000", kNumbers),
            QString::number(form),
            grid::FormatByPattern(experience, u"00", kNumbers),
            QString::number(pick(8)),
            QString::number(pick(6)),
            QString::number(pick(5)),
            QString::number(pick(6)),
            grid::FormatByPattern(pick(300), u"000", kNumbers),
            specialties[pick(7)],
            QString::number(pick(2)),
            QString::number(pick(3)),
            pick(10) == 0 ? QString::number(pick(6)) : QStringLiteral("-"),
            grid::FormatByPattern(tsi / (salary / 10.0) * 7.0 / (form == 8 ? 7 : form), u"0.00", kNumbers),
            grid::FormatByPattern(std::floor(tsi * (std::sqrt(experience) / 10 + 1)), u"000,000", kNumbers)});
    }
}

inline const std::vector<grid::RowBatch>& cachedRows(int count) {
    static std::map<int, std::vector<grid::RowBatch>> cache;
    std::vector<grid::RowBatch>& batches = cache[count];
    if (batches.empty()) {
        int made = 0;
        playerRows(count, [&](const QStringList& cells) {
            if (made++ % 8192 == 0) batches.emplace_back();
            batches.back().append(cells, QLatin1Char('#') + cells[1]);
        });
    }
    return batches;
}

// The rows of a grid of `count` players into `grid`, whose columns are the player grid's.
inline void fillPlayerGrid(grid::Grid& grid, int count) {
    for (const grid::RowBatch& batch : cachedRows(count)) grid.appendRows(batch);
}

inline std::unique_ptr<grid::Grid> playerGrid(int count) {
    auto grid = std::make_unique<grid::Grid>();
    const QStringList captions = grid::GetArray(grid::ColumnCatalogue).value();
    for (const QString& caption : captions) grid->appendColumn(caption, 400);
    for (const grid::RowBatch& batch : cachedRows(count)) grid->appendRows(batch);
    return grid;
}

}  // namespace brantolo::bench
