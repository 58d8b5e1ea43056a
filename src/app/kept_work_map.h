// The import's work left and the kept scan's plain copy of it, one into the other: the store knows
// nothing of the import's types.
#pragma once

#include "collect/work_left.h"
#include "store/kept_work.h"

namespace brantolo::app {

store::KeptWork KeptWorkOf(const collect::WorkLeft& work);
collect::WorkLeft WorkLeftOf(const store::KeptWork& kept);

}  // namespace brantolo::app
