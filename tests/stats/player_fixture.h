// Small player grids for the filter, grouping and export tests: rows of 21 cells written the
// way an import writes them, under either number setting.
#pragma once

#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "grid/number_text.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace brantolo::test {

// The cells that the tests look at; the rest get plausible fixed texts.
struct Player {
    Player(QString name = {}, QString team = {}, QString age = QStringLiteral("25.123"), int tsi = 1000,
           int salary = 500, QString experience = QStringLiteral("05"),
           QString specialty = QStringLiteral("-"), QString injury = QStringLiteral("-"))
        : name(std::move(name)),
          team(std::move(team)),
          age(std::move(age)),
          tsi(tsi),
          salary(salary),
          experience(std::move(experience)),
          specialty(std::move(specialty)),
          injury(std::move(injury)) {}

    QString name;
    QString team;
    QString age;
    int tsi;
    int salary;
    QString experience;
    QString specialty;
    QString injury;
    QString pos;  // empty: numbered 001, 002, ... by position
};

inline QString padded(int value, const grid::NumberSettings& numbers) {
    return grid::FormatByPattern(value, u"000,000", numbers);
}

inline QStringList cellsOf(const Player& p, int position, const grid::NumberSettings& numbers) {
    const QString pos = p.pos.isEmpty() ? grid::FormatByPattern(position + 1, u"000", numbers) : p.pos;
    return {pos,
            QString::number(100000 + position),
            p.name,
            p.team,
            QString(),
            p.age,
            padded(p.tsi, numbers),
            padded(p.salary, numbers),
            QStringLiteral("6"),
            p.experience,
            QStringLiteral("4"),
            QStringLiteral("3"),
            QStringLiteral("2"),
            QStringLiteral("1"),
            QStringLiteral("007"),
            p.specialty,
            QStringLiteral("0"),
            QStringLiteral("0"),
            p.injury,
            grid::FormatByPattern(1.5, u"0.00", numbers),
            padded(p.tsi, numbers)};
}

// The 21 catalogue columns, all shown, and one row per player keyed "#" and its id.
inline void fillPlayers(grid::Grid& grid, const std::vector<Player>& players,
                        const grid::NumberSettings& numbers) {
    const QStringList captions = grid::GetArray(grid::ColumnCatalogue).value();
    for (const QString& caption : captions) grid.appendColumn(caption, 400);
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        const QStringList cells = cellsOf(players[i], i, numbers);
        grid.appendRow(cells, QLatin1Char('#') + cells[1]);
    }
}

// One column of every row, top to bottom.
inline QStringList columnOf(const grid::Grid& grid, int cell) {
    QStringList texts;
    for (int row = 0; row < grid.count(); ++row) texts.append(grid.cell(row, cell));
    return texts;
}

inline const grid::NumberSettings kBothSettings[] = {grid::NumberSettings::pointDecimal(),
                                                     grid::NumberSettings::commaDecimal()};

}  // namespace brantolo::test
