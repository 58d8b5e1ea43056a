// The service's error document, read once: the game answers a refusal with an XML document that
// holds ErrorCode and Error below HattrickData, in either profile, often with HTTP status 200.
#pragma once

#include <QString>

#include <optional>

namespace brantolo::service {

struct ServiceRefusal {
    std::optional<int> code;  // none when the document names no number
    QString text;             // the Error element's text, as the service wrote it
    // What else the service's document says, for the record: its reference of the error, the
    // server that answered, the request as it read it (never shown: it may hold a query) and a
    // line number. Empty where the document has none.
    QString guid;
    QString server;
    QString request;
    QString lineNumber;

    // The numbers the program acts on; any other is told by its Error text and number.
    static constexpr int kNotAuthenticated = 0;
    static constexpr int kNotAuthorized = 1;
    static constexpr int kNoSuchTeam = 50;
    static constexpr int kNoSuchLeague = 57;
    static constexpr int kNoSuchDivision = 58;
    static constexpr int kNotOwner = 59;  // the team is not owned by the connected user
    static constexpr int kMaintenance = 90;
};

// The error document in an answer: an element ErrorCode or Error below HattrickData, read with
// ErrorGUID, Server, Request and LineNumber where it has them. No value for
// any other text; a text without "<Error" is not parsed at all, so a data answer costs one scan.
std::optional<ServiceRefusal> ReadServiceRefusal(const QString& answer);

}  // namespace brantolo::service
