/*
 * Copies unfinished work into a plain record and back, field by field. Enums become integers and
 * an optional refusal becomes a flag with two fields. The ids still to do travel either as a list
 * or as a first id with a count. A field added to one direction needs its partner in the other, or
 * it is lost on the way.
 */
#include "app/kept_work_map.h"

#include <algorithm>

namespace brantolo::app {

store::KeptWork KeptWorkOf(const collect::WorkLeft& work) {
    store::KeptWork kept;
    kept.kind = work.kind == collect::WorkLeft::Kind::Teams ? 1 : 0;
    kept.total = work.total;
    for (const collect::WorkItem& item : work.items) {
        store::KeptItem k;
        k.kind = item.kind == collect::WorkItem::Kind::Team ? 1 : 0;
        k.id = item.id;
        k.name = item.name;
        k.division = item.division;
        // The enumerator's number is kept, so reordering WorkWhy would change the meaning of work
        // already kept.
        k.why = static_cast<int>(item.why);
        k.refused = item.refusal.has_value();
        if (item.refusal) {
            k.refusalCode = item.refusal->code;
            k.refusalText = item.refusal->text;
        }
        kept.items.push_back(std::move(k));
    }
    kept.restCount = work.rest.size();
    kept.restIsList = work.rest.isList();
    // A range needs no last id here, since WorkLeftOf() works it out from the first id and the
    // count.
    if (kept.restIsList)
        kept.restList = work.rest.list();
    else if (const std::optional<collect::IdRange> range = work.rest.range())
        kept.restFirst = range->first;
    return kept;
}

collect::WorkLeft WorkLeftOf(const store::KeptWork& kept) {
    collect::WorkLeft work;
    work.kind = kept.kind == 1 ? collect::WorkLeft::Kind::Teams : collect::WorkLeft::Kind::Divisions;
    work.total = kept.total;
    for (const store::KeptItem& k : kept.items) {
        collect::WorkItem item;
        item.kind = k.kind == 1 ? collect::WorkItem::Kind::Team : collect::WorkItem::Kind::Division;
        item.id = k.id;
        item.name = k.name;
        item.division = k.division;
        // A number outside the enum is pulled to its nearer end, so one below Left reads as Left.
        item.why = static_cast<collect::WorkWhy>(std::clamp(k.why, static_cast<int>(collect::WorkWhy::Left),
                                                            static_cast<int>(collect::WorkWhy::Refused)));
        if (k.refused) item.refusal = service::ServiceRefusal{k.refusalCode, k.refusalText};
        work.items.push_back(std::move(item));
    }
    // A list ignores the count. A range includes its last id, hence the - 1: first 100 and count 5
    // give 100 to 104. With count 0 the rest keeps its default.
    if (kept.restIsList)
        work.rest = collect::DivisionIds(kept.restList);
    else if (kept.restCount > 0)
        work.rest = collect::DivisionIds(
            collect::IdRange{static_cast<std::int32_t>(kept.restFirst),
                             static_cast<std::int32_t>(kept.restFirst + kept.restCount - 1)});
    return work;
}

}  // namespace brantolo::app
