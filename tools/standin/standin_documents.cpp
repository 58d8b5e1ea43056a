#include "standin_documents.h"

#include "standin_server.h"

#include <algorithm>
#include <cstdio>

namespace brantolo::standin {

namespace {

// A fixed fetch date keeps every answer a pure function of its request.
constexpr std::string_view kFetchedDate = "2024-03-16 12:00:00";

// The depth must not be negative: cast to an unsigned size it would become a huge count of spaces.
void indent(std::string& out, int depth) {
    out.append("\r\n");
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

}  // namespace

// Leaves the root element open for finish to close. expectedSize only reserves memory; a low guess
// costs reallocations, not correctness.
XmlDocument::XmlDocument(std::string_view fileName, std::string_view version, std::int64_t userId,
                         std::size_t expectedSize) {
    text_.reserve(expectedSize);
    text_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    open("HattrickData");
    element("FileName", fileName);
    element("Version", version);
    element("UserID", userId);
    element("FetchedDate", kFetchedDate);
}

void XmlDocument::open(std::string_view name) {
    text_.append("<").append(name).append(">");
}

// The attributes are copied as given, so the caller must have escaped them. A raw '>' inside a
// value would make Indented end the tag too early.
void XmlDocument::openWith(std::string_view name, std::string_view attributes) {
    text_.append("<").append(name).append(" ").append(attributes).append(">");
}

void XmlDocument::close(std::string_view name) {
    text_.append("</").append(name).append(">");
}

void XmlDocument::element(std::string_view name, std::string_view value) {
    // An empty value becomes a self-closing tag such as <ICQ />, which Indented recognises by its
    // "/>" and does not count as a level.
    if (value.empty()) {
        text_.append("<").append(name).append(" />");
        return;
    }
    open(name);
    AppendEscaped(text_, value);
    close(name);
}

void XmlDocument::element(std::string_view name, std::int64_t value) {
    // The temporary string lives until the end of the full expression, so the view stays valid for
    // the whole call.
    element(name, std::string_view(std::to_string(value)));
}

// Call it once, as the last step: the closing tag is appended to text_ itself, and a second call
// would close the root twice.
std::string XmlDocument::finish() {
    close("HattrickData");
    return Indented(text_);
}

// Walks the text once, tag by tag, and uses the kind of piece written last to decide on line
// breaks. <A><B>x</B><C /></A> gives <A>, then <B>x</B> and <C /> on lines indented by two spaces,
// then </A> at the margin.
std::string Indented(std::string_view xml) {
    std::string out;
    out.reserve(xml.size() + xml.size() / 3);
    int depth = 0;
    // Start means a start tag was just written; Tag means the declaration, an end tag or an empty
    // element was.
    enum class Last { Nothing, Start, Tag, Text } last = Last::Nothing;
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] != '<') {
            // When no '<' follows, find returns npos and min turns it into the end of the text.
            const std::size_t next = std::min(xml.find('<', i), xml.size());
            out.append(xml.substr(i, next - i));
            i = next;
            last = Last::Text;
            continue;
        }
        // Texts and attribute values are escaped, so the first '>' ends the tag.
        const std::size_t end = std::min(xml.find('>', i), xml.size() - 1);
        const std::string_view tag = xml.substr(i, end - i + 1);
        // If a tag has no '>', end is the last index, so i becomes the size and the loop stops.
        i = end + 1;
        // The declaration leaves depth alone, but recording it as Tag puts the root on a new line.
        if (tag.starts_with("<?")) {
            out.append(tag);
            last = Last::Tag;
        } else if (tag.starts_with("</")) {
            // Lowered before indenting, so that the end tag lines up with its start tag.
            --depth;
            // An element of elements ends on a line of its own; one of text, or empty, on its own line.
            if (last == Last::Tag) indent(out, depth);
            out.append(tag);
            last = Last::Tag;
        } else {
            // No break after text, since added white space would become part of the content; none
            // at the very start either.
            if (last != Last::Nothing && last != Last::Text) indent(out, depth);
            out.append(tag);
            const bool empty = tag.ends_with("/>");
            // Raised only after the tag is written, so that the children, not the tag itself, move
            // in by two spaces.
            if (!empty) ++depth;
            last = empty ? Last::Tag : Last::Start;
        }
    }
    out.append("\r\n");
    return out;
}

// Copies unchanged runs in one piece: start is the first character not yet written. "a & b"
// appends "a ", then &amp;, then the tail " b". Bytes of multi-byte UTF-8 letters never equal
// these ASCII characters, so such letters pass through untouched.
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
                // Continues the for loop, not the switch, so an ordinary character stays in the
                // pending run.
                continue;
        }
        out.append(text.substr(start, i - start)).append(entity);
        start = i + 1;
    }
    out.append(text.substr(start));
}

// Only the login name varies; the user id is that of the demo user whatever name is passed.
void AppendUser(XmlDocument& doc, std::string_view loginName) {
    doc.open("User");
    doc.element("UserID", kDemoUserId);
    doc.open("Language");
    doc.element("LanguageID", 2);
    doc.element("LanguageName", "English");
    doc.close("Language");
    doc.element("SupporterTier", "none");
    doc.element("Loginname", loginName);
    doc.element("Name", "HIDDEN");
    doc.element("ICQ", "");
    doc.element("SignupDate", "2019-08-02 18:40:11");
    doc.element("ActivationDate", "2019-08-02 18:41:03");
    doc.element("LastLoginDate", kFetchedDate);
    doc.element("HasManagerLicense", "True");
    doc.element("NationalTeams", "");
    doc.close("User");
}

void AppendTeamDetails(XmlDocument& doc, const Team& team, bool primary) {
    // For division id 0 this is an empty Division; its fields are read below only when the team
    // has a division.
    const Division division = DivisionDetails(team.divisionId);
    // A team in no division still plays in its country's league.
    const std::int64_t leagueId = team.divisionId != 0 ? division.leagueId : team.countryId;
    const std::string leagueName =
        team.divisionId != 0 ? division.leagueName : std::string(CountryName(team.countryId));
    doc.open("Team");
    doc.element("TeamID", team.teamId);
    doc.element("TeamName", team.teamName);
    doc.element("ShortTeamName", team.teamName.substr(0, 12));
    doc.element("IsPrimaryClub", primary ? "True" : "False");
    doc.element("FoundedDate", "2019-08-02 18:41:03");
    doc.element("IsDeactivated", "False");
    doc.open("Arena");
    doc.element("ArenaID", team.id);
    doc.element("ArenaName", team.teamName + " Arena");
    doc.close("Arena");
    doc.open("League");
    doc.element("LeagueID", leagueId);
    doc.element("LeagueName", leagueName);
    doc.close("League");
    doc.open("Country");
    doc.element("CountryID", team.countryId);
    doc.element("CountryName", CountryName(team.countryId));
    doc.close("Country");
    doc.open("Region");
    doc.element("RegionID", team.countryId * 100 + 1);
    doc.element("RegionName", "Capital");
    doc.close("Region");
    doc.open("Trainer");
    // Slot 0 of the team's player ids, so the trainer is the first player of the squad: team
    // 100000 gives 3000000. The widening comes before the product because the highest team ids
    // times 30 exceed 32 bits.
    doc.element("PlayerID", static_cast<std::int64_t>(team.id) * kPlayerSlotsPerTeam);
    doc.close("Trainer");
    doc.element("HomePage", "");
    if (team.divisionId != 0) {
        doc.open("LeagueLevelUnit");
        doc.element("LeagueLevelUnitID", division.id);
        doc.element("LeagueLevelUnitName", division.name);
        doc.element("LeagueLevel", division.level);
        doc.close("LeagueLevelUnit");
    } else {
        // Written even without a division, as an empty element, so the name is present in both
        // cases.
        doc.element("LeagueLevelUnit", "");
    }
    doc.open("BotStatus");
    doc.element("IsBot", "False");
    doc.close("BotStatus");
    doc.element("NumberOfVictories", 0);
    doc.element("NumberOfUndefeated", 0);
    doc.element("LogoURL", "");
    doc.element("YouthTeamID", 0);
    doc.element("NumberOfVisits", 0);
    doc.element("PossibleToChallengeMidweek", "False");
    doc.element("PossibleToChallengeWeekend", "False");
    doc.element("GenderID", 1);
    doc.close("Team");
}

std::string ServerListDocument(std::string_view recommendedUrl) {
    XmlDocument xml("servers.xml", "1.0", 0, 512);
    xml.element("RecommendedURL", recommendedUrl);
    xml.open("Servers");
    xml.open("Server");
    xml.element("ServerID", 1);
    xml.element("ServerURL", recommendedUrl);
    xml.close("Server");
    xml.close("Servers");
    return xml.finish();
}

// Without a login the head carries user id 0.
std::string LoginDocument(bool authenticated, std::string_view actionType) {
    XmlDocument xml("login.xml", "1.2", authenticated ? kDemoUserId : 0, 384);
    xml.element("ActionType", actionType);
    xml.element("IsAuthenticated", authenticated ? "True" : "False");
    return xml.finish();
}

std::string TeamDetailsDocument(const Team& team) {
    XmlDocument xml("teamdetails.xml", "3.5", kDemoUserId, 2048);
    AppendUser(xml, kDemoUser);
    xml.open("Teams");
    AppendTeamDetails(xml, team, true);
    xml.close("Teams");
    return xml.finish();
}

// The version is echoed in the head and also selects the content: exactly "1.6" adds Rank to the
// teams. An id that is no division gives zeros, empty names and no Team elements.
std::string LeagueDetailsDocument(std::int64_t divisionId, std::string_view version) {
    const Division division = DivisionDetails(divisionId);
    const bool ranked = version == "1.6";
    XmlDocument xml("leaguedetails.xml", version, kDemoUserId, 4096);
    xml.element("LeagueID", division.leagueId);
    xml.element("LeagueName", division.leagueName);
    xml.element("LeagueLevel", division.level);
    xml.element("MaxLevel", 6);
    xml.element("LeagueLevelUnitID", division.id);
    xml.element("LeagueLevelUnitName", division.name);
    xml.element("CurrentMatchRound", kPlayedRounds + 1);
    const std::vector<TableRow> table = LeagueTable(divisionId);
    for (const TableRow& row : table) {
        xml.open("Team");
        // Team ids divisible by 7 get user id 0: team 100002 gives 0, team 100003 gives 5100003.
        xml.element("UserId", row.team.id % 7 == 0 ? 0 : row.team.id + 5'000'000);
        xml.element("TeamID", row.team.teamId);
        xml.element("Position", row.position);
        xml.element("PositionChange", 0);
        xml.element("TeamName", row.team.teamName);
        // LeagueTable counts each round as exactly one of the three, so the sum equals
        // kPlayedRounds.
        xml.element("Matches", row.won + row.draws + row.lost);
        xml.element("GoalsFor", row.goalsFor);
        xml.element("GoalsAgainst", row.goalsAgainst);
        xml.element("Points", row.points);
        xml.element("Won", row.won);
        xml.element("Draws", row.draws);
        xml.element("Lost", row.lost);
        if (ranked) {
            // Teams level on points share a rank.
            int rank = 1;
            // Adds one for each team with more points. Points of 21, 18, 18 and 15 give ranks 1,
            // 2, 2 and 4, while Position still runs 1, 2, 3, 4.
            for (const TableRow& other : table) rank += other.points > row.points;
            xml.element("Rank", rank);
        }
        xml.close("Team");
    }
    return xml.finish();
}

std::string PlayersDocument(const Team& team) {
    // Computed before the document so that the squad size can set the memory reserved.
    const std::vector<Player> squad = SquadOfTeam(team.id);
    XmlDocument xml("players.xml", "2.1", kDemoUserId, 640 + squad.size() * 1200);
    xml.element("UserSupporterTier", "none");
    xml.element("IsPlayingMatch", "False");
    xml.element("ActionType", "view");
    xml.open("Team");
    xml.element("TeamID", team.teamId);
    xml.element("TeamName", team.teamName);
    xml.open("PlayerList");
    int shirt = 1;
    for (const Player& p : squad) {
        xml.open("Player");
        xml.element("PlayerID", p.playerId);
        xml.element("PlayerName", p.playerName);
        // Shirt numbers follow the squad order from 1, with no gaps.
        xml.element("PlayerNumber", shirt++);
        xml.element("Age", p.age);
        xml.element("AgeDays", p.ageDays);
        xml.element("TSI", p.tsi);
        xml.element("PlayerForm", p.playerForm);
        xml.element("Statement", "");
        xml.element("Experience", p.experience);
        xml.element("Leadership", p.leadership);
        xml.element("Salary", p.salary);
        // Player fields are texts, so the team's number is turned into text for the comparison.
        xml.element("IsAbroad", p.countryId == std::to_string(team.countryId) ? "0" : "1");
        xml.element("Agreeability", p.agreeability);
        xml.element("Aggressiveness", p.aggressiveness);
        xml.element("Honesty", p.honesty);
        xml.element("CareerGoals", p.careerGoals);
        xml.element("Specialty", p.specialty);
        xml.element("TransferListed", p.transferListed);
        xml.element("CountryID", p.countryId);
        xml.element("Cards", p.cards);
        xml.element("InjuryLevel", p.injuryLevel);
        xml.close("Player");
    }
    xml.close("PlayerList");
    xml.close("Team");
    return xml.finish();
}

std::string ErrorDocument(ErrorCode code, std::string_view message, std::string_view request) {
    // A reference of the same form as the service's, the same for the same code and message.
    std::uint64_t hash = 14'695'981'039'346'656'037ull ^ static_cast<std::uint64_t>(code);
    // An FNV-1a style step: xor in a byte, then multiply. The cast to unsigned char keeps a byte
    // above 127 from being sign-extended where char is signed, which would change the reference
    // between platforms.
    for (const char c : message) hash = (hash ^ static_cast<unsigned char>(c)) * 1'099'511'628'211ull;
    char guid[40];
    // The fixed 4 and a stand where a UUID keeps its version and variant. Widths in the format are
    // minimums, so the masks are what hold the groups to length; the 36 characters and the
    // terminator fit in guid.
    std::snprintf(guid, sizeof guid, "%08x-%04x-4%03x-a%03x-%012llx", static_cast<unsigned>(hash >> 32),
                  static_cast<unsigned>(hash >> 16) & 0xFFFFu, static_cast<unsigned>(hash >> 4) & 0xFFFu,
                  static_cast<unsigned>(hash >> 40) & 0xFFFu,
                  static_cast<unsigned long long>(hash & 0xFFFF'FFFF'FFFFull));
    XmlDocument xml("chpperror.xml", "1.0", 0, 768);
    xml.element("Error", message);
    xml.element("ErrorCode", static_cast<int>(code));
    xml.element("ErrorGUID", guid);
    xml.element("Server", "STANDIN-01");
    // The request goes through the same escaping as other values, so an & between query parameters
    // arrives as &amp;.
    xml.element("Request", request);
    xml.element("LineNumber", 0);
    return xml.finish();
}

}  // namespace brantolo::standin
