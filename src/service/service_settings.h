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
};

// The file the program reads its settings from.
QString ServiceSettingsPath();
// Reads and checks the settings: every key present, base address http(s)://host[:port]. A
// failure's reason is a short text for the user; it never holds the key.
Result<ServiceSettings> LoadServiceSettings(const QString& path);

}  // namespace brantolo::service
