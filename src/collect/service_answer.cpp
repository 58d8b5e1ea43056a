/*
 * Sorts an answer of the transfer engine into a verdict and says which verdicts stop an import.
 * JudgeAnswer looks at the status, refusal and failure already gathered, while HoldsServiceError
 * parses the answer text itself for callers that found no data in it.
 */
#include "collect/service_answer.h"

#include "service/element_table.h"
#include "service/service_error.h"

namespace brantolo::collect {

using service::ServiceRefusal;

// The order decides: a failure outranks a refusal, and a refusal outranks the HTTP status, so an
// error document that came with status 401 is judged by its own code.
AnswerVerdict JudgeAnswer(const service::TransferEngine::Result& answer) {
    if (answer.failure)
        return answer.failure->kind == service::FailureKind::NotAnswering ? AnswerVerdict::NotAnswering
                                                                          : AnswerVerdict::Failed;
    if (answer.refusal) {
        // A refusal without a code becomes -1 and lands in the default branch; 0 would not do,
        // since it is a code that means the login was refused.
        switch (answer.refusal->code.value_or(-1)) {
            case ServiceRefusal::kNotAuthenticated:
            case ServiceRefusal::kNotAuthorized:
                return AnswerVerdict::LoginRefused;
            case ServiceRefusal::kMaintenance:
                return AnswerVerdict::Maintenance;
            case ServiceRefusal::kNoSuchTeam:
            case ServiceRefusal::kNoSuchLeague:
            case ServiceRefusal::kNoSuchDivision:
                return AnswerVerdict::Missing;
            default:
                return AnswerVerdict::Refused;
        }
    }
    if (answer.status == 401) return AnswerVerdict::LoginRefused;
    if (answer.status == 503) return AnswerVerdict::NotAnswering;
    // Other statuses without a refusal count as data too; reading the text then shows whether it
    // is usable.
    return AnswerVerdict::Data;
}

bool EndsImport(AnswerVerdict verdict) {
    return verdict == AnswerVerdict::LoginRefused || verdict == AnswerVerdict::Maintenance ||
           verdict == AnswerVerdict::NotAnswering;
}

bool HoldsServiceError(service::clsHTComm& comm, const QString& answer) {
    return HoldsServiceError(comm.Answers(), answer);
}

bool HoldsServiceError(const service::AnswerShape& shape, const QString& answer) {
    try {
        return service::GetElements(answer, QStringLiteral("HattrickData"), {shape.errorElement}, false)
                   .rows() > 0;
    } catch (const service::ServiceError&) {
        // The text was read once already; one that cannot be read now holds no error element.
        return false;
    }
}

}  // namespace brantolo::collect
