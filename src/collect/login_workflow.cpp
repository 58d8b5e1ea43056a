#include "collect/login_workflow.h"

#include <QCoreApplication>

namespace brantolo::collect {

bool LoginButtonEnabled(const QString& user, const QString& password) {
    return !user.isEmpty() && !password.isEmpty();
}

bool LoginButtonEnabled(service::ServiceProtocol protocol, const QString& user, const QString& password) {
    return protocol == service::ServiceProtocol::OAuth || LoginButtonEnabled(user, password);
}

LoginOutcome DoLogin(service::CHattrick& hattrick, service::clsHTComm& comm, const QString& user,
                     const QString& password) {
    LoginOutcome outcome;
    outcome.accepted = hattrick.Login(user, password);
    comm.smServerName = hattrick.ServerName();
    if (!outcome.accepted) {
        // A refusal is the service's verdict on the credentials; anything else is the service's fault.
        if (hattrick.LastLoginAnswered())
            outcome.division = Result<QString>::failure(
                QCoreApplication::translate("Login", "Login refused by the service."));
        else if (hattrick.LastLoginReachedService())
            outcome.division = Result<QString>::failure(
                QCoreApplication::translate("Login", "The game service gave no usable answer to the login."));
        else
            outcome.division = Result<QString>::failure(
                QCoreApplication::translate("Login", "Could not reach the game service."));
        return outcome;
    }

    const auto unreadable = Result<QString>::failure(
        QCoreApplication::translate("Login", "Logged in, but your team's details could not be read."));
    try {
        const QString answer = comm.GetTeamDetails();
        const service::ElementTable table =
            comm.GetElements(answer, QStringLiteral("HattrickData"), {QStringLiteral("LeagueLevelUnitID")});
        // No element at all (the service's error document among them) is a failure; an element
        // without text is a team with no division, which leaves the window as it is.
        if (table.rows() < 1)
            outcome.division = unreadable;
        else
            outcome.division = table.cell(1, 1);
    } catch (...) {
        outcome.division = unreadable;
    }
    return outcome;
}

bool DoLogout(service::CHattrick& hattrick, const QString& user, const QString& password) {
    return hattrick.Logout(user, password);
}

}  // namespace brantolo::collect
