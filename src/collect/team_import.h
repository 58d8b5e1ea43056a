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
#include <functional>
#include <vector>

namespace brantolo::service {
class TransferEngine;
}

namespace brantolo::collect {

// What an import works on; the window builds one per import.
struct ImportContext {
    grid::Grid& teams;
    grid::Grid& players;
    service::clsHTComm& comm;
    const QStringList& specialtyNames;
    grid::NumberSettings numbers;
    // Downloads in flight together: the engine they go through (none: the import makes one of
    // its own on the data client's session) and how many at once (1: one at a time).
    service::TransferEngine* transfers = nullptr;
    int maxParallel = 1;
};

enum class TeamOutcome : int { Added, AlreadyListed, Failed };

// Adds the team's row ("#" and the id as key, checked) and its players' rows in one grid
// insertion. A team already listed is not downloaded again. A failed download or the service's
// error document fails the team; its row stays. One player's bad value never costs the others:
// a player already listed is skipped, an unknown specialty is shown as received, a ratio that
// cannot be computed stays empty, a number sent as something else is shown as received.
// Never throws.
TeamOutcome AddTeam(ImportContext& context, std::int32_t npTeamID, const QString& name);

// AddTeam once it is known that the team is not listed: the team's row, then the rows of the
// players answer that answer() gives (it throws ServiceError for a failed download). Never throws.
TeamOutcome AddTeamFromAnswer(ImportContext& context, std::int32_t npTeamID, const QString& name,
                              const std::function<QString()>& answer);

// The key of a team's row: "#" and its id.
QString TeamKey(std::int32_t npTeamID);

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

// What reading a players answer needs, copied once per import: reading runs on worker threads,
// which share nothing that changes.
struct AnswerReading {
    service::AnswerShape shape;
    QStringList elementNames;  // PlayerElementNames(shape)
    QStringList specialtyNames;
    grid::NumberSettings numbers;
};
AnswerReading ReadingOf(const ImportContext& context);

// A players answer turned into rows, before any grid has seen it.
struct ReadTeam {
    bool failed = false;  // the download failed, or the answer held no squad but the service's error
    grid::RowBatch rows;  // made in the grid's own form, ready to move in
};

// Reads a players answer (answer() gives its text, or throws ServiceError for a failed
// download) into the team's rows. Touches no grid and no object of the import, so it may run on
// any thread. Never throws.
ReadTeam ReadPlayersAnswer(const AnswerReading& reading, const QString& teamName,
                           const std::function<QString()>& answer);

// The team's row and its read rows, added as AddTeamFromAnswer adds them. Never throws.
TeamOutcome AddReadTeam(ImportContext& context, std::int32_t npTeamID, const QString& name,
                        const ReadTeam& read);

}  // namespace brantolo::collect
