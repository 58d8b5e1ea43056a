// Team-list file: the teams a user keeps in "teamlist.txt" beside the program, as name and id
// pairs, and their import.
#pragma once

#include "base/result.h"
#include "collect/import_tally.h"
#include "collect/team_import.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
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

// "teamlist.txt" in the program's folder.
QString TeamListPath();

// The file's teams; a failure, told as the team list beside the program, when the file is
// missing or cannot be read.
Result<std::vector<TeamListEntry>> ReadTeamListFile(const QString& path);

// Imports the teams in list order through AddTeam, without processing pending events between
// them. Each team's outcome is counted in the tally.
void AddTeamlist(ImportContext& context, const std::vector<TeamListEntry>& entries, ImportTally& tally);

}  // namespace brantolo::collect
