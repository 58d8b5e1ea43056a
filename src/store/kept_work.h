// KeptWork: what the import of the kept scan had still to do, as plain data: the divisions or teams
// that failed or were never reached (with why), and the divisions never begun. The window maps it
// to and from the import's own value; the store only keeps it.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace brantolo::store {

struct KeptItem {
    int kind = 0;  // 0 a division, 1 a team
    std::int32_t id = 0;
    QString name{};  // a team's name as the import had it
    std::int32_t division = 0;
    int why = 0;  // the import's own numbering of its reasons
    bool refused = false;
    std::optional<int> refusalCode{};
    QString refusalText{};

    friend bool operator==(const KeptItem&, const KeptItem&) = default;
};

struct KeptWork {
    int kind = 0;  // 0 a division import, 1 the team list
    std::vector<KeptItem> items{};
    // The divisions never begun: a run of ids (restFirst, restCount) or a list (restList).
    bool restIsList = false;
    std::int64_t restFirst = 0;
    std::int64_t restCount = 0;
    std::vector<std::int32_t> restList{};
    std::int64_t total = 0;

    bool empty() const { return items.empty() && restCount == 0; }
    friend bool operator==(const KeptWork&, const KeptWork&) = default;
};

}  // namespace brantolo::store
