// The world is computed, never stored: every value is drawn from a small hash of the id it
// belongs to, so a division, team or player looks the same on every request and in every run.
#include "standin_data.h"

#include "standin_world.h"

#include <algorithm>
#include <cmath>

namespace brantolo::standin {

namespace {

// splitmix64's finaliser: a cheap, well-mixing bijection on 64-bit words.
constexpr std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A short, local sequence of draws for one thing of the world. The salt keeps the draws of a
// team apart from those of a division or a player that happens to share its number.
class Dice final {
public:
    enum class Salt : std::uint64_t {
        Division = 1,
        TeamName = 2,
        Squad = 3,
        Player = 4,
        Standing = 5,
        Own = 6,
        Country = 7,
        Unusual = 8
    };

    Dice(std::int64_t id, Salt salt)
        : state_(mix(static_cast<std::uint64_t>(id) ^ mix(static_cast<std::uint64_t>(salt)))) {}

    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        return mix(state_);
    }
    // A whole number from lo to hi, both included.
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // True with the given chance in a thousand.
    bool chance(int perMille) { return static_cast<int>(next() % 1000) < perMille; }
    // A number in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[next() % N];
    }

private:
    std::uint64_t state_;
};

// Countries by id - 1. Some names carry letters outside ASCII, so that the answers are real UTF-8.
constexpr std::array<std::string_view, 32> kCountries = {
    "Sweden",  "England", "Germany", "Italy",     "France",      "Spain",    "Netherlands", "Norway",
    "Denmark", "Finland", "Iceland", "Scotland",  "Switzerland", "Austria",  "Belgium",     "Portugal",
    "Poland",  "Hungary", "Croatia", "Argentina", "Brazil",      "Chile",    "México",      "Canada",
    "USA",     "Japan",   "Türkiye", "Greece",    "Romania",     "Slovenia", "Česko",       "Ireland",
};

// Levels of a league outside the listed ones: 1, 4, 16, 64, 256 and 1024 series, 1365 divisions
// in all, level after level.
constexpr int kLevels = 6;
constexpr std::array<int, kLevels + 1> kLevelStart = {0, 1, 5, 21, 85, 341, 1365};
constexpr std::array<std::string_view, 11> kRoman = {"I",   "II",   "III", "IV", "V", "VI",
                                                     "VII", "VIII", "IX",  "X",  "XI"};

constexpr std::array<std::string_view, 14> kPrefixes = {
    "fc", "FC", "sc", "AFC", "IF", "SK", "ac", "Real", "sporting", "CF", "BK", "fk", "Dynamo", "vfl"};
constexpr std::array<std::string_view, 28> kPlaces = {
    "riverside",  "lakeside",   "hilltop",   "northbridge", "eastwood",  "oakfield",  "millbrook",
    "stonehaven", "ravensburg", "kingsport", "westmere",    "ashford",   "brookvale", "redcliff",
    "greenhill",  "portmoor",   "fairhaven", "Åsane",       "Jönköping", "Málaga",    "Tromsø",
    "blackwater", "Elmstead",   "SANDVIK",   "Castleford",  "dunmore",   "Wexham",    "Zürichsee"};
constexpr std::array<std::string_view, 16> kSuffixes = {
    "united", "rovers",  "City", "athletic", "wanderers", "FCB",     "fcs",   "town",
    "boys",   "Kickers", "69",   "2000",     "XI",        "rangers", "stars", "fc"};
constexpr std::array<std::string_view, 4> kInitials = {"FCB", "FCK", "BVB", "fcn"};
constexpr std::array<std::string_view, 8> kSaints = {"john",   "mary",   "Pauli", "george",
                                                     "mirren", "albans", "ives",  "neots"};

constexpr std::array<std::string_view, 40> kFirstNames = {
    "Anders",  "Björn",   "Carlos", "David",   "Erik",  "Fabio", "Gunnar", "Henrik", "Ivan",  "Jonas",
    "Karl",    "Lars",    "Marco",  "Niklas",  "Oscar", "Pedro", "Rafael", "Stefan", "Tomás", "Ulf",
    "Viktor",  "William", "Yusuf",  "Zoltán",  "Adam",  "Ben",   "Callum", "Dario",  "Emil",  "Felipe",
    "Gabriel", "Hugo",    "Jakob",  "Kristof", "Luca",  "Mats",  "Nils",   "Olof",   "Sven",  "Thiago"};
// Several family names carry "son" somewhere, as many do in the north of Europe.
constexpr std::array<std::string_view, 40> kLastNames = {
    "Johnson",  "Karlsson", "Sonnenberg", "Davidson",  "Gunnarsson", "Hansson", "Robson",   "Sørensen",
    "Jónsson",  "Anderson", "Persson",    "Madsen",    "García",     "Rossi",   "Müller",   "Dubois",
    "Kowalski", "Novak",    "Silva",      "Fernández", "Bianchi",    "Schmidt", "Virtanen", "O'Brien",
    "Murphy",   "Taylor",   "Nakamura",   "Yılmaz",    "Horváth",    "Popescu", "Kovač",    "Lindqvist",
    "Berg",     "Dahl",     "Eriksen",    "Fischer",   "Gomes",      "Hughes",  "Ibsen",    "Jansen"};

std::string toLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Odd case the way users type it: ASCII letters flipped now and then, everything else kept.
std::string oddCase(std::string text, Dice& dice) {
    for (char& c : text) {
        if (!dice.chance(350)) continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string joined(std::string_view a, std::string_view separator, std::string_view b) {
    std::string text;
    text.reserve(a.size() + separator.size() + b.size());
    text.append(a).append(separator).append(b);
    return text;
}

std::string teamNameOf(std::int64_t teamId) {
    Dice dice(teamId, Dice::Salt::TeamName);
    static constexpr std::array<std::string_view, 4> kSeparators = {" ", " ", "_", "-"};
    const std::string_view separator = dice.pick(kSeparators);
    std::string name;
    switch (dice.range(0, 9)) {
        case 0:
        case 1:
            name = joined(dice.pick(kPrefixes), separator,
                          dice.pick(kPlaces));  // "fc_riverside", "AFC lakeside"
            break;
        case 2:
        case 3:
            name = joined(dice.pick(kPlaces), separator, dice.pick(kSuffixes));  // "riverside united"
            break;
        case 4:
            name = joined(joined(dice.pick(kPrefixes), separator, dice.pick(kPlaces)), separator,
                          dice.pick(kSuffixes));
            break;
        case 5:
            name = joined("the", "-", dice.pick(kSuffixes));  // "the-fcs"
            break;
        case 6:
            name =
                joined(joined("st.", "", dice.pick(kSaints)), " ", dice.pick(kSuffixes));  // "st.john united"
            break;
        case 7:
            name = joined(dice.pick(kPrefixes), " ", dice.pick(kInitials));  // "sc FCB"
            break;
        case 8:
            name = joined(dice.pick(kPlaces), " & ",
                          dice.pick(kPlaces));  // the ampersand must be escaped on the wire
            break;
        default:
            name = joined(joined("o'", "", dice.pick(kPlaces)), "'s ", dice.pick(kSuffixes));
            break;
    }
    const int casing = dice.range(0, 9);
    if (casing == 0) return toLower(std::move(name));
    if (casing == 1) return oddCase(std::move(name), dice);
    return name;
}

std::int32_t countryOfTeam(std::int64_t teamId, std::int32_t divisionId) {
    if (divisionId != 0) return DivisionDetails(divisionId).countryId;
    Dice dice(teamId, Dice::Salt::Country);
    return dice.range(1, CountryCount());
}

Player playerOf(const Team& team, int slot) {
    const std::int64_t playerId = static_cast<std::int64_t>(team.id) * kPlayerSlotsPerTeam + slot;
    Dice dice(playerId, Dice::Salt::Player);
    Player p;
    p.playerId = std::to_string(playerId);
    p.playerName = joined(dice.pick(kFirstNames), " ", dice.pick(kLastNames));

    const int countryId = dice.chance(850) ? team.countryId : dice.range(1, CountryCount());
    p.countryId = std::to_string(countryId);

    const int age = 17 + dice.range(0, 9) + dice.range(0, 9);  // 17 to 35, most in the middle
    p.age = std::to_string(age);
    p.ageDays = std::to_string(dice.range(0, 111));

    // TSI spreads over three orders of magnitude; most players are cheap, a few are stars.
    const double tsiValue = 500.0 * std::pow(1000.0, dice.unit());
    const int tsi = std::clamp(static_cast<int>(tsiValue), 500, 500000);
    p.tsi = std::to_string(tsi);

    // Weekly wage in the service's unit (ten times the shown value), not a round number.
    int wage = 250 + tsi / 16 + (age > 28 ? (age - 28) * 120 : 0);
    if (countryId != team.countryId) wage += wage / 5;  // players abroad earn a fifth more
    p.salary = std::to_string(wage * 10 + dice.range(0, 9));

    static constexpr std::array<int, 16> kForms = {1, 2, 3, 4, 4, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 8};
    p.playerForm = std::to_string(dice.pick(kForms));
    p.experience = std::to_string(std::clamp((age - 17) / 2 + dice.range(-2, 3), 0, 20));
    p.leadership = std::to_string(dice.range(1, 7));
    p.agreeability = std::to_string(dice.range(0, 5));
    p.aggressiveness = std::to_string(dice.range(0, 5));
    p.honesty = std::to_string(dice.range(0, 5));
    p.careerGoals = std::to_string(dice.range(0, (age - 16) * dice.range(1, 14)));

    if (dice.chance(15))
        p.specialty = "8";  // a specialty the program has no name for
    else
        p.specialty = dice.chance(500) ? "0" : std::to_string(dice.range(1, 6));
    p.transferListed = dice.chance(40) ? "True" : "False";

    const int cards = dice.range(0, 99);
    p.cards = cards < 80 ? "0" : cards < 92 ? "1" : cards < 98 ? "2" : "3";

    const int injury = dice.range(0, 99);
    p.injuryLevel = injury < 88 ? "-1" : injury < 92 ? "0" : std::to_string(dice.range(1, 9));

    // Now and then a value the service sends for players it shows little of: TSI 0, injury level
    // 999. Drawn with dice of their own, so that they change no other value of the player.
    Dice unusual(playerId, Dice::Salt::Unusual);
    if (unusual.chance(20)) p.tsi = "0";
    if (unusual.chance(15)) p.injuryLevel = "999";
    return p;
}

}  // namespace

std::array<std::string, 18> Player::elementTexts() const {
    return {playerId,       playerName,  countryId,   age,        tsi,
            salary,         playerForm,  experience,  leadership, agreeability,
            aggressiveness, honesty,     careerGoals, specialty,  transferListed,
            cards,          injuryLevel, ageDays};
}

const std::array<std::string_view, 18>& PlayerElementNames() {
    static constexpr std::array<std::string_view, 18> kNames = {
        "PlayerID",       "PlayerName",  "CountryID",   "Age",        "TSI",
        "Salary",         "PlayerForm",  "Experience",  "Leadership", "Agreeability",
        "Aggressiveness", "Honesty",     "CareerGoals", "Specialty",  "TransferListed",
        "Cards",          "InjuryLevel", "AgeDays"};
    return kNames;
}

bool IsDivision(std::int64_t divisionId) {
    return divisionId >= kFirstDivision && divisionId <= kLastDivision;
}

bool IsTeam(std::int64_t teamId) {
    return teamId >= 1 && teamId <= kLastTeamId;
}

std::string_view CountryName(std::int32_t countryId) {
    if (countryId < 1 || countryId > CountryCount()) return {};
    return kCountries[static_cast<std::size_t>(countryId - 1)];
}

int CountryCount() {
    return static_cast<int>(kCountries.size());
}

Division DivisionDetails(std::int64_t divisionId) {
    if (!IsDivision(divisionId)) return {};
    // The leagues the current files list have their own layout (standin_world.h).
    if (const std::optional<DivisionPlace> place = PlaceOfDivision(divisionId)) {
        Division division;
        division.id = static_cast<std::int32_t>(divisionId);
        division.level = place->level;
        division.name = std::string(kRoman[static_cast<std::size_t>(place->level - 1)]) + "." +
                        std::to_string(place->series);
        division.leagueId = place->league->id;
        division.countryId = place->league->countryId;
        division.leagueName = std::string(place->league->name);
        return division;
    }
    const auto perLeague = static_cast<std::int64_t>(kLevelStart[kLevels]);
    const auto leagueIndex = static_cast<std::int32_t>((divisionId - 1) / perLeague);
    const auto within = static_cast<int>((divisionId - 1) % perLeague);
    int level = 1;
    while (within >= kLevelStart[static_cast<std::size_t>(level)]) ++level;
    const int series = within - kLevelStart[static_cast<std::size_t>(level - 1)] + 1;

    Division division;
    division.id = static_cast<std::int32_t>(divisionId);
    division.level = level;
    division.name = std::string(kRoman[static_cast<std::size_t>(level - 1)]) + "." + std::to_string(series);
    division.leagueId = leagueIndex + 1;
    division.countryId = leagueIndex % CountryCount() + 1;
    division.leagueName = std::string(CountryName(division.countryId));
    // Past the table of countries the names repeat; the number keeps the leagues apart.
    if (leagueIndex >= CountryCount())
        division.leagueName += " " + std::to_string(leagueIndex / CountryCount() + 1);
    return division;
}

Team TeamOfId(std::int64_t teamId) {
    if (!IsTeam(teamId)) return {};
    Team team;
    team.id = static_cast<std::int32_t>(teamId);
    team.teamId = std::to_string(teamId);
    team.teamName = teamNameOf(teamId);
    if (teamId >= kFirstDivisionTeamId)
        team.divisionId =
            static_cast<std::int32_t>((teamId - kFirstDivisionTeamId) / kTeamsPerDivision + kFirstDivision);
    team.countryId = countryOfTeam(teamId, team.divisionId);
    return team;
}

std::vector<TableRow> LeagueTable(std::int64_t divisionId) {
    if (!IsDivision(divisionId)) return {};
    std::vector<TableRow> rows;
    rows.reserve(kTeamsPerDivision);
    const std::int64_t firstTeam = kFirstDivisionTeamId + (divisionId - kFirstDivision) * kTeamsPerDivision;
    for (int k = 0; k < kTeamsPerDivision; ++k) {
        TableRow row;
        row.team = TeamOfId(firstTeam + k);
        Dice dice(firstTeam + k, Dice::Salt::Standing);
        // A stronger team wins more of its rounds; about one round in four is drawn.
        const int strength = dice.range(0, 45);
        for (int round = 0; round < kPlayedRounds; ++round) {
            const int roll = dice.range(0, 99);
            if (roll < 15 + strength) {
                ++row.won;
                const int against = dice.range(0, 2);
                row.goalsAgainst += against;
                row.goalsFor += against + dice.range(1, 3);
            } else if (roll < 40 + strength) {
                const int goals = dice.range(0, 3);
                ++row.draws;
                row.goalsFor += goals;
                row.goalsAgainst += goals;
            } else {
                ++row.lost;
                const int scored = dice.range(0, 2);
                row.goalsFor += scored;
                row.goalsAgainst += scored + dice.range(1, 3);
            }
        }
        row.points = 3 * row.won + row.draws;
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const TableRow& a, const TableRow& b) {
        if (a.points != b.points) return a.points > b.points;
        const int diffA = a.goalsFor - a.goalsAgainst;
        const int diffB = b.goalsFor - b.goalsAgainst;
        if (diffA != diffB) return diffA > diffB;
        if (a.goalsFor != b.goalsFor) return a.goalsFor > b.goalsFor;
        return a.team.id < b.team.id;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position = static_cast<int>(i) + 1;
    return rows;
}

std::vector<Team> TeamsOfDivision(std::int64_t divisionId) {
    std::vector<Team> teams;
    for (TableRow& row : LeagueTable(divisionId)) teams.push_back(std::move(row.team));
    return teams;
}

Team OwnTeamOf(std::int64_t divisionId) {
    if (!IsDivision(divisionId)) return {};
    Dice dice(divisionId, Dice::Salt::Own);
    return TeamOfId(kFirstDivisionTeamId + (divisionId - kFirstDivision) * kTeamsPerDivision +
                    dice.range(0, kTeamsPerDivision - 1));
}

std::vector<Player> SquadOfTeam(std::int64_t teamId) {
    const Team team = TeamOfId(teamId);
    if (team.id == 0) return {};
    Dice dice(teamId, Dice::Salt::Squad);
    const int size = dice.range(kMinSquad, kPlayerSlotsPerTeam);
    std::vector<Player> squad;
    squad.reserve(static_cast<std::size_t>(size));
    for (int slot = 0; slot < size; ++slot) squad.push_back(playerOf(team, slot));
    return squad;
}

}  // namespace brantolo::standin
