#include "service/exchange.h"

#include "service/service_error.h"

#include <QCoreApplication>

#include <memory>

namespace brantolo::service {

Exchange::Exchange(HttpSession& session) : engine_(session) {}

std::optional<TransferEngine::Result> Exchange::send(const std::function<DataRequest()>& build) {
    lastStatus_ = 0;
    if (stopRequested()) return std::nullopt;
    // The callback writes into a place of its own: a stop leaves the frame of this call before
    // the engine has forgotten the transfer.
    auto answer = std::make_shared<std::optional<TransferEngine::Result>>();
    try {
        engine_.start(build(), limits_,
                      [answer](TransferEngine::Result result) { *answer = std::move(result); });
    } catch (const ServiceError& error) {
        TransferEngine::Result failed;
        failed.failure = error.what();
        failed.kind = error.kind();
        return failed;
    }
    while (!answer->has_value()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!answer->has_value() && stopRequested()) {
            engine_.cancelAll();
            return std::nullopt;
        }
    }
    if (!(*answer)->failure) lastStatus_ = (*answer)->status;
    return std::move(*answer);
}

QString Exchange::get(const std::function<DataRequest()>& build) {
    std::optional<TransferEngine::Result> answer = send(build);
    if (!answer) throw ServiceError("stopped");
    if (answer->failure) throw ServiceError(*answer->failure, answer->kind);
    return std::move(answer->text);
}

}  // namespace brantolo::service
