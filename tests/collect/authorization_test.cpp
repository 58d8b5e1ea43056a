// The OAuth profile's login rules against the in-process stand-in: the first authorization, the
// stored token's second login without browser or dialog, a refused token forgotten, and every
// failure leaving the data client and the store as they were; then the answers' Name and
// Specialty cells of the current files.
#include "collect/authorization.h"
#include "collect/team_import.h"

#include "common/blocking_request.h"
#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "service/http_session.h"
#include "service/retry_rule.h"
#include "standin_misbehaviour.h"
#include "standin_oauth.h"
#include "standin_server.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace brantolo::collect {
namespace {

using namespace brantolo::service;
using grid::NumberSettings;
using grid::SpecialtyNames;

namespace si = standin;

// The code the authorization page shows, read as a browser would.
QString codeOnPage(HttpSession& session, const QUrl& page) {
    // A page without the code element gives an empty string, not an error, so a test would notice
    // only through the refused login. FullyEncoded keeps the percent-encoding of the query, so the
    // token in the address arrives as it was given.
    HttpRequest browser(session);
    const QString html = browser.get(page.toString(QUrl::FullyEncoded));
    return QRegularExpression(QStringLiteral("id=\"code\">([^<]+)<")).match(html).captured(1);
}

class Authorization : public ::testing::Test {
protected:
    // A fatal ASSERT cannot be used in a constructor, so a server that does not start is told by
    // an exception, which gtest reports as a failure of the test.
    Authorization() {
        si::StandinOptions options;
        options.oauth = true;
        server = std::make_unique<si::StandinServer>(options);
        if (server->start(0) <= 0) throw std::runtime_error("stand-in service did not start");
    }

    // The addresses come from the running server, so this works only after start(). A test passes
    // another secret to have the service refuse the application itself.
    OAuthSettings settings(const char* secret = si::kDemoConsumerSecret) const {
        const QString base = QString::fromStdString(server->baseAddress());
        return {QString::fromLatin1(si::kDemoConsumerKey), QString::fromLatin1(secret),
                base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")};
    }

    // Hooks that open the page like a browser and type what typed() gives into the dialog.
    AuthorizationHooks hooks(std::function<std::optional<QString>(const QString& code)> typed =
                                 [](const QString& code) { return code; }) {
        // The order of the two hooks matters: openPage fills code and askCode reads it. The
        // lambdas hold this, so the hooks must not outlive the fixture, while typed is copied into
        // them.
        AuthorizationHooks h;
        h.openPage = [this](const QUrl& page) {
            pages.append(page);
            code = codeOnPage(session, page);
        };
        h.askCode = [this, typed](const QUrl&) {
            // Counted before typed() runs, so a dialog that is cancelled (nullopt) or given a
            // wrong code counts as well.
            ++dialogs;
            return typed(code);
        };
        return h;
    }

    // The token the store gives a login; none when none is stored or it is refused.
    std::optional<OAuthToken> storedToken() {
        // load() answers in two layers: the outer one is false when the loading failed, the inner
        // one is empty when no token is stored. Both become nullopt here, so a test that must tell
        // them apart has to call load() itself.
        const auto loaded = store.load();
        return loaded ? *loaded : std::nullopt;
    }

    AuthorizedLoginOutcome login(OAuthClient& client, clsHTComm& comm, const AuthorizationHooks& h) {
        return DoAuthorizedLogin(client, store, comm, h);
    }

    // The order of these members is needed: config takes the path of home in its initializer, so
    // home has to come first. They are destroyed in reverse, so the folder is still there when the
    // store and the environment settings go.
    QTemporaryDir home;
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    // Puts the token in a file below home, which lets tests change the file's permissions or owner
    // through store.filePath() and keeps the user's own store out of it.
    test::ScopedEnvironment fileStore{"BRANTOLO_TOKEN_STORE", "file"};
    std::unique_ptr<si::StandinServer> server;
    HttpSession session;
    TokenStore store{QString::fromLatin1(si::kDemoConsumerKey)};
    QList<QUrl> pages;
    QString code;
    // Adds up over all logins of a test; a test that runs several cases sets it back to 0 before
    // each.
    int dialogs = 0;
};

TEST_F(Authorization, FirstLoginAuthorizesAndTheStoredTokenServesTheNext) {
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    const AuthorizedLoginOutcome first = login(client, comm, hooks());
    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(first.problem, QString());
    EXPECT_EQ(first.divisionId, QString::number(si::kOwnDivision))
        << "the primary club's, not the first listed";
    EXPECT_EQ(first.loginName, QString::fromLatin1(si::kDemoLoginName));
    ASSERT_EQ(pages.size(), 1);
    // The query carries a token that the service makes up for each authorization, so the address
    // is compared without it and the query is checked only for its beginning.
    EXPECT_EQ(pages[0].toString(QUrl::RemoveQuery),
              settings().oauthAddress + QStringLiteral("/authorize.aspx"));
    EXPECT_TRUE(pages[0].query().startsWith(QStringLiteral("oauth_token=")));
    EXPECT_EQ(dialogs, 1);
    const auto stored = storedToken();
    ASSERT_TRUE(stored.has_value());
    // The data client signs with the new token: the current files answer.
    EXPECT_TRUE(comm.GetPlayers(100'090).contains(QStringLiteral("<FirstName>")));
    EXPECT_EQ(comm.exchange().lastStatus(), 200);

    // A second start: a new client and data client, the stored token, no browser, no dialog.
    HttpSession again;
    // Only the store is shared with the first login. Session, client and data client are new, so
    // an accepted login here must have got its token from the store.
    OAuthClient client2(again, settings());
    clsHTComm comm2(again);
    const AuthorizedLoginOutcome second = login(client2, comm2, hooks());
    EXPECT_TRUE(second.accepted);
    EXPECT_EQ(second.divisionId, QString::number(si::kOwnDivision));
    // The hooks of the second login add to the same list and counter, so the unchanged 1 and 1
    // mean that it opened no page and no dialog.
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(storedToken()->token, stored->token);
}

TEST_F(Authorization, ARefusedStoredTokenIsForgottenAndAuthorizedAnew) {
    ASSERT_TRUE(store.save({QStringLiteral("revoked"), QStringLiteral("revoked-secret")}));
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    const AuthorizedLoginOutcome outcome = login(client, comm, hooks());
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(storedToken().has_value());
    EXPECT_NE(storedToken()->token, QStringLiteral("revoked"));
}

// The service answers 401 to the stored token: the token is forgotten before the new
// authorization, so that a cancelled dialog or a refused code leaves nothing that a later login
// would send again.
TEST_F(Authorization, ARefusedStoredTokenIsForgottenAlsoWhenTheNewAuthorizationFails) {
    // typed stands for what the user does in the dialog, and problem is a part of the message
    // expected, not the whole of it.
    struct Case {
        const char* name;
        std::function<std::optional<QString>(const QString&)> typed;
        const char* problem;
    } cases[] = {
        {"cancelled dialog", [](const QString&) { return std::nullopt; }, "cancelled"},
        {"wrong code", [](const QString&) { return QStringLiteral("guess"); }, "refused the code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.save({QStringLiteral("revoked"), QStringLiteral("revoked-secret")}));
        dialogs = 0;
        OAuthClient client(session, settings());
        // The refusal of the stored token is the HTTP status itself.
        const OAuthReply refusal = client.CheckToken(*storedToken());
        // Whether the service was reached is checked apart from the status: a lost connection is
        // no refusal, and the case would then test something else.
        ASSERT_TRUE(refusal.reached);
        ASSERT_EQ(refusal.status, 401);
        clsHTComm comm(session);
        const AuthorizedLoginOutcome outcome = login(client, comm, hooks(c.typed));
        EXPECT_FALSE(outcome.accepted);
        EXPECT_TRUE(outcome.problem.contains(QLatin1String(c.problem))) << outcome.problem.toStdString();
        // One dialog shows that the login went on from the refused token to a new authorization,
        // so the failure below comes from that second step and not from the check.
        EXPECT_EQ(dialogs, 1);
        EXPECT_FALSE(storedToken().has_value()) << "the refused token is no longer stored";
    }
}

// The service cannot check the stored token (maintenance, an error document, 503): the login
// says so by its meaning, asks for no new authorization and keeps the token for the next login.
TEST(AuthorizationCheck, AServiceThatCannotCheckTheTokenIsToldByItsMeaningAndTheTokenKept) {
    // Each case sets one kind of trouble in the options of its own server. The fixture is not used
    // because its server is started with the ordinary options before a test can change them.
    const struct {
        const char* name;
        std::function<void(si::Misbehaviour&)> set;
        const char* problem;
    } cases[] = {
        {"maintenance", [](si::Misbehaviour& m) { m.maintenanceFrom = 1; }, "down for maintenance"},
        {"503", [](si::Misbehaviour& m) { m.busyShare = 1; }, "not answering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trouble is off at first, so that the first login can get a real token, and is
        // switched on between the two logins. The options go to the server's constructor, so
        // afterwards only this shared flag can still change its behaviour.
        auto misbehaving = std::make_shared<std::atomic<bool>>(false);
        si::StandinOptions options;
        options.oauth = true;
        c.set(options.misbehaviour);
        options.misbehaviour.onlyWhile = misbehaving;
        si::StandinServer server(options);
        ASSERT_GT(server.start(0), 0);
        QTemporaryDir home;
        test::ScopedEnvironment config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
        test::ScopedEnvironment fileStore{"BRANTOLO_TOKEN_STORE", "file"};
        const QString base = QString::fromStdString(server.baseAddress());
        const OAuthSettings settings{QString::fromLatin1(si::kDemoConsumerKey),
                                     QString::fromLatin1(si::kDemoConsumerSecret),
                                     base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")};
        TokenStore store{QString::fromLatin1(si::kDemoConsumerKey)};
        HttpSession session;
        AuthorizationHooks hooks;
        // Counts the pages opened over both logins. The first login needs one, so 1 at the end
        // means that the second opened none.
        int asked = 0;
        QString code;
        hooks.openPage = [&session, &code, &asked](const QUrl& page) {
            ++asked;
            code = codeOnPage(session, page);
        };
        hooks.askCode = [&code](const QUrl&) { return std::optional<QString>(code); };
        {
            // The block ends the first client and data client before the trouble starts, so
            // nothing but the store carries over to the second login.
            OAuthClient client(session, settings);
            clsHTComm comm(session);
            ASSERT_TRUE(DoAuthorizedLogin(client, store, comm, hooks).accepted);
        }
        const auto loaded = store.load();
        // Both layers are checked: that the store could be read, and that it holds a token.
        // Without this the double dereference below would be undefined.
        ASSERT_TRUE(loaded && *loaded);
        const OAuthToken stored = **loaded;
        *misbehaving = true;
        HttpSession next;
        OAuthClient client(next, settings);
        clsHTComm comm(next);
        const AuthorizedLoginOutcome outcome = DoAuthorizedLogin(client, store, comm, hooks);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_TRUE(outcome.problem.contains(QLatin1String(c.problem))) << outcome.problem.toStdString();
        EXPECT_EQ(asked, 1) << "no new authorization was asked for";
        // Read again from the store rather than taken from the copy, since a login that dropped or
        // replaced the token would show only there.
        const auto after = store.load();
        ASSERT_TRUE(after && *after) << "the token is kept";
        EXPECT_EQ((*after)->token, stored.token);
    }
}

// Covers failures at two places: in the dialog, where no token was stored before and none may
// appear, and before it, where a stored token must stay.
TEST_F(Authorization, FailuresLeaveTheDataClientAndTheStoreAsTheyWere) {
    const OAuthToken kept{QStringLiteral("kept"), QStringLiteral("kept-secret")};
    struct Case {
        const char* name;
        const char* secret;
        // Says both whether a token is stored before the login and whether one must be there after
        // it, since a failed login may not change the store in either direction.
        bool storedToken;
        std::function<std::optional<QString>(const QString&)> typed;
        const char* problem;
        // 0 for the refused application: the login has to stop before any page or dialog, as a new
        // authorization would be refused for the same reason.
        int dialogs;
    } cases[] = {
        {"cancelled dialog", si::kDemoConsumerSecret, false, [](const QString&) { return std::nullopt; },
         "cancelled", 1},
        {"wrong code", si::kDemoConsumerSecret, false, [](const QString&) { return QStringLiteral("guess"); },
         "refused the code", 1},
        // The service refuses the application itself (a wrong secret or a clock far off): the
        // stored token may be good and is kept.
        {"refused application", "not-the-secret", true, [](const QString& c) { return c; }, "clock", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so whatever the case before left is removed first; otherwise
        // a leftover token would send the login down another path.
        store.forget();
        if (c.storedToken) {
            ASSERT_TRUE(store.save(kept));
        }
        dialogs = 0;
        OAuthClient client(session, settings(c.secret));
        clsHTComm comm(session);
        const AuthorizedLoginOutcome outcome = login(client, comm, hooks(c.typed));
        EXPECT_FALSE(outcome.accepted);
        EXPECT_TRUE(outcome.problem.contains(QLatin1String(c.problem))) << outcome.problem.toStdString();
        // The message is meant for the user's eyes, so the application's secret must not appear in
        // it.
        EXPECT_FALSE(outcome.problem.contains(QLatin1String(c.secret)));
        EXPECT_EQ(dialogs, c.dialogs);
        // A new data client starts with the password profile, whose error element is Error. An
        // accepted login gives it the OAuth profile, so the old name shows that the failed login
        // did not switch it.
        EXPECT_EQ(comm.Answers().errorElement, QStringLiteral("Error")) << "still the password profile";
        const auto stored = storedToken();
        EXPECT_EQ(stored.has_value(), c.storedToken);
        if (stored) {
            EXPECT_EQ(stored->token, kept.token);
        }
    }
}

// A desktop keyring that runs but is locked: the login says so, sends nothing and asks for no new
// authorization (which would bypass the token kept there).
TEST_F(Authorization, ALockedKeyringIsToldAndNothingIsSent) {
    // Says that it is there but answers Locked to every operation. This differs from an absent
    // keyring, for which a store could turn to the file instead.
    struct LockedKeyring final : TokenStore::Keyring {
        bool present() override { return true; }
        Status read(const QString&, QByteArray&) override { return Status::Locked; }
        Status write(const QString&, const QByteArray&) override { return Status::Locked; }
        Status remove(const QString&) override { return Status::Locked; }
    };
    test::ScopedEnvironment useKeyring("BRANTOLO_TOKEN_STORE", QByteArray());
    ASSERT_TRUE(store.save({QStringLiteral("in-a-file"), QStringLiteral("s")}));  // never to be used
    TokenStore locked(QString::fromLatin1(si::kDemoConsumerKey), {std::make_shared<LockedKeyring>(), {}});
    // The file saved above is the trap: a login that fell back on it would have to ask the service
    // about that token, and the count would rise. Only the difference counts, not the number
    // itself.
    const long before = server->requestCount();
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    // Called directly because login() would use the fixture's store and not the one with the
    // locked keyring.
    const AuthorizedLoginOutcome outcome = DoAuthorizedLogin(client, locked, comm, hooks());
    EXPECT_FALSE(outcome.accepted);
    EXPECT_TRUE(outcome.problem.contains(QStringLiteral("keyring is locked")))
        << outcome.problem.toStdString();
    EXPECT_EQ(server->requestCount(), before);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(Authorization, AStoreOthersCanReadIsToldAndNothingIsSent) {
    ASSERT_TRUE(store.save({QStringLiteral("t"), QStringLiteral("s")}));
    // Gives mode 0604, that is, reading for others on top of the owner's rights. It is done after
    // save(), so that the file exists and saving cannot set the permissions again.
    QFile::setPermissions(store.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const long before = server->requestCount();
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    const AuthorizedLoginOutcome outcome = login(client, comm, hooks());
    EXPECT_FALSE(outcome.accepted);
    EXPECT_TRUE(outcome.problem.contains(QStringLiteral("other users")));
    EXPECT_EQ(server->requestCount(), before);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(Authorization, ForgettingEndsTheTokenAtTheServiceAndHereAlsoWhenUnreachable) {
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    ASSERT_TRUE(login(client, comm, hooks()).accepted);
    // Copied before the forgetting, since afterwards the store no longer has it and the service
    // could not be asked about it.
    const OAuthToken old = *storedToken();
    EXPECT_EQ(ForgetAuthorization(client, store), QStringLiteral("The authorization was forgotten."));
    EXPECT_FALSE(storedToken().has_value());
    EXPECT_EQ(client.CheckToken(old).status, 401) << "the service ended it too";

    // The first forgetting emptied the store, so the token is put back to give the second one
    // something to delete. That the service has already ended it does not matter, as this client
    // cannot reach it.
    ASSERT_TRUE(store.save(old));
    OAuthSettings gone = settings();
    // Has to live as long as requests go to its address, so it is a named object in the test and
    // not a temporary.
    const test::RefusingPort refusing;
    gone.oauthAddress = refusing.address() + QStringLiteral("/oauth");
    OAuthClient unreachable(session, gone);
    EXPECT_TRUE(ForgetAuthorization(unreachable, store).contains(QStringLiteral("could not be reached")));
    EXPECT_FALSE(storedToken().has_value());
}

// Forgetting tells what was done and what is left where: a token the service refuses to end is
// reported as not ended there; one in the user's own file that others could read is still ended;
// one in a file that is not the user's is not used for anything, only deleted.
TEST_F(Authorization, ForgettingTellsWhatWasEndedAndWhatIsLeft) {
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    struct Case {
        const char* name;
        // Runs after the store was emptied and brings it into the state of the case. It gives a
        // token only when the service knows it; without one the check at the service is left out,
        // and endedThere has no effect.
        std::function<std::optional<OAuthToken>()> prepare;  // the service's token, if any, for the check
        const char* told;
        bool endedThere;
    } cases[] = {
        {"nothing stored", [] { return std::nullopt; }, "nothing to forget", false},
        {"a token the service refuses to end",
         [this] {
             // EXPECT and not ASSERT, here and in the next case, because a fatal assertion returns
             // without a value and this lambda must return one.
             EXPECT_TRUE(store.save({QStringLiteral("unknown"), QStringLiteral("unknown-secret")}));
             return std::nullopt;
         },
         "deleted here, but the game service refused to end it", false},
        {"a file others can read",
         [&] {
             EXPECT_TRUE(login(client, comm, hooks()).accepted);
             // Taken before the chmod: once others can read the file the store refuses to load it,
             // and storedToken() would give none.
             const std::optional<OAuthToken> token = storedToken();
             ::chmod(QFile::encodeName(store.filePath()).constData(), 0644);
             return token;
         },
         "The authorization was forgotten.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.forget());
        const std::optional<OAuthToken> token = c.prepare();
        const QString told = ForgetAuthorization(client, store);
        EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
        EXPECT_FALSE(QFile::exists(store.filePath())) << "deleted here in every case";
        if (token) {
            // 401 means that the service no longer accepts the token, 200 that it still does.
            // Asking the service itself proves more than the message can.
            EXPECT_EQ(client.CheckToken(*token).status, c.endedThere ? 401 : 200);
            EXPECT_FALSE(told.contains(token->token) || told.contains(token->secret));
        }
    }
}

// A token file of another user is not read, so the service is not told; it is deleted here all the
// same. Only root can give a file to another user.
TEST_F(Authorization, ForgettingAnotherUsersFileDeletesItWithoutTellingTheService) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root can chown the token file to another user";
    OAuthClient client(session, settings());
    clsHTComm comm(session);
    ASSERT_TRUE(login(client, comm, hooks()).accepted);
    // Read while the file still belongs to the user running the test; after the chown the store
    // would not give the token any more, and the last checks need it.
    const std::optional<OAuthToken> token = storedToken();
    ASSERT_TRUE(token.has_value());
    // The new owner only has to differ from root, under which the test runs at this point.
    ASSERT_EQ(::chown(QFile::encodeName(store.filePath()).constData(), 65534, 65534), 0)
        << std::strerror(errno);
    const QString told = ForgetAuthorization(client, store);
    EXPECT_TRUE(told.contains(
        QLatin1String("could not be read, so the game service was not told to end it; it was deleted here")))
        << told.toStdString();
    EXPECT_FALSE(QFile::exists(store.filePath()));
    EXPECT_EQ(client.CheckToken(*token).status, 200) << "the service was not told";
    EXPECT_FALSE(told.contains(token->token) || told.contains(token->secret));
}

// A service that answers a good share of all requests 503: every OAuth step, the own team and the
// ending of the token are tried again by the session's rule, and the whole round of a first login,
// a second one and forgetting comes through.
TEST(AuthorizationRetries, EveryStepIsTriedAgain) {
    si::StandinOptions options;
    options.oauth = true;
    options.misbehaviour.seed = 7;
    options.misbehaviour.busyShare = 0.4;
    si::StandinServer server(options);
    ASSERT_GT(server.start(0), 0);
    const QString base = QString::fromStdString(server.baseAddress());
    const OAuthSettings settings{QString::fromLatin1(si::kDemoConsumerKey),
                                 QString::fromLatin1(si::kDemoConsumerSecret),
                                 base + QStringLiteral("/oauth"), base + QStringLiteral("/chppxml.ashx")};
    QTemporaryDir home;
    test::ScopedEnvironment config("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    test::ScopedEnvironment fileStore("BRANTOLO_TOKEN_STORE", "file");
    HttpSession session;
    // The rule belongs to the session, so it holds for the client, both data clients and the page
    // fetched as a browser. With a share of 0.4, five 503 answers in a row still come about once
    // in a hundred (0.4 to the fifth is 0.01), so many tries are allowed, and the wait of 5 ms
    // keeps them quick.
    session.setRetryRule(RetryRule{RetryRule::kMostRetries, std::chrono::milliseconds(5)});
    TokenStore store(settings.consumerKey);
    AuthorizationHooks hooks;
    QString code;
    hooks.openPage = [&](const QUrl& page) { code = codeOnPage(session, page); };
    hooks.askCode = [&](const QUrl&) { return std::optional<QString>(code); };

    OAuthClient client(session, settings);
    clsHTComm comm(session);
    const AuthorizedLoginOutcome first = DoAuthorizedLogin(client, store, comm, hooks);
    EXPECT_TRUE(first.accepted) << first.problem.toStdString();
    EXPECT_EQ(first.divisionId, QString::number(si::kOwnDivision)) << first.problem.toStdString();
    // A fresh data client with no profile from the first login, so the second one has to set it up
    // again from the stored token.
    clsHTComm again(session);
    const AuthorizedLoginOutcome second = DoAuthorizedLogin(client, store, again, hooks);
    EXPECT_TRUE(second.accepted) << second.problem.toStdString();
    EXPECT_EQ(ForgetAuthorization(client, store), QStringLiteral("The authorization was forgotten."));
    // Request token, page, access token, own team; check, own team; the ending: 7 without a 503.
    EXPECT_GT(server.requestCount(), 7) << "no request was answered 503: nothing was tried again";
}

TEST(AuthorizationAnswers, RefusalsAndTheOwnTeam) {
    const QString error = QStringLiteral(
        "<HattrickData><FileName>chpperror.xml</FileName><Error>x</Error><ErrorCode>50</ErrorCode></"
        "HattrickData>");
    const QString fine = QStringLiteral("<HattrickData><Token>t</Token></HattrickData>");
    // A refusal shows in two ways: by the status 401, for which the body may be empty, or by a
    // document that holds the named error element although the status is 200. Text that is not XML
    // is no refusal.
    EXPECT_TRUE(RefusedAnswer(401, QString(), QStringLiteral("ErrorCode")));
    EXPECT_TRUE(RefusedAnswer(200, error, QStringLiteral("ErrorCode")));
    EXPECT_FALSE(RefusedAnswer(200, fine, QStringLiteral("ErrorCode")));
    EXPECT_FALSE(RefusedAnswer(200, QStringLiteral("not xml <"), QStringLiteral("ErrorCode")));

    // The league id is the division id plus 1000, so that a team's pair shows.
    const auto team = [](const char* primary, int division) {
        // arg() fills the lowest number left, not the first place in the text, so the division
        // goes to %2 and the league to %3 although %3 stands earlier. A team with division 12 gets
        // league 1012.
        return QStringLiteral(
                   "<Team><TeamID>1</TeamID><IsPrimaryClub>%1</IsPrimaryClub><League><LeagueID>%3</LeagueID>"
                   "</League><LeagueLevelUnit><LeagueLevelUnitID>%2</LeagueLevelUnitID></LeagueLevelUnit></"
                   "Team>")
            .arg(QLatin1String(primary))
            .arg(division)
            .arg(division + 1000);
    };
    const auto doc = [](const QString& teams) {
        return QStringLiteral("<HattrickData><User><Loginname>Me</Loginname></User><Teams>") + teams +
               QStringLiteral("</Teams></HattrickData>");
    };
    struct Case {
        const char* name;
        QString answer;
        // nullopt means that no team is found. The marked team wins wherever it stands, and
        // without a mark the first one is taken.
        std::optional<QString> division;
    } cases[] = {
        {"primary second", doc(team("False", 13) + team("True", 12)), QStringLiteral("12")},
        {"primary first", doc(team("True", 7) + team("False", 8)), QStringLiteral("7")},
        {"none marked", doc(team("False", 13) + team("False", 14)), QStringLiteral("13")},
        {"no IsPrimaryClub", doc(QStringLiteral("<Team><LeagueLevelUnitID>5</LeagueLevelUnitID></Team>")),
         QStringLiteral("5")},
        {"no team", doc(QString()), std::nullopt},
        {"error document", error, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnTeam own = ReadOwnTeam(c.answer);
        // found is asked first because an empty division id is also a valid answer, for a team
        // that plays in no division.
        EXPECT_EQ(own.found ? std::optional<QString>(own.divisionId) : std::nullopt, c.division);
        // Division 12 expects league 1012. The document with division 5 has no League element, so
        // its league is 0, as it is when no team is found.
        EXPECT_EQ(own.leagueId,
                  c.division && c.division != QLatin1String("5") ? c.division->toInt() + 1000 : 0)
            << "the league of the same team";
    }
    EXPECT_EQ(ReadOwnTeam(doc(team("True", 1))).loginName, QStringLiteral("Me"));
}

QString dataFile(const char* name) {
    QFile file(test::testDataDir() + QLatin1Char('/') + QLatin1String(name));
    // Thrown, because the function returns a value and is called while the case table is being
    // built, where a fatal assertion is not possible.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no test data ") + name);
    return QString::fromUtf8(file.readAll());
}

TEST(AuthorizationAnswers, ATeamInNoDivisionIsReadWithItsOwnLeagueAndNeverAnotherTeamsDivision) {
    const struct {
        const char* name;
        QString answer;
    } cases[] = {
        {"one team", dataFile("teamdetails-no-division.xml")},
        // The primary team first and in no division, the second one in division 3327 of league 36.
        {"two teams", dataFile("teamdetails-two-teams.xml")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnTeam own = ReadOwnTeam(c.answer);
        // Found together with an empty division is the point: the reader must neither report a
        // missing team nor go on to the next team for a division.
        EXPECT_TRUE(own.found);
        EXPECT_EQ(own.divisionId, QString());
        EXPECT_EQ(own.leagueId, 7);
        EXPECT_EQ(own.loginName, QStringLiteral("Fixture-Manager"));
    }
    // The other team chosen, its own values.
    QString second = dataFile("teamdetails-two-teams.xml");
    // Swaps the marks of the two teams. The first team's True becomes X before the other's False
    // becomes True; in the reverse order both would read True for a moment and the first
    // replacement would then change both.
    second.replace(QStringLiteral("<IsPrimaryClub>True</IsPrimaryClub>"),
                   QStringLiteral("<IsPrimaryClub>X</IsPrimaryClub>"));
    second.replace(QStringLiteral("<IsPrimaryClub>False</IsPrimaryClub>"),
                   QStringLiteral("<IsPrimaryClub>True</IsPrimaryClub>"));
    const OwnTeam other = ReadOwnTeam(second);
    EXPECT_EQ(other.divisionId, QStringLiteral("3327"));
    EXPECT_EQ(other.leagueId, 36);
}

TEST(CurrentPlayerFiles, NameCellAndSupportSpecialty) {
    // Built only for the shape of its answers; the empty arguments are enough, as no request is
    // signed or sent.
    const AnswerShape shape = OAuthDataProfile({}, {}).Answers();
    const QStringList names = PlayerElementNames(shape);
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names[1], "FirstName");
    EXPECT_EQ(names.mid(18), (QStringList{"NickName", "LastName"}));
    // Called without a shape, the function gives the names of the password profile.
    EXPECT_EQ(PlayerElementNames(PasswordDataProfile::Shape()), PlayerElementNames());

    struct Row {
        const char* first;
        const char* nick;
        const char* last;
        const char* specialty;
        const char* nameCell;
        const char* specialtyCell;
    } rows[] = {
        {"Björn", "", "Sørensen", "8", "Björn Sørensen", "Support"},
        {"Ann", "Rocket", "Lee", "6", "Ann 'Rocket' Lee", "X-Regainer"},
        {"", "", "Solo", "7", "Solo", "7"},
        {"Jo", "O'Neill", "", "0", "Jo 'O'Neill'", "-"},
    };
    // The table counts rows and columns from 1, while names and rows count from 0: names[1], the
    // first name, is column 2, and names[18] and names[19] are columns 19 and 20.
    ElementTable table(std::size(rows), names.size());
    for (int i = 1; i <= table.rows(); ++i) {
        const Row& r = rows[i - 1];
        // Every cell gets a plain number first, so that the columns not under test can be read as
        // one. The cells set below must come after this, or they would be overwritten.
        for (int k = 1; k <= table.columns(); ++k) table.setCell(i, k, QStringLiteral("1"));
        table.setCell(i, 1, QString::number(1000 + i));
        table.setCell(i, 2, QString::fromUtf8(r.first));
        table.setCell(i, 19, QString::fromUtf8(r.nick));
        table.setCell(i, 20, QString::fromUtf8(r.last));
        table.setCell(i, 14, QLatin1String(r.specialty));
    }
    const PlayerRows built =
        BuildPlayerRows(table, shape, QStringLiteral("T"), SpecialtyNames(), NumberSettings::pointDecimal());
    // Fatal, because the loop below uses the same index for the built rows and the expected ones.
    ASSERT_EQ(built.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < built.rows.size(); ++i) {
        SCOPED_TRACE(rows[i].nameCell);
        // Empty parts leave no extra space: without a nickname the cell is first and last name,
        // and with only a last name it is just Solo. A nickname is put in single quotes even if it
        // contains one.
        EXPECT_EQ(built.rows[i][2], QString::fromUtf8(rows[i].nameCell));
        // 8 and 6 have names in the list, 0 means none and becomes a dash, and 7, which has no
        // name there, stays visible as its number.
        EXPECT_EQ(built.rows[i][15], QLatin1String(rows[i].specialtyCell));
        EXPECT_EQ(built.rows[i].size(), 21);
    }
}

}  // namespace
}  // namespace brantolo::collect
