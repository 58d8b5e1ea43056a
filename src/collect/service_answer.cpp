#include "collect/service_answer.h"

#include "service/element_table.h"
#include "service/service_error.h"

namespace brantolo::collect {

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
