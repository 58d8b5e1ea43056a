// A fixture of the window tests for the OAuth profile: the real window, shown offscreen on a
// temporary folder of its own, against the stand-in in this process, with an access token the
// stand-in granted already stored, so that Login asks for no browser and no dialog.
#pragma once

#include "app/main_window.h"
#include "common/blocking_request.h"
#include "common/test_support.h"
#include "common/window_control.h"
#include "service/http_session.h"
#include "service/oauth_client.h"
#include "service/token_store.h"
#include "standin_oauth.h"
#include "standin_server.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace brantolo::test {

class OAuthStandinWindow : public ::testing::Test {
protected:
    void SetUp() override {
        standin::StandinOptions options;
        options.oauth = true;
        options.ownTeamInNoDivision = ownTeamInNoDivision;
        options.latencyMs = latencyMs;
        options.misbehaviour = misbehaviour;
        server = std::make_unique<standin::StandinServer>(options);
        ASSERT_GT(server->start(0), 0);
        const QString base = QString::fromStdString(server->baseAddress());
        const service::OAuthSettings settings{
            QString::fromLatin1(standin::kDemoConsumerKey), QString::fromLatin1(standin::kDemoConsumerSecret),
            base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")};
        QFile file(places.programFile(QStringLiteral("brantolo.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[service]\nprotocol=oauth\nconsumer_key=%1\nconsumer_secret=%2\n"
                                  "oauth_address=%3\ndata_address=%4\nmax_parallel_requests=%5\n")
                       .arg(settings.consumerKey, settings.consumerSecret, settings.oauthAddress,
                            settings.dataAddress)
                       .arg(parallel)
                       .toUtf8());
        file.close();
        storeGrantedToken(settings);
        window = std::make_unique<app::frmMain>(places.places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Logs in with the stored token.
    void login() {
        control<QPushButton>("cmdLogin")->click();
        ASSERT_TRUE(control<QPushButton>("cmdLogout")->isEnabled()) << "the stored token was refused";
    }

    template <typename T>
    T* control(const char* name) {
        return test::control<T>(*window, name);
    }

    int parallel = 1;                    // max_parallel_requests of the settings file
    int latencyMs = 0;                   // the stand-in's wait before each answer
    bool ownTeamInNoDivision = false;    // the demo user's primary club plays in no division now
    standin::Misbehaviour misbehaviour;  // of the stand-in (standin_misbehaviour.h); none by default
    TemporaryPlaces places;
    QTemporaryDir home;
    ScopedEnvironment config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    ScopedEnvironment fileStore{"BRANTOLO_TOKEN_STORE", "file"};
    ScopedEnvironment noOtherSettings{"BRANTOLO_CONFIG", std::optional<QString>()};
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<app::frmMain> window;

private:
    // The out-of-band flow as a user's browser would go through it, then the token stored.
    void storeGrantedToken(const service::OAuthSettings& settings) {
        service::HttpSession session;
        service::OAuthClient client(session, settings);
        const auto requestToken = service::OAuthClient::TokenOfAnswer(client.RequestToken().body);
        ASSERT_TRUE(requestToken);
        service::HttpRequest browser(session);
        const QString page =
            browser.get(client.AuthorizationPage(requestToken->token).toString(QUrl::FullyEncoded));
        const QString code =
            QRegularExpression(QStringLiteral("id=\"code\">([^<]+)<")).match(page).captured(1);
        const auto access = service::OAuthClient::TokenOfAnswer(client.AccessToken(*requestToken, code).body);
        ASSERT_TRUE(access);
        ASSERT_TRUE(service::TokenStore(settings.consumerKey).save(*access));
    }
};

}  // namespace brantolo::test
