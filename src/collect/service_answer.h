// What an answer of the game service comes to for an import: data to read, a failure, a division
// or team the service says does not exist, another refusal, or one of the refusals that end the
// import (the login or authorization refused, maintenance, a service that does not answer).
#pragma once

#include "service/cls_ht_comm.h"
#include "service/transfer_engine.h"

#include <QString>

namespace brantolo::collect {

enum class AnswerVerdict {
    Data,          // read it (it may still turn out unreadable)
    Failed,        // no answer came
    Missing,       // error document 50, 57 or 58
    Refused,       // any other error document
    LoginRefused,  // HTTP 401, or error document 0 or 1: the import stops
    Maintenance,   // error document 90: the import stops
    NotAnswering,  // HTTP 503 after the last attempt, or the breaker stopped it: the import stops
};

AnswerVerdict JudgeAnswer(const service::TransferEngine::Result& answer);
// Whether the import ends on this verdict.
bool EndsImport(AnswerVerdict verdict);

// Whether the answer text holds the service's error element. Only asked of answers that came
// back without the expected data, so a well-formed answer is parsed once.
bool HoldsServiceError(service::clsHTComm& comm, const QString& answer);
// The same for the profile's answer shape; touches nothing else, so any thread may ask.
bool HoldsServiceError(const service::AnswerShape& shape, const QString& answer);

}  // namespace brantolo::collect
