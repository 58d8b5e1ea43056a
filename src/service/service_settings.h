// The three service settings (base address, application id and key) from an INI file: the one
// named by BRANTOLO_CONFIG, else brantolo.ini beside the program.
#pragma once

#include "base/result.h"

#include <QString>

namespace brantolo::service {

struct ServiceSettings {
    QString baseAddress;  // scheme and host (and port), no trailing "/"
    QString applicationId;
    QString applicationKey;
    // Downloads an import keeps in flight at once (1: one at a time).
    int maxParallelRequests = kDefaultParallelRequests;
    static constexpr int kDefaultParallelRequests = 4;
    static constexpr int kMostParallelRequests = 8;
    // A setting that was refused and replaced by its default, for the user; never the key.
    QString notice;
};

// The file the program reads its settings from.
QString ServiceSettingsPath();
// Reads and checks the settings: every key present, base address http(s)://host[:port], and
// max_parallel_requests, when given, a whole number from 1 to 8 (else the default, with a
// notice). A failure's reason is a short text for the user; it never holds the key.
Result<ServiceSettings> LoadServiceSettings(const QString& path);

}  // namespace brantolo::service
