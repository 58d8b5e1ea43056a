/*
 * Builds the XML answers that tests feed to the import and runs the loopback HTTP server that
 * hands them out. The constructor registers one handler, binds a free port and returns once its
 * own thread is listening. Each request is then reduced to a file name and a query map, logged,
 * counted and passed to the test's script, whose string becomes the body. Scripts run on the
 * server's worker threads and may overlap: the log has a mutex and the counter is atomic, but
 * whatever a script captures needs its own guard.
 */
#include "scripted_service.h"

#include "standin_documents.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace brantolo::test {
namespace {

// The text goes in unescaped, so a value holding & or < has to be escaped by the caller.
std::string element(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + text + "</" + name + ">";
}

}  // namespace

// In the service's shape: its header, its element order, IsAbroad as "0" or "1", laid out on lines.
std::string PlayersDocument(const std::vector<PlayerValues>& players) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><FileName>players.xml</FileName>"
        "<Version>2.1</Version><UserID>1</UserID><FetchedDate>2024-03-16 12:00:00</FetchedDate>"
        "<IsPlayingMatch>False</IsPlayingMatch><Team><TeamID>1</TeamID><PlayerList>";
    for (const PlayerValues& p : players) {
        xml += "<Player>" + element("PlayerID", p.playerId) + element("PlayerName", p.playerName) +
               element("PlayerNumber", "1") + element("Age", p.age) + element("AgeDays", p.ageDays) +
               element("TSI", p.tsi) + element("PlayerForm", p.playerForm) + "<Statement />" +
               element("Experience", p.experience) + element("Leadership", p.leadership) +
               element("Salary", p.salary) + element("IsAbroad", "0") +
               element("Agreeability", p.agreeability) + element("Aggressiveness", p.aggressiveness) +
               element("Honesty", p.honesty) + element("CareerGoals", p.careerGoals) +
               element("Specialty", p.specialty) + element("TransferListed", p.transferListed) +
               element("CountryID", p.countryId) + element("Cards", p.cards) +
               element("InjuryLevel", p.injuryLevel) + "</Player>";
    }
    return standin::Indented(xml + "</PlayerList></Team></HattrickData>");
}

std::string LeagueDocument(const std::vector<std::pair<std::string, std::string>>& idsAndNames) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><LeagueLevelUnitID>7</LeagueLevelUnitID>";
    // Besides the ids, the names and their order nothing varies: the unit id stays 7 and each
    // Position 1, whatever division was asked for. An empty list gives a document without teams.
    for (const auto& [id, name] : idsAndNames)
        xml += "<Team>" + element("TeamID", id) + element("Position", "1") + element("TeamName", name) +
               "</Team>";
    return xml + "</HattrickData>";
}

std::string ErrorDocument() {
    return standin::Indented(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><FileName>chpperror.xml</FileName>"
        "<Version>1.0</Version><UserID>0</UserID><FetchedDate>2024-03-16 12:00:00</FetchedDate>"
        "<Error>Not authorized</Error><ErrorCode>-1</ErrorCode>"
        "<ErrorGUID>0b7c55e2-3f1d-4c8a-9e61-2d4f8a90c3b7</ErrorGUID><Server>TEST-01</Server>"
        "<Request>/Common/chpp/Players/chppxml.axd?file=players</Request><LineNumber>0</LineNumber>"
        "</HattrickData>");
}

ScriptedService::ScriptedService(Script script) : script_(std::move(script)) {
    server_.Get(R"(/Common/chpp/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Request seen;
        for (const auto& [name, value] : request.params) seen.query[name] = value;
        seen.file = seen.query["file"];
        {
            // The lock covers the log entry alone and is gone before the script runs. A script
            // that holds its answer back therefore blocks neither other requests nor requestLog(),
            // and its request can already be seen in the log meanwhile.
            std::lock_guard lock(logMutex_);
            std::string entry = seen.file;
            for (const char* id : {"teamId", "leagueLevelUnitID"})
                if (seen.query.count(id)) entry += " " + seen.query[id];
            log_.push_back(entry);
        }
        ++requests_;
        response.set_content(script_(seen), "text/xml");
    });
    // Headers and body go out as two writes; without this each answer waits for a delayed ACK.
    server_.set_tcp_nodelay(true);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port for the scripted service");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only ends a server that is running, so the destructor must not come before this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("scripted service did not start");
        std::this_thread::yield();
    }
}

ScriptedService::~ScriptedService() {
    // Stopping makes listen_after_bind() return, which lets the join finish; the thread uses
    // members of this object and must end before they are destroyed.
    server_.stop();
    thread_.join();
}

QString ScriptedService::serverName() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

std::vector<std::string> ScriptedService::requestLog() const {
    // The copy is made under the lock, so a test may search it while further requests arrive.
    std::lock_guard lock(logMutex_);
    return log_;
}

}  // namespace brantolo::test
