/*
 * Runs a GET as a loop of attempts on the calling thread. Each pass prepares the transfer,
 * performs it with libcurl, turns the result into a text or a ServiceError, and lets NextStep
 * decide between another attempt and the end. The results the getters report are cleared before
 * the first pass, so nothing from an earlier call shows through.
 */
#include "common/blocking_request.h"

#include "service/http_transfer.h"
#include "service/retry_rule.h"
#include "service/service_error.h"

#include <curl/curl.h>

#include <thread>

namespace brantolo::service {

HttpRequest::HttpRequest(HttpSession& session)
    : session_(session), transfer_(std::make_unique<HttpTransfer>(session)) {}

// Defined here because the header only declares HttpTransfer, and unique_ptr needs the complete
// type to delete it.
HttpRequest::~HttpRequest() = default;

QString HttpRequest::get(const QString& url) {
    return get(DataRequest{url, {}});
}

QString HttpRequest::get(const DataRequest& request) {
    lastStatus_ = 0;
    lastRetryAfter_.reset();
    lastRefusal_.reset();
    lastAttempts_ = 0;
    lastWaitTooLong_ = false;
    const RetryRule rule = session_.retryRule();
    DataRequest attempt = request;
    bool fresh = false;
    for (int n = 1;;) {
        transfer_->prepare(attempt, limits_, fresh);
        const CURLcode code = curl_easy_perform(transfer_->easy());
        long status = 0;
        QString text;
        std::optional<ServiceError> failure;
        AttemptOutcome outcome;
        try {
            text = transfer_->finish(code, status);
            outcome.status = status;
            outcome.retryAfter = transfer_->retryAfter();
            lastRefusal_ = ReadServiceRefusal(text);
            outcome.refusal = lastRefusal_.has_value();
        } catch (const ServiceError& error) {
            // A kept-alive connection found closed is not an attempt: the request never reached
            // the service. It goes again at once, on a new connection, so it cannot recur.
            if (transfer_->resendStopped() && !fresh) {
                fresh = true;
                attempt = attempt.again();
                continue;
            }
            failure = error;
            outcome.kind = error.kind();
        }
        // A forced new connection serves one resend only. The next counted attempt may use a
        // kept-alive connection again, and with it has its own uncounted resend.
        fresh = false;
        const RetryStep step = NextStep(rule, outcome, n, RandomJitter());
        if (step.verdict == RetryStep::Verdict::Again) {
            std::this_thread::sleep_for(step.wait);
            attempt = attempt.again();
            ++n;
            continue;
        }
        lastAttempts_ = n;
        lastWaitTooLong_ = step.verdict == RetryStep::Verdict::WaitTooLong;
        // The attempt count is set before the throw, so a caller that catches the error can still
        // read it, while the status stays 0.
        if (failure) throw *failure;
        lastStatus_ = status;
        lastRetryAfter_ = outcome.retryAfter;
        return text;
    }
}

}  // namespace brantolo::service
