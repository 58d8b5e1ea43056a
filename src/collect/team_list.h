// Team-list file: the teams a user keeps in "teamlist.txt" beside the program or in the config
// folder, as name and id pairs, and their import.
#pragma once

#include "base/result.h"
#include "collect/import_tally.h"
#include "collect/team_import.h"
#include "service/service_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace brantolo::collect {

struct TeamListEntry {
    QString name;
    std::int32_t id = 0;  // 0 when the id field holds no number, or one outside the 32-bit range
};

// Fields are separated by commas and line breaks (LF, CRLF or CR); blanks before a field are
// skipped and blanks after an unquoted one are not part of it; a line holding nothing but blanks
// holds no field. A field that begins with '"' ends at the next '"' (a quote never closed runs to
// the end), and the rest up to the next separator is skipped. Fields pair up as name, then id,
// in file order; an incomplete last pair is dropped. The bytes are UTF-8 (a BOM is skipped,
// invalid sequences become U+FFFD); NUL is an ordinary character. Linear in the size.
std::vector<TeamListEntry> ParseTeamList(const QByteArray& bytes);

// The paths "teamlist.txt" is looked for at: beside the program, then in the config folder.
QStringList TeamListPlaces(const service::FilePlaces& places);

// The file's teams; a failure naming the file when it is missing or cannot be read.
Result<std::vector<TeamListEntry>> ReadTeamListFile(const QString& path);
// The teams of the first team list found in the places; when there is none, the reason names
// every place looked.
Result<std::vector<TeamListEntry>> ReadTeamList(const service::FilePlaces& places);

// Imports the teams in list order, with the outcome of AddTeam for each, through the import
// pipeline (downloads up to context.maxParallel at once; pending events run only while it waits
// for an answer). Each team's outcome is counted in the tally. Ends early when stopRequested,
// asked after each team, answers true.
// teamDone is called after each team (the window paints the rows and counts from it).
void AddTeamlist(ImportContext& context, const std::vector<TeamListEntry>& entries, ImportTally& tally,
                 const std::function<bool()>& stopRequested = {}, const std::function<void()>& teamDone = {});

}  // namespace brantolo::collect
