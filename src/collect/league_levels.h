// Whole levels of a country: the leagues of the world and the divisions of each of their levels,
// read from the service's own lists and kept for the run, and a level text ("6", "5-7") turned
// into the divisions to import, in the order the service lists them.
#pragma once

#include "base/result.h"
#include "service/cls_ht_comm.h"
#include "service/data_request.h"
#include "service/transfer_engine.h"

#include <QCollator>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brantolo::collect {

struct League {
    std::int32_t id = 0;
    QString name;
    int levels = 0;  // 1 to levels are the league's levels
};

// The division ids of each level of one league, in the service's order: divisions[level - 1].
using LevelDivisions = std::vector<std::vector<std::int32_t>>;

// The leagues of a world answer that are countries with active teams (a league marked as no
// country, or with no active team, is left out), sorted by name with the collator (then by id),
// each name as the service sent it. No value for a text that cannot be read, the service's error
// document, an answer without such leagues, or one whose league ids or numbers of levels are not
// whole numbers from 1 on: a list the program cannot trust is not offered.
std::optional<std::vector<League>> LeaguesFromAnswer(const QString& answer, const service::AnswerShape& shape,
                                                     const QCollator& collator);

// The levels a league's levels answer lists: each level from 1 on once, each with as many ids as
// its count says, each item read from its own element. No value for anything else, so that a
// level is imported whole or not at all.
std::optional<LevelDivisions> LevelsFromAnswer(const QString& answer, const service::AnswerShape& shape);

struct LevelSpan {
    int first = 0;
    int last = 0;
};

// A level ("6") or a range of levels ("5-7") of the league, blanks around either part ignored.
// A text that is no level, a level outside 1 to league.levels, or a range that runs backwards is
// refused with the status-bar line, which names the league's levels.
Result<LevelSpan> ReadLevels(const QString& text, const League& league);

// The divisions of the text's levels, level by level, each level in the service's order; refused
// as ReadLevels refuses, the levels being those listed. A pure function of its arguments.
Result<std::vector<std::int32_t>> DivisionsOfLevels(const QString& text, const League& league,
                                                    const LevelDivisions& levels);

// Sends one request and hands back its answer once it is in, letting the window's events run
// meanwhile; a request dropped by a stop ends with TransferFailure::Stop(). The window's fetch
// goes through the transfer engine, tests may answer directly.
using FetchAndWait = std::function<service::TransferEngine::Result(const service::DataRequest&)>;

// The leagues of the world and their levels, asked of the service once per run: the world the
// first time it is needed, the levels of a league the first time one of its levels is imported.
// A failed or unreadable answer is not kept, so the next use asks again.
class LeagueWorld final {
public:
    // Whether the service profile has these files at all.
    static bool Available(const service::clsHTComm& comm);

    // The leagues sorted by name; the reason is a status-bar line.
    Result<std::vector<League>> leagues(const service::clsHTComm& comm, const FetchAndWait& fetch);
    // The league with this id among those already read; none when there is no such league.
    std::optional<League> league(std::int32_t leagueId) const;
    // The levels of the league as its levels answer lists them; the reason is a status-bar
    // line. Where the list of countries counted another number of levels, the league kept takes
    // the number listed (league() gives it from then on) and levelsNote() tells the difference.
    Result<LevelDivisions> levels(const service::clsHTComm& comm, const League& league,
                                  const FetchAndWait& fetch);
    // The line that tells how the two lists disagree on the league's levels; empty when they agree
    // or its levels were not read yet.
    QString levelsNote(std::int32_t leagueId) const;

    // Requests this world sent (for the economical-use checks).
    int requestsSent() const { return requests_; }

private:
    std::optional<std::vector<League>> leagues_;
    QHash<std::int32_t, LevelDivisions> levels_;
    QHash<std::int32_t, QString> notes_;
    int requests_ = 0;
};

// The order of country names for the user: the system's, or English where the system has none
// (the C locale would put "Ísland" after "Sverige").
QCollator NameCollator();

// FetchAndWait through a transfer engine, waiting in the calling thread's event loop.
FetchAndWait FetchThrough(service::TransferEngine& engine, const service::HttpLimits& limits);

}  // namespace brantolo::collect
