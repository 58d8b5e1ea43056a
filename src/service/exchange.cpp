#include "service/exchange.h"

#include "base/event_wait.h"
#include "service/service_error.h"

#include <memory>
#include <optional>

namespace brantolo::service {

TransferEngine::Result AwaitTransfer(TransferEngine& engine, const DataRequest& request,
                                     const HttpLimits& limits, const std::function<bool()>& stopped) {
    // The callback writes into a place of its own: a stop leaves the frame of this call before
    // the engine has forgotten the transfer.
    auto answer = std::make_shared<std::optional<TransferEngine::Result>>();
    if (std::optional<TransferFailure> refused = engine.start(
            request, limits, [answer](TransferEngine::Result result) { *answer = std::move(result); }))
        return {.failure = std::move(*refused)};
    // The engine calls back once, from the event loop. A transfer it dropped never calls back:
    // with nothing in flight, nothing is left to wait for.
    const bool answered =
        WaitUntil([&answer] { return answer->has_value(); },
                  [&engine, &stopped] { return engine.inFlight() == 0 || (stopped && stopped()); });
    if (!answered) return {.failure = TransferFailure::Stop()};
    return std::move(**answer);
}

Exchange::Exchange(HttpSession& session) : engine_(session) {}

TransferEngine::Result Exchange::send(const std::function<DataRequest()>& build) {
    lastStatus_ = 0;
    if (stopRequested()) return {.failure = TransferFailure::Stop()};
    TransferEngine::Result answer =
        AwaitTransfer(engine_, build(), limits_, [this] { return stopRequested(); });
    if (answer.failure && answer.failure->stopped()) engine_.cancelAll();
    if (!answer.failure) lastStatus_ = answer.status;
    return answer;
}

QString Exchange::get(const std::function<DataRequest()>& build) {
    TransferEngine::Result answer = send(build);
    if (answer.failure) throw ServiceError(*answer.failure);
    return std::move(answer.text);
}

}  // namespace brantolo::service
