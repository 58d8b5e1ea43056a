// The three service settings (base address, application id and key) from an INI file: the one
// named by BRANTOLO_CONFIG, else brantolo.ini beside the program.
#pragma once

#include <QString>

#include <optional>

namespace brantolo {

struct ServiceSettings {
    QString baseAddress;  // scheme and host (and port), no trailing "/"
    QString applicationId;
    QString applicationKey;
    // Downloads an import keeps in flight at once (1: one at a time).
    int maxParallelRequests = kDefaultParallelRequests;
    static constexpr int kDefaultParallelRequests = 4;
    static constexpr int kMostParallelRequests = 8;
};

struct LoadedSettings {
    std::optional<ServiceSettings> settings;
    QString problem;  // a short reason for the user when settings is empty; never the key
    QString notice;   // a setting that was refused and replaced by its default, for the user
};

// The file the program reads its settings from.
QString ServiceSettingsPath();
// Reads and checks the settings: every key present, base address http(s)://host[:port], and
// max_parallel_requests, when given, a whole number from 1 to 8.
LoadedSettings LoadServiceSettings(const QString& path);

}  // namespace brantolo
