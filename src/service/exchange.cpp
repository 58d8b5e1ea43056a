#include "service/exchange.h"

#include "base/event_wait.h"
#include "service/service_error.h"

#include <memory>

namespace brantolo::service {

std::optional<TransferEngine::Result> AwaitTransfer(TransferEngine& engine, const DataRequest& request,
                                                    const HttpLimits& limits,
                                                    const std::function<bool()>& stopped) {
    // The callback writes into a place of its own: a stop leaves the frame of this call before
    // the engine has forgotten the transfer.
    auto answer = std::make_shared<std::optional<TransferEngine::Result>>();
    try {
        engine.start(request, limits,
                     [answer](TransferEngine::Result result) { *answer = std::move(result); });
    } catch (const ServiceError& error) {
        TransferEngine::Result failed;
        failed.failure = error.what();
        failed.kind = error.kind();
        return failed;
    }
    // The engine calls back once, from the event loop. A transfer it dropped never calls back:
    // with nothing in flight, nothing is left to wait for.
    const bool answered =
        WaitUntil([&answer] { return answer->has_value(); },
                  [&engine, &stopped] { return engine.inFlight() == 0 || (stopped && stopped()); });
    if (!answered) return std::nullopt;
    return std::move(*answer);
}

Exchange::Exchange(HttpSession& session) : engine_(session) {}

std::optional<TransferEngine::Result> Exchange::send(const std::function<DataRequest()>& build) {
    lastStatus_ = 0;
    if (stopRequested()) return std::nullopt;
    std::optional<TransferEngine::Result> answer =
        AwaitTransfer(engine_, build(), limits_, [this] { return stopRequested(); });
    if (!answer) {
        engine_.cancelAll();
        return std::nullopt;
    }
    if (!answer->failure) lastStatus_ = answer->status;
    return answer;
}

QString Exchange::get(const std::function<DataRequest()>& build) {
    std::optional<TransferEngine::Result> answer = send(build);
    if (!answer) throw ServiceError("stopped");
    if (answer->failure) throw ServiceError(*answer->failure, answer->kind);
    return std::move(answer->text);
}

}  // namespace brantolo::service
