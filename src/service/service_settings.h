// The service settings from an INI file (the one named by BRANTOLO_CONFIG, else brantolo.ini
// beside the program, else in the user's config folder, else in the machine's): the protocol, and
// the password login's or the OAuth profile's keys.
#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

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
    // Downloads an import keeps in flight at once (1: one at a time).
    int maxParallelRequests = kDefaultParallelRequests;
    static constexpr int kDefaultParallelRequests = 4;
    static constexpr int kMostParallelRequests = 8;
    // Further attempts of a request that failed transiently (retry_rule.h), 0 to 5.
    int retries = kDefaultRetries;
    static constexpr int kDefaultRetries = 2;
    static constexpr int kMostRetries = 5;
    // A setting that was refused and replaced by its default, for the user; never the key.
    QString notice{};
};

// The folders the program looks for its files in: its own, the user's config folder
// ($XDG_CONFIG_HOME/brantolo, ~/.config/brantolo when unset), and for the settings file the
// machine's config folders after it (brantolo in each of $XDG_CONFIG_DIRS, /etc/xdg when unset);
// and the folder it keeps the window's layout in ($XDG_STATE_HOME/brantolo,
// ~/.local/state/brantolo when unset; empty: nothing is kept), and the one it keeps the last scan
// in ($XDG_DATA_HOME/brantolo, ~/.local/share/brantolo when unset; empty: no scan is kept). Tests
// point them elsewhere.
struct FilePlaces {
    QString programFolder;
    QString configFolder;
    QStringList systemConfigFolders{};
    QString stateFolder{};
    QString dataFolder{};
};
FilePlaces StandardFilePlaces();

// brantolo in each absolute folder of $XDG_CONFIG_DIRS (separated by ":"), in order; /etc/xdg's
// when the variable names none.
QStringList SystemConfigFolders();

// The paths a file of this name is looked for at, in order: beside the program, then in the
// config folder.
QStringList PlacesOf(const FilePlaces& places, const QString& fileName);
// The first of the paths that is a file; empty when none is.
QString FirstFile(const QStringList& paths);

// The paths the settings file is looked for at: only the one BRANTOLO_CONFIG names when it is set,
// else brantolo.ini beside the program, in the config folder, then in each system config folder.
QStringList ServiceSettingsPlaces(const FilePlaces& places);
// Finds the settings file and reads it; when there is none, the reason names every place looked.
Result<ServiceSettings> LoadServiceSettings(const FilePlaces& places);
// Reads and checks the settings: for the password protocol every key present, base address
// http(s)://host[:port]; for oauth the consumer key and secret, http(s) addresses; for both
// max_parallel_requests, when given, a whole number from 1 to 8, and retries one from 0 to 5
// (else the default, with a notice). A failure's reason is a short text for the user; it never holds the key
// or the secret.
Result<ServiceSettings> LoadServiceSettings(const QString& path);
// The protocol the file asks for, also when its other keys are refused (password by default).
ServiceProtocol ReadServiceProtocol(const QString& path);

}  // namespace brantolo::service
