// The work an import leaves: its count in divisions, and the rest of a range or list.
#include "collect/work_left.h"

#include <gtest/gtest.h>

namespace brantolo::collect {
namespace {

WorkItem team(std::int32_t id, std::int32_t division) {
    return {WorkItem::Kind::Team, id, QStringLiteral("Team %1").arg(id), division, WorkWhy::Failed, {}};
}

WorkItem division(std::int32_t id, WorkWhy why = WorkWhy::Failed) {
    return {WorkItem::Kind::Division, id, {}, 0, why, {}};
}

TEST(WorkLeft, CountsTeamsOfOneDivisionAsThatDivisionOnce) {
    WorkLeft left;
    left.items = {team(1, 10), team(2, 10), division(11), team(3, 12), team(4, 10)};
    left.rest = DivisionIds(IdRange{13, 20});
    // 10, 11, 12, 10 again (further on, after another division), then eight of the range.
    EXPECT_EQ(left.count(), 4 + 8);
    left.kind = WorkLeft::Kind::Teams;
    left.items = {team(1, 0), team(2, 0), team(3, 0)};
    left.rest = {};
    EXPECT_EQ(left.count(), 3);
    EXPECT_FALSE(left.empty());
    EXPECT_TRUE(WorkLeft{}.empty());
}

TEST(WorkLeft, RestOfARangeStaysARangeAndOfAListAList) {
    const DivisionIds range(IdRange{5, 2'000'000'000});
    const DivisionIds rest = range.from(3);
    ASSERT_TRUE(rest.range().has_value());
    EXPECT_EQ(rest.range()->first, 8);
    EXPECT_EQ(rest.range()->last, 2'000'000'000);
    EXPECT_TRUE(range.from(range.size()).empty());

    const DivisionIds list(std::vector<std::int32_t>{7, 3, 9, 4});
    EXPECT_EQ(list.from(1).list(), (std::vector<std::int32_t>{3, 9, 4}));
    EXPECT_TRUE(list.from(4).empty());
    // The same ids in the same order, whichever form holds them.
    EXPECT_EQ(DivisionIds(IdRange{3, 5}), DivisionIds(std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_FALSE(DivisionIds(IdRange{3, 5}) == DivisionIds(std::vector<std::int32_t>{3, 5, 4}));
}

}  // namespace
}  // namespace brantolo::collect
