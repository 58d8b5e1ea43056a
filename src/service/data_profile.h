// The seam between the two service profiles on the data side: how the data requests are built
// (and signed), and the names and rules of their answers. The collect layer asks the
// profile and never which one it is.
#pragma once

#include "service/data_request.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace brantolo::service {

// What the answers of a profile call their parts.
struct AnswerShape {
    // The elements that make a player's Name cell: one element, or first name, nickname and last
    // name (the cell is the non-empty ones joined by one blank, the middle one in single quotes).
    QStringList nameElements;
    // Specialties the profile's game has beyond the common names list, by number.
    QHash<int, QString> extraSpecialties;
    // The element below "HattrickData" that marks the service's error document.
    QString errorElement;
    // The league structure, where the profile has it: per league of the world (each element
    // leagueEntry) its id, name, number of levels and number of active teams, and the element
    // whose attribute Available is "False" for a league that is no country; per level of a
    // league its number, its number of divisions and their ids (one text, comma-separated).
    // Empty for a profile without these files.
    QString leagueEntry;
    QStringList leagueElements;
    QString leagueCountry;
    QStringList levelElements;
    // Whether the data requests go by an authorization of the program (a token) rather than by a
    // login session: what the service refuses when it no longer accepts them.
    bool byAuthorization = false;
};

class DataProfile {
public:
    virtual ~DataProfile() = default;
    // Each call builds a fresh request; a signing profile signs it anew (own nonce and time).
    virtual DataRequest TeamDetailsRequest() const = 0;
    virtual DataRequest DivisionDetailsRequest(std::int32_t npDivisionID) const = 0;
    virtual DataRequest PlayersRequest(std::int32_t npTeamID) const = 0;
    // Every league (country) of the game, and the levels of one league with their divisions; no
    // request where the profile's service has no such files.
    virtual std::optional<DataRequest> WorldDetailsRequest() const { return std::nullopt; }
    virtual std::optional<DataRequest> LeagueLevelsRequest(std::int32_t /*leagueId*/) const {
        return std::nullopt;
    }
    virtual const AnswerShape& Answers() const = 0;
};

// The password login's data requests below the recommended server, which the window writes
// after every login attempt.
class PasswordDataProfile final : public DataProfile {
public:
    explicit PasswordDataProfile(const QString& serverName) : serverName_(serverName) {}
    DataRequest TeamDetailsRequest() const override;
    DataRequest DivisionDetailsRequest(std::int32_t npDivisionID) const override;
    DataRequest PlayersRequest(std::int32_t npTeamID) const override;
    const AnswerShape& Answers() const override { return Shape(); }
    static const AnswerShape& Shape();

private:
    const QString& serverName_;
};

}  // namespace brantolo::service
