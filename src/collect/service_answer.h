// How the collect layer tells an answer of the game service that reports an error (the profile's
// error element below "HattrickData", as sent for an expired session) from an answer without data.
#pragma once

#include "service/cls_ht_comm.h"

#include <QString>

namespace brantolo::collect {

// Whether the answer text holds the service's error element. Only asked of answers that came
// back without the expected data, so a well-formed answer is parsed once.
bool HoldsServiceError(service::clsHTComm& comm, const QString& answer);
// The same for the profile's answer shape; touches nothing else, so any thread may ask.
bool HoldsServiceError(const service::AnswerShape& shape, const QString& answer);

}  // namespace brantolo::collect
