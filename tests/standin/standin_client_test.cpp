// The stand-in meets the program's own HTTP layer: the session cookie it sets is one libcurl
// keeps and sends back from every request object of the session, and its gzip answers decode.
#include "standin_data.h"
#include "standin_server.h"

#include "common/blocking_request.h"
#include "service/http_session.h"

#include <QDomDocument>
#include <QString>

#include <gtest/gtest.h>

namespace brantolo::standin {
namespace {

QString firstText(const QString& document, const QString& name) {
    QDomDocument dom;
    if (!dom.setContent(document)) return QStringLiteral("<not XML>");
    return dom.documentElement().elementsByTagName(name).item(0).toElement().text();
}

TEST(StandinWithHttpSession, LoginCookieServesEveryRequestOfTheSession) {
    StandinServer server;
    ASSERT_GT(server.start(0), 0);
    const QString base = QString::fromStdString(server.baseAddress());
    service::HttpSession session;
    service::HttpRequest login(session);
    service::HttpRequest data(session);  // a second request object, as the data client has its own

    const QString players =
        base + QStringLiteral("/Common/chpp/Players/chppxml.axd?file=players&teamId=100090&actionType=view");
    EXPECT_EQ(firstText(data.get(players), QStringLiteral("ErrorCode")), QStringLiteral("0"));

    const QString answer = login.get(
        base +
        QStringLiteral("/Common/CHPP/System/chppxml.axd?file=login&actionType=Login"
                       "&loginname=demo&readonlypassword=demo-ro-password&chppID=") +
        QLatin1String(kApplicationId) + QStringLiteral("&chppKey=") + QLatin1String(kApplicationKey));
    ASSERT_EQ(firstText(answer, QStringLiteral("IsAuthenticated")), QStringLiteral("True"));

    const QString squad = data.get(players);
    EXPECT_EQ(firstText(squad, QStringLiteral("ErrorCode")), QString());
    EXPECT_EQ(firstText(squad, QStringLiteral("PlayerID")),
              QString::fromStdString(SquadOfTeam(100'090).front().playerId));
    EXPECT_EQ(firstText(squad, QStringLiteral("TeamName")),
              QString::fromStdString(TeamOfId(100'090).teamName));

    login.get(base +
              QStringLiteral("/Common/CHPP/System/chppxml.axd?file=login&actionType=Logout&loginname=demo"));
    EXPECT_EQ(firstText(data.get(players), QStringLiteral("ErrorCode")), QStringLiteral("0"));
}

}  // namespace
}  // namespace brantolo::standin
