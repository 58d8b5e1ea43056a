// ServiceError: the one exception of the service layer, for transport and parse failures alike.
// Its text never carries a URL's query (that holds the read-only password).
#pragma once

#include <stdexcept>
#include <string>

namespace brantolo::service {

class ServiceError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brantolo::service
