#include "collect/service_answer.h"

#include "service/service_error.h"

namespace brantolo::collect {

bool HoldsServiceError(service::clsHTComm& comm, const QString& answer) {
    try {
        return comm.GetElements(answer, QStringLiteral("HattrickData"), {comm.Answers().errorElement})
                   .rows() > 0;
    } catch (const service::ServiceError&) {
        // The text was read once already; one that cannot be read now holds no error element.
        return false;
    }
}

}  // namespace brantolo::collect
