/*
 * Logs a user in and out with GET requests whose answers are read as element tables. Login first
 * asks the base address for the recommended server, which becomes serverName_, then sends the
 * credentials there and reads the verdict from the answer; Logout uses the server that the last
 * successful lookup left. Outcomes travel through out parameters and members as much as through
 * return values, and the two lastLogin flags tell apart the ways in which Login can be false.
 */
#include "service/chattrick.h"

#include <QUrl>

namespace brantolo::service {

namespace {

QString chppUrl(const QString& server, const QString& query) {
    return server + QLatin1String("/Common/CHPP/System/chppxml.axd?") + query;
}

// Percent-encoding leaves only ASCII, so fromLatin1 loses nothing. A "&" in a password becomes
// "%26" and cannot end its parameter.
QString queryValue(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

CHattrick::CHattrick(HttpSession& session, ServiceSettings settings)
    : exchange_(session), settings_(std::move(settings)) {}

bool CHattrick::Login(const QString& spLoginName, const QString& spReadOnlyPassword) {
    // Cleared before anything is sent, so that a Login that fails early does not show the flags of
    // the one before.
    lastLoginReached_ = false;
    lastLoginAnswered_ = false;
    try {
        // The result is not checked: when the lookup fails, serverName_ keeps its earlier value
        // and the login is tried there.
        GetLoginServer();
        QString answer;
        Authenticate(QStringLiteral("Login"), spLoginName, spReadOnlyPassword, answer);
        const std::optional<ElementTable> table =
            GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("IsAuthenticated")});
        if (!table || table->rows() < 1) return false;
        lastLoginAnswered_ = true;
        isInitialized_ = table->cell(1, 1) == QLatin1String("True");
        return isInitialized_;
    } catch (...) {
        return false;
    }
}

bool CHattrick::Logout(const QString& spLoginName, const QString& spReadOnlyPassword) {
    try {
        QString answer;
        Authenticate(QStringLiteral("Logout"), spLoginName, spReadOnlyPassword, answer);
    } catch (...) {
    }
    isInitialized_ = false;
    return true;
}

std::optional<ElementTable> CHattrick::GetElements(const QString& spXMLDocumentText, const QString& spNode,
                                                   const QStringList& vpElements) {
    std::optional<ElementTable> table;
    try {
        table = service::GetElements(spXMLDocumentText, spNode, vpElements, true);
    } catch (...) {
        table.reset();
    }
    if (eventPass_) eventPass_();
    return table;
}

bool CHattrick::GetLoginServer() {
    try {
        QString answer;
        GetHattrickData(chppUrl(settings_.baseAddress, QStringLiteral("file=servers")), answer);
        const std::optional<ElementTable> table =
            GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("RecommendedURL")});
        if (!table || table->rows() < 1) return false;
        serverName_ = table->cell(1, 1);
        return true;
    } catch (...) {
        return false;
    }
}

bool CHattrick::Authenticate(const QString& action, const QString& loginName, const QString& readOnlyPassword,
                             QString& answer) {
    try {
        QString query = QStringLiteral(
            "file=login&actionType=[actionType]&loginname=[loginname]&readonlypassword=[readonlypassword]"
            "&chppID=[chppID]&chppKey=[chppKey]");
        // The encoded values hold no "[" any more, so no substitution can reach into an earlier one.
        query.replace(QLatin1String("[actionType]"), action);
        query.replace(QLatin1String("[loginname]"), queryValue(loginName));
        query.replace(QLatin1String("[readonlypassword]"), queryValue(readOnlyPassword));
        query.replace(QLatin1String("[chppID]"), settings_.applicationId);
        query.replace(QLatin1String("[chppKey]"), settings_.applicationKey);
        const bool reached = GetHattrickData(chppUrl(serverName_, query), answer);
        // Logout leaves the flag alone, so it still speaks of the last Login.
        if (action == QLatin1String("Login")) lastLoginReached_ = reached;
    } catch (...) {
    }
    // True says nothing of the outcome, which is in answer and, for a login, in lastLoginReached_.
    return true;
}

bool CHattrick::GetHattrickData(const QString& url, QString& spXML) {
    try {
        spXML = exchange_.get([&url] { return DataRequest{url, {}}; });
        return true;
    } catch (...) {
        // spXML is unchanged here, since it is assigned only once get has returned.
        return false;
    }
}

}  // namespace brantolo::service
