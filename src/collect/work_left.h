// WorkLeft: what an import left undone, handed back by the import itself: the divisions or teams
// it never came to and those that failed after their attempts, with why, in import order. A
// Continue is a new import of this value; the kept scan stores it beside the rows.
#pragma once

#include "collect/division_import.h"
#include "service/service_refusal.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace brantolo::collect {

// Why a division or team is in the work left.
enum class WorkWhy {
    Left,           // the import ended before its turn (a stop, a halt, the login refused)
    Failed,         // no answer it could use after its attempts (not answering, a cut body, unreadable)
    WaitedTooLong,  // the service asked for a wait longer than is waited for
    Refused,        // an error document other than "does not exist" (refusal says which)
};

struct WorkItem {
    enum class Kind { Division, Team };
    Kind kind = Kind::Division;
    std::int32_t id = 0;
    // A team only: its name as the import had it (the team list's, or the league table's tidied
    // one) and the division it was listed in (0 for a team of the team list).
    QString name{};
    std::int32_t division = 0;
    WorkWhy why = WorkWhy::Left;
    std::optional<service::ServiceRefusal> refusal{};  // with WorkWhy::Refused
};

bool operator==(const WorkItem& a, const WorkItem& b);

struct WorkLeft {
    enum class Kind { Divisions, Teams };  // a division import (range, list, level) or the team list
    Kind kind = Kind::Divisions;
    // In import order: the divisions and teams that failed, then the teams of a division the
    // import ended in (their division's league table had come), each where it fell.
    std::vector<WorkItem> items{};
    // After the items: the divisions of a division import it never began, in import order (the
    // rest of a range stays a range, however long). Always empty for the team list.
    DivisionIds rest{};
    // What the import set out to do, in divisions of a division import or teams of the team list:
    // the "of 1 000" of "412 of 1 000 divisions imported".
    std::int64_t total = 0;

    bool empty() const { return items.empty() && rest.empty(); }
    // Divisions (or teams of the team list) the work left holds: a division whose teams are
    // listed one by one counts once.
    std::int64_t count() const;
};

}  // namespace brantolo::collect
