#include "service/exchange.h"

#include "service/service_error.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace brantolo::service {

Exchange::Exchange(HttpSession& session) : engine_(session) {}

TransferEngine::Result Exchange::send(const std::function<DataRequest()>& build) {
    lastStatus_ = 0;
    if (stopRequested()) return {.failure = TransferFailure::Stop()};
    // The callback writes into a place of its own: a stop leaves the frame of this call before
    // the engine has forgotten the transfer.
    auto answer = std::make_shared<std::optional<TransferEngine::Result>>();
    if (std::optional<TransferFailure> refused = engine_.start(
            build(), limits_, [answer](TransferEngine::Result result) { *answer = std::move(result); }))
        return {.failure = std::move(*refused)};
    while (!answer->has_value()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!answer->has_value() && stopRequested()) {
            engine_.cancelAll();
            return {.failure = TransferFailure::Stop()};
        }
    }
    if (!(*answer)->failure) lastStatus_ = (*answer)->status;
    return std::move(**answer);
}

QString Exchange::get(const std::function<DataRequest()>& build) {
    TransferEngine::Result answer = send(build);
    if (answer.failure) throw ServiceError(*answer.failure);
    return std::move(answer.text);
}

}  // namespace brantolo::service
