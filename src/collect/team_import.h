// Team import: one team's row in the teams list and one row of 21 cell texts per player of its
// squad, downloaded through the data client. The texts written here are the texts that sorting,
// filtering, grouping and the clipboard work on.
#pragma once

#include "grid/grid.h"
#include "grid/number_text.h"
#include "service/cls_ht_comm.h"
#include "service/element_table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace brantolo::collect {

// What an import works on; the window builds one per import.
struct ImportContext {
    grid::Grid& teams;
    grid::Grid& players;
    service::clsHTComm& comm;
    const QStringList& specialtyNames;
    grid::NumberSettings numbers;
};

enum class TeamOutcome : int { Added, AlreadyListed, Failed };

// Adds the team's row ("#" and the id as key, checked) and its players' rows in one grid
// insertion. A team already listed is not downloaded again. A failed download or the service's
// error document fails the team; its row stays. One player's bad value never costs the others:
// a player already listed is skipped, an unknown specialty is shown as received, a ratio that
// cannot be computed stays empty, a number sent as something else is shown as received.
// Never throws.
TeamOutcome AddTeam(ImportContext& context, std::int32_t npTeamID, const QString& name);

// The 18 element names asked of the players answer, in the order of the element table.
const QStringList& PlayerElementNames();
// The same for a profile's answers: the first name element in PlayerName's place, further name
// elements after the 18.
QStringList PlayerElementNames(const service::AnswerShape& shape);

struct PlayerRows {
    std::vector<QStringList> rows;  // 21 cells each, cell 0 empty until renumbered
    std::vector<QString> keys;      // "#" and the PlayerID as received
};

// The player rows of a players table (columns as PlayerElementNames()) for the named team, one
// per table row and every one complete.
PlayerRows BuildPlayerRows(const service::ElementTable& table, const QString& teamName,
                           const QStringList& specialtyNames, const grid::NumberSettings& numbers);
// The same for a table read with PlayerElementNames(shape): the Name cell from the shape's name
// elements, specialties the names list lacks from its extra specialties.
PlayerRows BuildPlayerRows(const service::ElementTable& table, const service::AnswerShape& shape,
                           const QString& teamName, const QStringList& specialtyNames,
                           const grid::NumberSettings& numbers);

}  // namespace brantolo::collect
