// The three service settings (base address, application id and key) from an INI file: the one
// named by BRANTOLO_CONFIG, else brantolo.ini beside the program, else in the user's config folder.
#pragma once

#include <QString>
#include <QStringList>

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
// Finds the settings file and reads it; when there is none, the problem names every place looked.
LoadedSettings LoadServiceSettings(const FilePlaces& places);
// Reads and checks the settings: every key present, base address http(s)://host[:port].
LoadedSettings LoadServiceSettings(const QString& path);

}  // namespace brantolo
