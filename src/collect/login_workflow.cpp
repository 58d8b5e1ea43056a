#include "collect/login_workflow.h"

namespace brantolo {

bool LoginButtonEnabled(const QString& user, const QString& password) {
    return !user.isEmpty() && !password.isEmpty();
}

bool LoginButtonEnabled(ServiceProtocol protocol, const QString& user, const QString& password) {
    return protocol == ServiceProtocol::OAuth || LoginButtonEnabled(user, password);
}

LoginOutcome DoLogin(CHattrick& hattrick, clsHTComm& comm, const QString& user, const QString& password) {
    LoginOutcome outcome;
    outcome.accepted = hattrick.Login(user, password);
    comm.smServerName = hattrick.ServerName();
    if (!outcome.accepted) {
        // A refusal is the service's verdict on the credentials; anything else is the service's fault.
        if (hattrick.LastLoginAnswered())
            outcome.problem = QStringLiteral("Login refused by the service.");
        else if (hattrick.LastLoginReachedService())
            outcome.problem = QStringLiteral("The game service gave no usable answer to the login.");
        else
            outcome.problem = QStringLiteral("Could not reach the game service.");
        return outcome;
    }

    const QString unreadable = QStringLiteral("Logged in, but your team's details could not be read.");
    try {
        const QString answer = comm.GetTeamDetails();
        const ElementTable table =
            comm.GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("LeagueLevelUnitID")});
        // No element at all (the service's error document among them) is a failure; an element
        // without text is a team with no division, which leaves the window as it is.
        if (table.rows() < 1)
            outcome.problem = unreadable;
        else
            outcome.divisionId = table.cell(1, 1);
    } catch (...) {
        outcome.problem = unreadable;
    }
    return outcome;
}

bool DoLogout(CHattrick& hattrick, const QString& user, const QString& password) {
    return hattrick.Logout(user, password);
}

}  // namespace brantolo
