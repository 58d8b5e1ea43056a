/*
 * Plays the service's side of OAuth 1.0a and its data endpoint for a single demo account.
 * OAuthService::answer() picks the endpoint by path; except for the approval page, a request must
 * then pass the header, token, timestamp, signature and nonce checks, in that order, before it is
 * served. A client gets a request token, has it approved for a verifier, trades both for an access
 * token and signs its data requests with that one. Tokens and used nonces live in State, under one
 * mutex held for the whole answer. Data requests end in dataAnswer(), which builds the XML
 * documents.
 */
#include "standin_oauth.h"

#include "standin_data.h"
#include "standin_documents.h"
#include "standin_server.h"
#include "standin_world.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <unordered_map>

namespace brantolo::standin {

namespace {

constexpr std::string_view kFetchedDate = "2024-03-16 12:00:00";

// Changes ASCII letters only, whatever the locale; bytes of UTF-8 sequences pass through
// untouched.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a%2Fb" into "a/b"; a "%" without two hex digits after it makes the whole text invalid. A
// "+" stays a "+", as OAuth encoding writes a blank as "%20".
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // A digit past the end counts as -1, so a text cut off after "%" or "%4" is refused
        // without reading beyond it.
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

// The parameters of an "Authorization: OAuth k="v", …" header, values decoded; no value when the
// header is no OAuth header or is malformed.
std::optional<std::map<std::string, std::string>> authorizationParameters(std::string_view header) {
    // The blank belongs to the scheme, so "OAuthX ..." is not taken for it; the comparison ignores
    // case.
    constexpr std::string_view kScheme = "OAuth ";
    if (header.size() < kScheme.size() || lower(header.substr(0, kScheme.size())) != "oauth ")
        return std::nullopt;
    header.remove_prefix(kScheme.size());
    std::map<std::string, std::string> parameters;
    while (!header.empty()) {
        // Commas and blanks between pairs are skipped in any number, so a trailing comma is
        // accepted and a header with nothing after the scheme gives an empty map.
        const auto skip = header.find_first_not_of(" \t,");
        if (skip == std::string_view::npos) break;
        header.remove_prefix(skip);
        const auto equals = header.find('=');
        // The quote must follow the "=" directly; the size check comes first so that header[equals
        // + 1] stays in range.
        if (equals == std::string_view::npos || equals + 1 >= header.size() || header[equals + 1] != '"')
            return std::nullopt;
        const std::string name(header.substr(0, equals));
        // Starts behind the opening quote. The first quote found ends the value, since a quote
        // inside a value is sent as "%22".
        const auto close = header.find('"', equals + 2);
        if (close == std::string_view::npos) return std::nullopt;
        const auto value = percentDecoded(header.substr(equals + 2, close - equals - 2));
        // A name given twice makes the header invalid, so there is no question which of two values
        // was signed. Values are decoded here because OAuthBaseString() encodes them again.
        if (!value || parameters.count(name)) return std::nullopt;
        parameters.emplace(name, *value);
        header.remove_prefix(close + 1);
    }
    return parameters;
}

// Names are compared without regard to case, so "teamid" finds "teamID"; values are returned as
// they are. No value means the parameter is absent, which callers can tell from an empty one.
std::optional<std::string> queryValue(const httplib::Request& request, std::string_view key) {
    for (const auto& [name, value] : request.params)
        if (lower(name) == lower(key)) return value;
    return std::nullopt;
}

// The whole text must be the number: "12a", " 12", "+12" and an empty text give no value, as does
// one too large for 64 bits. A leading minus is accepted, so callers check the id themselves.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A callback the service takes: "oob", or an absolute URL, with its scheme and a host (RFC 5849,
// 2.1). A relative address or a bare word is refused, as the real service refuses it.
bool acceptedCallback(std::string_view callback) {
    if (callback == "oob") return true;
    const std::size_t separator = callback.find("://");
    if (separator == std::string_view::npos || separator == 0 ||
        !std::isalpha(static_cast<unsigned char>(callback.front())))
        return false;
    // The characters a URL scheme may have after its first letter.
    for (const char c : callback.substr(0, separator))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    const std::string_view rest = callback.substr(separator + 3);
    return !rest.empty() && rest.find_first_of("/?#") != 0;
}

// The problem goes into the body as a form-style pair, for example "oauth_problem=nonce_used",
// with status 401 for each of them.
OAuthAnswer refused(std::string_view problem) {
    return {401, "oauth_problem=" + std::string(problem), "text/plain; charset=utf-8"};
}

// A document of the current files: "HattrickData" with the file's name and version first.
struct Document {
    // Exposed so that the Append functions can write into the same document between the
    // constructor and finish().
    XmlDocument xml;
    Document(std::string_view file, std::string_view version)
        : xml(std::string(file) + ".xml", version, kDemoUserId, 4096) {}
    void open(std::string_view name) { xml.open(name); }
    void close(std::string_view name) { xml.close(name); }
    void element(std::string_view name, std::string_view value) { xml.element(name, value); }
    std::string finish() { return xml.finish(); }
};

// The demo user's two clubs, the primary one first, as the service lists them.
std::string teamDetails37(bool primaryInNoDivision) {
    Document doc("teamdetails", "3.7");
    AppendUser(doc.xml, kDemoLoginName);
    doc.open("Teams");
    // A copy, so clearing its division below changes this answer only.
    Team primary = OwnTeamOf(kOwnDivision);
    // A club between divisions keeps its country's league.
    if (primaryInNoDivision) primary.divisionId = 0;
    AppendTeamDetails(doc.xml, primary, true);
    AppendTeamDetails(doc.xml, OwnTeamOf(kSecondaryDivision), false);
    doc.close("Teams");
    return doc.finish();
}

std::string players28(const Team& team) {
    Document doc("players", "2.8");
    doc.element("UserSupporterTier", "none");
    doc.element("IsPlayingMatch", "False");
    doc.element("ActionType", "view");
    doc.open("Team");
    doc.element("TeamID", team.teamId);
    doc.element("TeamName", team.teamName);
    doc.open("PlayerList");
    // Numbers follow the order of the squad, from 1, and are made anew for each answer.
    int shirt = 1;
    for (const Player& p : SquadOfTeam(team.id)) {
        // Splits at the first blank: "Jan van Dam" becomes "Jan" and "van Dam". Without a blank,
        // substr(0, npos) gives the whole name as the first name and the last name stays empty.
        const auto blank = p.playerName.find(' ');
        doc.open("Player");
        doc.element("PlayerID", p.playerId);
        doc.element("FirstName", p.playerName.substr(0, blank));
        doc.element("NickName", NickNameOf(p.playerId));
        doc.element("LastName", blank == std::string::npos ? std::string() : p.playerName.substr(blank + 1));
        doc.element("PlayerNumber", std::to_string(shirt++));
        doc.element("Age", p.age);
        doc.element("AgeDays", p.ageDays);
        doc.element("ArrivalDate", "2023-11-20 09:12:00");
        doc.element("OwnerNotes", "");
        doc.element("TSI", p.tsi);
        doc.element("PlayerForm", p.playerForm);
        doc.element("Statement", "");
        doc.element("Experience", p.experience);
        doc.element("Loyalty", "5");
        doc.element("MotherClubBonus", "False");
        doc.element("Leadership", p.leadership);
        doc.element("Salary", p.salary);
        // The player's country is text and the team's a number, so the number is converted for the
        // comparison. "1" means that they differ.
        doc.element("IsAbroad", p.countryId == std::to_string(team.countryId) ? "0" : "1");
        doc.element("Agreeability", p.agreeability);
        doc.element("Aggressiveness", p.aggressiveness);
        doc.element("Honesty", p.honesty);
        doc.element("LeagueGoals", "0");
        doc.element("CupGoals", "0");
        doc.element("FriendliesGoals", "0");
        doc.element("CareerGoals", p.careerGoals);
        doc.element("CareerHattricks", "0");
        doc.element("Specialty", p.specialty);
        doc.element("TransferListed", p.transferListed);
        doc.element("NationalTeamID", "0");
        doc.element("CountryID", p.countryId);
        doc.element("Caps", "0");
        doc.element("CapsU20", "0");
        doc.element("Cards", p.cards);
        doc.element("InjuryLevel", p.injuryLevel);
        doc.element("PlayerCategoryId", "0");
        doc.element("GenderID", "1");
        doc.close("Player");
    }
    doc.close("PlayerList");
    doc.close("Team");
    return doc.finish();
}

// Checks file and version first, then the ids the file needs. Failures come back as error
// documents, not as HTTP errors: answer() sends whatever is returned here with status 200.
std::string dataAnswer(const httplib::Request& request, bool primaryInNoDivision) {
    const std::string file = lower(queryValue(request, "file").value_or(""));
    const std::string version = queryValue(request, "version").value_or("");
    const std::string asked = request.path + "?file=" + file;
    // One version is served per file and must match exactly; a missing version is refused like a
    // wrong one. A file added here needs its own branch below, or it falls through to the players
    // answer.
    const struct {
        const char* file;
        const char* version;
    } kServed[] = {{"teamdetails", "3.7"},
                   {"leaguedetails", "1.6"},
                   {"players", "2.8"},
                   {"worlddetails", "1.9"},
                   {"leaguelevels", "1.0"}};
    bool known = false;
    for (const auto& served : kServed) {
        if (file != served.file) continue;
        known = true;
        if (version != served.version)
            return ErrorDocument(ErrorCode::UnknownFile, "This version is not served", asked);
    }
    if (!known) return ErrorDocument(ErrorCode::UnknownFile, "Unknown file", asked);
    if (file == "teamdetails") return teamDetails37(primaryInNoDivision);
    if (file == "worlddetails") {
        Document doc("worlddetails", "1.9");
        // Written straight into the document's buffer, so it has to happen before finish() closes
        // the root element.
        AppendWorldDetails(doc.xml.text());
        return doc.finish();
    }
    if (file == "leaguelevels") {
        const auto id = wholeNumber(queryValue(request, "LeagueID").value_or(""));
        // An unreadable or missing id and an unknown league end in the same error.
        const WorldLeague* league = id ? WorldLeagueById(*id) : nullptr;
        if (!league) return ErrorDocument(ErrorCode::UnknownLeague, "No such league", asked);
        Document doc("leaguelevels", "1.0");
        AppendLeagueLevels(doc.xml.text(), *league);
        return doc.finish();
    }
    if (file == "leaguedetails") {
        const auto id = wholeNumber(queryValue(request, "leagueLevelUnitID").value_or(""));
        if (!id || !IsDivision(*id))
            return ErrorDocument(ErrorCode::UnknownDivision, "No such league level unit", asked);
        return LeagueDetailsDocument(*id, "1.6");
    }
    // Without a teamID the squad of the own team is answered; a teamID that is present but
    // unreadable is an error and does not fall back to it.
    Team team = OwnTeamOf(kOwnDivision);
    if (const auto text = queryValue(request, "teamID")) {
        const auto id = wholeNumber(*text);
        team = id ? TeamOfId(*id) : Team{};
        // An id of 0 marks a team that was not found.
        if (team.id == 0) return ErrorDocument(ErrorCode::UnknownTeam, "No such team", asked);
    }
    return players28(team);
}

}  // namespace

// Keeps letters, digits and "-._~" and writes each other byte as "%" and two upper-case digits: a
// blank becomes "%20", a UTF-8 "é" becomes "%C3%A9". The upper case matters, because both sides
// sign the resulting text and "%c3" would give another signature.
std::string OAuthPercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, so that byte >> 4 stays within 0 to 15 for bytes above 127.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

// Builds the text that is signed: method, URL and sorted parameters, joined by "&". Values end up
// encoded twice, first alone and then as part of the joined list: "a b" becomes "a%20b" and then
// "a%2520b". The method is used as given, and the caller supplies the URL without its query.
std::string OAuthBaseString(std::string_view method, std::string_view baseUrl,
                            std::vector<std::pair<std::string, std::string>> parameters) {
    for (auto& [name, value] : parameters) {
        name = OAuthPercentEncode(name);
        value = OAuthPercentEncode(value);
    }
    // Sorted after encoding, as RFC 5849 demands, by name and then by value. Sorting the raw text
    // could give another order, since "%" sorts before letters and digits.
    std::sort(parameters.begin(), parameters.end());
    std::string normalized;
    for (const auto& [name, value] : parameters) {
        if (!normalized.empty()) normalized.push_back('&');
        normalized.append(name).append("=").append(value);
    }
    return std::string(method) + "&" + OAuthPercentEncode(baseUrl) + "&" + OAuthPercentEncode(normalized);
}

std::string HmacSha1Base64(std::string_view key, std::string_view text) {
    const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray(text.data(), qsizetype(text.size())),
                                                            QByteArray(key.data(), qsizetype(key.size())),
                                                            QCryptographicHash::Sha1);
    return mac.toBase64().toStdString();
}

// Derived from the id alone, so a player keeps the same nickname in each answer. Id 27 leaves 2
// when divided by 5, and 27 / 5 = 5 picks the sixth entry, "O'Neill"; id 25 leaves 0 and has none.
// A text that is no number counts as 0 and gives none either.
std::string NickNameOf(std::string_view playerId) {
    static constexpr std::string_view kNicks[] = {"Rocket", "Ace", "The Wall", "Magic", "Kid", "O'Neill"};
    const auto id = wholeNumber(playerId).value_or(0);
    // One player in five has a nickname, some with characters XML must escape.
    if (id % 5 != 2) return {};
    return std::string(kNicks[(id / 5) % std::size(kNicks)]);
}

// What the service remembers between requests. answer() holds the mutex while it uses the tokens,
// the nonces and the random generator; the first two fields are set in the constructor and only
// read afterwards.
struct OAuthService::State {
    std::int64_t clockOffset = 0;
    bool primaryInNoDivision = false;
    std::mutex mutex;
    std::mt19937_64 random{std::random_device{}()};
    struct RequestToken {
        std::string secret;
        std::string verifier;  // set once the page approved it
    };
    // Keyed by the token. An entry lasts until it is exchanged for an access token.
    std::unordered_map<std::string, RequestToken> requestTokens;
    std::unordered_map<std::string, std::string> accessTokens;           // token -> secret
    std::set<std::tuple<std::string, std::string, std::string>> nonces;  // consumer, timestamp, nonce

    std::string randomText(std::size_t length) {
        // Leaves out I, O, l, 0 and 1, which are easily confused when the code is typed in by
        // hand. With letters and digits only, tokens need no encoding in the form-style answers.
        static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
        std::string text;
        // The subtraction keeps the terminating zero of the array from being drawn.
        for (std::size_t i = 0; i < length; ++i) text.push_back(kAlphabet[random() % (sizeof kAlphabet - 1)]);
        return text;
    }
    // Seconds since 1970, shifted by clockOffset, so that the service can run ahead of or behind
    // the client's clock.
    std::int64_t now() const {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() +
               clockOffset;
    }
};

OAuthService::OAuthService(std::int64_t clockOffsetSeconds, bool primaryInNoDivision)
    : state_(std::make_unique<State>()) {
    state_->clockOffset = clockOffsetSeconds;
    state_->primaryInNoDivision = primaryInNoDivision;
}

// Defined here, where State is complete, as the unique_ptr must be able to delete it.
OAuthService::~OAuthService() = default;

OAuthAnswer OAuthService::answer(const httplib::Request& request) {
    // Lower case only for choosing the endpoint; the signature below is computed over the path as
    // it was sent.
    const std::string path = lower(request.path);
    enum class Endpoint {
        Request,
        Authorize,
        Access,
        Check,
        Invalidate,
        Data,
        None
    } endpoint = Endpoint::None;
    if (path == "/oauth/request_token.ashx")
        endpoint = Endpoint::Request;
    else if (path == "/oauth/authorize.aspx")
        endpoint = Endpoint::Authorize;
    else if (path == "/oauth/access_token.ashx")
        endpoint = Endpoint::Access;
    else if (path == "/oauth/check_token.ashx")
        endpoint = Endpoint::Check;
    else if (path == "/oauth/invalidate_token.ashx")
        endpoint = Endpoint::Invalidate;
    else if (path == "/chppxml.ashx")
        endpoint = Endpoint::Data;
    if (endpoint == Endpoint::None)
        return {404, "<html><body><h1>404 - Not found</h1></body></html>", "text/html; charset=utf-8"};

    State& s = *state_;
    // Held to the end of the answer, so a token looked up during the checks is still there when
    // the switch uses it, and two requests cannot spend the same token or nonce.
    const std::lock_guard lock(s.mutex);

    // Handled before the header checks because a browser opens this page, with the token in the
    // query and no signature.
    if (endpoint == Endpoint::Authorize) {
        // The demo user is logged in to the game already and approves at once.
        const std::string token = queryValue(request, "oauth_token").value_or("");
        const auto pending = s.requestTokens.find(token);
        if (pending == s.requestTokens.end())
            return {404,
                    "<html><body><p>This authorization request is unknown or has expired.</p></body></html>",
                    "text/html; charset=utf-8"};
        // Opening the page again shows the same code, so one already copied stays valid.
        if (pending->second.verifier.empty()) pending->second.verifier = s.randomText(10);
        std::string page =
            "<html><head><title>Authorize application</title></head><body>"
            "<p>You have approved the application for the account ";
        AppendEscaped(page, kDemoLoginName);
        page += ".</p><p>Enter this code in the application: <b id=\"code\">" + pending->second.verifier +
                "</b></p></body></html>";
        return {200, page, "text/html; charset=utf-8"};
    }

    const auto parameters = authorizationParameters(request.get_header_value("Authorization"));
    if (!parameters) return refused("parameter_absent");
    // A missing parameter reads as an empty text, which the comparisons below refuse like a wrong
    // one.
    const auto value = [&](const char* name) -> std::string {
        const auto found = parameters->find(name);
        return found == parameters->end() ? std::string() : found->second;
    };
    if (value("oauth_signature_method") != "HMAC-SHA1") return refused("signature_method_rejected");
    // The version may be left out, but if it is given it must be "1.0".
    if (parameters->count("oauth_version") && value("oauth_version") != "1.0")
        return refused("version_rejected");
    if (value("oauth_consumer_key") != kDemoConsumerKey) return refused("consumer_key_unknown");

    // Stays empty for a request token, as no token exists yet; the signing key then ends in "&".
    std::string tokenSecret;
    const std::string token = value("oauth_token");
    if (endpoint == Endpoint::Request) {
        if (value("oauth_callback").empty()) return refused("parameter_absent");
        if (!acceptedCallback(value("oauth_callback"))) return refused("parameter_rejected");
    } else if (endpoint == Endpoint::Access) {
        // This endpoint takes request tokens and the ones below take access tokens, so neither
        // kind works in place of the other.
        const auto pending = s.requestTokens.find(token);
        if (pending == s.requestTokens.end()) return refused("token_rejected");
        tokenSecret = pending->second.secret;
    } else {
        const auto access = s.accessTokens.find(token);
        if (access == s.accessTokens.end()) return refused("token_rejected");
        tokenSecret = access->second;
    }

    const auto timestamp = wholeNumber(value("oauth_timestamp"));
    // The tolerance applies in both directions, measured against the shifted clock. The timestamp
    // is checked before the signature, so a request that fails both reports the timestamp.
    if (!timestamp || *timestamp < s.now() - kClockTolerance || *timestamp > s.now() + kClockTolerance)
        return refused("timestamp_refused");
    const std::string nonce = value("oauth_nonce");
    if (nonce.empty()) return refused("parameter_absent");

    std::vector<std::pair<std::string, std::string>> signed_;
    // Request parameters are signed together with those of the header, so changing a team id after
    // signing breaks the signature.
    for (const auto& [name, text] : request.params) signed_.emplace_back(name, text);
    // The signature cannot cover itself, and RFC 5849 leaves realm out as well.
    for (const auto& [name, text] : *parameters)
        if (name != "oauth_signature" && name != "realm") signed_.emplace_back(name, text);
    std::string host = lower(request.get_header_value("Host"));
    // The default port is not part of the signed URL: "localhost:80" becomes "localhost", while
    // "localhost:8080" stays whole.
    if (host.ends_with(":80")) host.resize(host.size() - 3);
    const std::string base =
        OAuthBaseString(request.method, "http://" + host + request.path, std::move(signed_));
    // Both secrets are encoded before they are joined, so the "&" between them is the only one in
    // the key.
    const std::string key = OAuthPercentEncode(kDemoConsumerSecret) + "&" + OAuthPercentEncode(tokenSecret);
    if (HmacSha1Base64(key, base) != value("oauth_signature")) return refused("signature_invalid");
    // Recorded only once the signature has matched, so a wrongly signed request does not use up
    // its nonce. The insertion fails when the same key, timestamp and nonce were seen before; the
    // nonce alone may come again with another timestamp.
    if (!s.nonces.emplace(value("oauth_consumer_key"), value("oauth_timestamp"), nonce).second)
        return refused("nonce_used");

    switch (endpoint) {
        case Endpoint::Request: {
            const std::string issued = s.randomText(16);
            const std::string secret = s.randomText(16);
            // The empty verifier marks the token as not yet approved.
            s.requestTokens[issued] = {secret, {}};
            return {
                200,
                "oauth_token=" + issued + "&oauth_token_secret=" + secret + "&oauth_callback_confirmed=true",
                "text/plain; charset=utf-8"};
        }
        case Endpoint::Access: {
            // Found for certain: the check above has refused unknown tokens and the lock has been
            // held since.
            const auto pending = s.requestTokens.find(token);
            // The test for an empty verifier is needed: without it, an unapproved token sent
            // without oauth_verifier would compare empty with empty and pass.
            if (pending->second.verifier.empty() || value("oauth_verifier") != pending->second.verifier)
                return refused("verifier_invalid");
            // A request token is good for one exchange. A wrong verifier returns before this line
            // and leaves the token usable, though that request's nonce is spent.
            s.requestTokens.erase(pending);
            const std::string issued = s.randomText(16);
            const std::string secret = s.randomText(16);
            s.accessTokens[issued] = secret;
            return {200, "oauth_token=" + issued + "&oauth_token_secret=" + secret,
                    "text/plain; charset=utf-8"};
        }
        case Endpoint::Check: {
            Document doc("check_token", "1.0");
            doc.element("Token", token);
            doc.element("Created", kFetchedDate);
            doc.element("User", std::to_string(kDemoUserId));
            doc.element("Expires", "2124-03-16 12:00:00");
            doc.element("ExtendedPermissions", "");
            return {200, doc.finish()};
        }
        case Endpoint::Invalidate:
            // Later requests with this token are refused with token_rejected, as they no longer
            // find it among the access tokens.
            s.accessTokens.erase(token);
            return {200, "", "text/plain; charset=utf-8"};
        default:
            return {200, dataAnswer(request, s.primaryInNoDivision)};
    }
}

}  // namespace brantolo::standin
