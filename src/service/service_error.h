// ServiceError: the one exception of the service layer, for transport and parse failures alike,
// with the kind of failure the retry rule and the status line branch on. Its text never carries
// a URL's query (that holds the read-only password).
#pragma once

#include "service/transfer_failure.h"

#include <stdexcept>
#include <string>

namespace brantolo::service {

class ServiceError final : public std::runtime_error {
public:
    explicit ServiceError(const std::string& text, FailureKind kind = FailureKind::Other)
        : std::runtime_error(text), kind_(kind) {}
    explicit ServiceError(const TransferFailure& failure) : ServiceError(failure.text, failure.kind) {}
    FailureKind kind() const { return kind_; }
    TransferFailure failure() const { return {.kind = kind_, .text = what()}; }

private:
    FailureKind kind_;
};

}  // namespace brantolo::service
