/*
 * Compares work items and counts what an import left undone. The count adds the untouched
 * divisions to the listed items, folding neighbouring teams of one division into one.
 */
#include "collect/work_left.h"

namespace brantolo::collect {

bool operator==(const WorkItem& a, const WorkItem& b) {
    // The refusals are compared field by field, and only once both are known to be present or both
    // absent.
    const bool sameRefusal =
        a.refusal.has_value() == b.refusal.has_value() &&
        (!a.refusal || (a.refusal->code == b.refusal->code && a.refusal->text == b.refusal->text));
    return a.kind == b.kind && a.id == b.id && a.name == b.name && a.division == b.division &&
           a.why == b.why && sameRefusal;
}

std::int64_t WorkLeft::count() const {
    // Team-list entries carry division 0, so the folding below would merge them into one.
    if (kind == Kind::Teams) return static_cast<std::int64_t>(items.size());
    std::int64_t n = rest.size();
    // Teams of one division stand together; they count as that division once.
    const WorkItem* previous = nullptr;
    // Teams of divisions 7, 7 and 8, then a failed division, add 3; with a rest of 5 the count is
    // 8.
    for (const WorkItem& item : items) {
        const bool sameDivision = item.kind == WorkItem::Kind::Team && previous &&
                                  previous->kind == WorkItem::Kind::Team &&
                                  previous->division == item.division;
        if (!sameDivision) ++n;
        previous = &item;
    }
    return n;
}

}  // namespace brantolo::collect
