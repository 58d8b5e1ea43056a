// The service settings from an INI file (the one named by BRANTOLO_CONFIG, else brantolo.ini
// beside the program): the protocol, and the password login's or the OAuth profile's keys.
#pragma once

#include "base/result.h"

#include <QString>

namespace brantolo::service {

// password: the server list, login and cookie session (the default); oauth: OAuth 1.0a and one
// signed data endpoint.
enum class ServiceProtocol { Password, OAuth };

// The OAuth profile's keys; both addresses are http(s) URLs without query or fragment.
struct OAuthSettings {
    QString consumerKey;
    QString consumerSecret;
    QString oauthAddress;  // base of the five endpoints, no trailing "/"
    QString dataAddress;
};

inline constexpr const char* kDefaultOAuthAddress = "https://chpp.hattrick.org/oauth";
inline constexpr const char* kDefaultDataAddress = "https://chpp.hattrick.org/chppxml.ashx";

struct ServiceSettings {
    QString baseAddress;  // scheme and host (and port), no trailing "/"
    QString applicationId;
    QString applicationKey;
    ServiceProtocol protocol = ServiceProtocol::Password;
    OAuthSettings oauth{};  // only read for the oauth protocol
};

// The file the program reads its settings from.
QString ServiceSettingsPath();
// Reads and checks the settings: for the password protocol every key present, base address
// http(s)://host[:port]; for oauth the consumer key and secret, http(s) addresses. A failure's
// reason is a short text for the user; it never holds the key or the secret.
Result<ServiceSettings> LoadServiceSettings(const QString& path);
// The protocol the file asks for, also when its other keys are refused (password by default).
ServiceProtocol ReadServiceProtocol(const QString& path);

}  // namespace brantolo::service
