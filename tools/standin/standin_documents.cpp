#include "standin_documents.h"

namespace brantolo::standin {

namespace {

// A fixed fetch date keeps every answer a pure function of its request.
constexpr std::string_view kFetchedDate = "2024-03-16 12:00:00";

// Appends elements to a document under construction; the caller pre-sizes the string.
class XmlOut final {
public:
    explicit XmlOut(std::size_t expectedSize) {
        text_.reserve(expectedSize);
        text_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
    }

    void open(std::string_view name) { text_.append("<").append(name).append(">"); }
    void close(std::string_view name) { text_.append("</").append(name).append(">"); }
    void element(std::string_view name, std::string_view value) {
        open(name);
        AppendEscaped(text_, value);
        close(name);
    }
    void element(std::string_view name, std::int64_t value) {
        element(name, std::string_view(std::to_string(value)));
    }

    // The elements every answer starts with.
    void header(std::string_view fileName, std::string_view version, bool forUser = true) {
        open("HattrickData");
        element("FileName", fileName);
        element("Version", version);
        element("UserID", forUser ? kDemoUserId : 0);
        element("FetchedDate", kFetchedDate);
    }

    std::string finish() {
        close("HattrickData");
        return std::move(text_);
    }

private:
    std::string text_;
};

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\'':
                entity = "&apos;";
                break;
            default:
                continue;
        }
        out.append(text.substr(start, i - start)).append(entity);
        start = i + 1;
    }
    out.append(text.substr(start));
}

std::string ServerListDocument(std::string_view recommendedUrl) {
    XmlOut xml(512);
    xml.header("servers.xml", "1.0", false);
    xml.element("RecommendedURL", recommendedUrl);
    xml.open("Servers");
    xml.open("Server");
    xml.element("ServerID", 1);
    xml.element("ServerURL", recommendedUrl);
    xml.close("Server");
    xml.close("Servers");
    return xml.finish();
}

std::string LoginDocument(bool authenticated, std::string_view actionType) {
    XmlOut xml(384);
    xml.header("login.xml", "1.2", authenticated);
    xml.element("ActionType", actionType);
    xml.element("IsAuthenticated", authenticated ? "True" : "False");
    return xml.finish();
}

std::string TeamDetailsDocument(const Team& team) {
    XmlOut xml(1024);
    xml.header("teamdetails.xml", "3.5");
    xml.open("Team");
    xml.element("TeamID", team.teamId);
    xml.element("TeamName", team.teamName);
    xml.element("IsPrimaryClub", "True");
    xml.open("Country");
    xml.element("CountryID", team.countryId);
    xml.element("CountryName", CountryName(team.countryId));
    xml.close("Country");
    if (team.divisionId != 0) {
        const Division division = DivisionDetails(team.divisionId);
        xml.open("League");
        xml.element("LeagueID", division.leagueId);
        xml.element("LeagueName", division.leagueName);
        xml.close("League");
        xml.open("LeagueLevelUnit");
        xml.element("LeagueLevelUnitID", division.id);
        xml.element("LeagueLevelUnitName", division.name);
        xml.element("LeagueLevel", division.level);
        xml.close("LeagueLevelUnit");
    }
    xml.close("Team");
    return xml.finish();
}

std::string LeagueDetailsDocument(std::int64_t divisionId) {
    const Division division = DivisionDetails(divisionId);
    XmlOut xml(3072);
    xml.header("leaguedetails.xml", "1.5");
    xml.element("LeagueID", division.leagueId);
    xml.element("LeagueName", division.leagueName);
    xml.element("LeagueLevel", division.level);
    xml.element("LeagueLevelUnitID", division.id);
    xml.element("LeagueLevelUnitName", division.name);
    xml.element("CurrentMatchRound", kPlayedRounds + 1);
    for (const TableRow& row : LeagueTable(divisionId)) {
        xml.open("Team");
        xml.element("TeamID", row.team.teamId);
        xml.element("Position", row.position);
        xml.element("TeamName", row.team.teamName);
        xml.element("Matches", row.won + row.draws + row.lost);
        xml.element("GoalsFor", row.goalsFor);
        xml.element("GoalsAgainst", row.goalsAgainst);
        xml.element("Points", row.points);
        xml.element("Won", row.won);
        xml.element("Draws", row.draws);
        xml.element("Lost", row.lost);
        xml.close("Team");
    }
    return xml.finish();
}

std::string PlayersDocument(const Team& team) {
    const std::vector<Player> squad = SquadOfTeam(team.id);
    XmlOut xml(640 + squad.size() * 760);
    xml.header("players.xml", "2.1");
    xml.element("ActionType", "view");
    xml.element("IsPlayingMatch", "False");
    xml.open("Team");
    xml.element("TeamID", team.teamId);
    xml.element("TeamName", team.teamName);
    xml.open("PlayerList");
    const auto& names = PlayerElementNames();
    int shirt = 1;
    for (const Player& player : squad) {
        xml.open("Player");
        const auto texts = player.elementTexts();
        for (std::size_t k = 0; k < names.size(); ++k) xml.element(names[k], texts[k]);
        // A few of the service's other player elements, which the program does not read.
        xml.element("PlayerNumber", shirt++);
        xml.element("Statement", "");
        xml.element("IsAbroad", player.countryId == std::to_string(team.countryId) ? "False" : "True");
        xml.close("Player");
    }
    xml.close("PlayerList");
    xml.close("Team");
    return xml.finish();
}

std::string ErrorDocument(ErrorCode code, std::string_view message) {
    XmlOut xml(512);
    xml.header("chpperror.xml", "1.0", false);
    xml.element("Error", message);
    xml.element("ErrorCode", static_cast<int>(code));
    return xml.finish();
}

}  // namespace brantolo::standin
