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
};

struct LoadedSettings {
    std::optional<ServiceSettings> settings;
    QString problem;  // a short reason for the user when settings is empty; never the key
};

// The file the program reads its settings from.
QString ServiceSettingsPath();
// Reads and checks the settings: every key present, base address http(s)://host[:port].
LoadedSettings LoadServiceSettings(const QString& path);

}  // namespace brantolo
