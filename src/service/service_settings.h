// The three service settings (base address, application id and key) from an INI file: the one
// named by BRANTOLO_CONFIG, else brantolo.ini beside the program, else in the user's config folder.
#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

namespace brantolo::service {

struct ServiceSettings {
    QString baseAddress;  // scheme and host (and port), no trailing "/"
    QString applicationId;
    QString applicationKey;
};

// The two folders the program looks for its files in: its own, and the user's config folder
// ($XDG_CONFIG_HOME/brantolo, ~/.config/brantolo when unset). Tests point both elsewhere.
struct FilePlaces {
    QString programFolder;
    QString configFolder;
};
FilePlaces StandardFilePlaces();

// The paths a file of this name is looked for at, in order: beside the program, then in the
// config folder.
QStringList PlacesOf(const FilePlaces& places, const QString& fileName);
// The first of the paths that is a file; empty when none is.
QString FirstFile(const QStringList& paths);

// The paths the settings file is looked for at: only the one BRANTOLO_CONFIG names when it is set,
// else brantolo.ini in both places.
QStringList ServiceSettingsPlaces(const FilePlaces& places);
// Finds the settings file and reads it; when there is none, the reason names every place looked.
Result<ServiceSettings> LoadServiceSettings(const FilePlaces& places);
// Reads and checks the settings: every key present, base address http(s)://host[:port]. A
// failure's reason is a short text for the user; it never holds the key.
Result<ServiceSettings> LoadServiceSettings(const QString& path);

}  // namespace brantolo::service
