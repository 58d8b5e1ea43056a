// The window against a service that does not answer: a login or an authorization step held by
// the service leaves the window answering (it repaints, the authorization dialog's Cancel works)
// and a close ends it while the answer is still held, with nothing of the late answer applied.
#include "app/main_window.h"
#include "common/held_service.h"
#include "common/paint_counter.h"
#include "common/test_support.h"
#include "standin_oauth.h"
#include "standin_server.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace brantolo {
namespace {

namespace si = standin;
using test::control;
using test::GatedStandin;

// Stands in for the desktop's browser: the page is not opened anywhere.
class Browser final : public QObject {
    Q_OBJECT

public:
    int opened = 0;

public slots:
    void open(const QUrl&) { ++opened; }
};

// Runs the action from the event loop as soon as the condition holds, once.
class When final {
public:
    When(std::function<bool()> condition, std::function<void()> action) {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this, condition = std::move(condition), action = std::move(action)] {
                             if (!condition()) return;
                             timer_.stop();
                             done = true;
                             action();
                         });
        timer_.start();
    }
    bool done = false;

private:
    QTimer timer_;
};

// The deadline of an action that must not wait for the held answer: when it has not taken effect
// this long after it was asked for (far less than any stall timeout), the answer is let go so
// that the test ends, and the wait is recorded.
class Deadline final {
public:
    Deadline(std::function<void()> release, std::function<bool()> effect) {
        timer_.setSingleShot(true);
        timer_.setInterval(std::chrono::seconds(10));
        QObject::connect(&timer_, &QTimer::timeout,
                         [this, release = std::move(release), effect = std::move(effect)] {
                             if (effect()) return;
                             waited = true;
                             release();
                         });
    }
    void arm() { timer_.start(); }
    bool waited = false;

private:
    QTimer timer_;
};

class StalledService : public ::testing::Test {
protected:
    void start(const GatedStandin& service, bool oauth) {
        settings.reset();  // it gives BRANTOLO_CONFIG back as it found it
        settings = std::make_unique<test::ServiceSettingsFile>(service.baseAddress());
        if (oauth) {
            for (const QString& line :
                 {QStringLiteral("protocol=oauth"),
                  QStringLiteral("consumer_key=") + QLatin1String(si::kDemoConsumerKey),
                  QStringLiteral("consumer_secret=") + QLatin1String(si::kDemoConsumerSecret),
                  QStringLiteral("oauth_address=") + service.baseAddress() + QStringLiteral("/oauth"),
                  QStringLiteral("data_address=") + service.baseAddress() + QStringLiteral("/chppxml.ashx")})
                settings->addLine(line);
        }
        window = std::make_unique<app::frmMain>(settings->places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void typeLogin() {
        control<QLineEdit>(*window, "txtUsername")->setText(QString::fromLatin1(si::kDemoUser));
        control<QLineEdit>(*window, "txtReadOnlyPassword")->setText(QString::fromLatin1(si::kDemoPassword));
    }
    QString status() { return control<QLabel>(*window, "statusPanel")->text(); }
    // Nothing of a login applied: no division, imports and logout off.
    void expectNotLoggedIn() {
        EXPECT_TRUE(control<QLineEdit>(*window, "txtDivisionID")->text().isEmpty());
        for (const char* off : {"cmdExecute", "cmdTeamlist", "cmdLogout"})
            EXPECT_FALSE(control<QWidget>(*window, off)->isEnabled()) << off;
    }
    QDialog* authorizationDialog() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->objectName() == QLatin1String("dlgAuthorization") ? dialog : nullptr;
    }

    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open"); }
    void TearDown() override {
        window.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    Browser browser;
    QTemporaryDir home;
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    test::ScopedEnvironment fileStore{"BRANTOLO_TOKEN_STORE", "file"};
    std::unique_ptr<test::ServiceSettingsFile> settings;
    std::unique_ptr<app::frmMain> window;
};

TEST_F(StalledService, AStalledLoginRepaintsAndGoesOnWhenTheAnswerComes) {
    GatedStandin service("file=login", false);
    start(service, false);
    typeLogin();
    test::PaintCounter paints(control<QWidget>(*window, "lvwPlayers"));
    int paintsWhileHeld = -1;
    // Held: the grid is asked to repaint, and does, while the login waits.
    When held([&] { return service.held() == 1; },
              [&] { control<QWidget>(*window, "lvwPlayers")->update(); });
    When painted([&] { return held.done && paints.paints > 0; },
                 [&] {
                     paintsWhileHeld = paints.paints;
                     service.open();
                 });
    control<QPushButton>(*window, "cmdLogin")->click();
    EXPECT_GT(paintsWhileHeld, 0) << "no paint while the login was held";
    EXPECT_TRUE(control<QWidget>(*window, "cmdLogout")->isEnabled()) << status().toStdString();
    EXPECT_EQ(control<QLineEdit>(*window, "txtDivisionID")->text(), QString::number(si::kOwnDivision));
    window.reset();  // its kept connection closed, the stand-in stops at once
}

TEST_F(StalledService, AStalledLoginClosedEndsTheWindowAtOnceAndAddsNothing) {
    GatedStandin service("file=login", false);
    start(service, false);
    typeLogin();
    Deadline gone([&] { service.open(); }, [&] { return !window->isVisible(); });
    When held([&] { return service.held() == 1; },
              [&] {
                  window->close();
                  gone.arm();
              });
    control<QPushButton>(*window, "cmdLogin")->click();
    ASSERT_TRUE(held.done);
    // Gone while the service still holds the answer: the close did not wait for it.
    EXPECT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
    EXPECT_FALSE(gone.waited) << "the close waited for the held answer";
    EXPECT_EQ(service.held(), 1);

    // The late answer changes nothing, and nothing more is asked.
    service.open();
    EXPECT_TRUE(test::waitFor([&] { return service.held() == 0; }));
    QTest::qWait(0);
    expectNotLoggedIn();
    EXPECT_EQ(status(), QStringLiteral("Brantolo"));
    EXPECT_FALSE(service.asked("file=team")) << "no request after the close";
}

// A service too busy to answer asks the login to come back in 30 s: a close while the login waits
// for its next attempt ends the window at once, and the attempt never goes out.
TEST_F(StalledService, AClosedDuringARetryWaitEndsTheWindowAtOnce) {
    si::StandinServer busy(test::BusyStandin(30));
    ASSERT_GT(busy.start(0), 0);
    settings = std::make_unique<test::ServiceSettingsFile>(QString::fromStdString(busy.baseAddress()));
    window = std::make_unique<app::frmMain>(settings->places());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    typeLogin();
    Deadline gone([] {}, [&] { return !window->isVisible(); });
    When waiting([&] { return window->loginClient()->exchange().waitingToRetry(); },
                 [&] {
                     window->close();
                     gone.arm();
                 });
    control<QPushButton>(*window, "cmdLogin")->click();
    ASSERT_TRUE(waiting.done) << status().toStdString();
    EXPECT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
    EXPECT_FALSE(gone.waited) << "the close waited for the next attempt";
    EXPECT_EQ(busy.requestCount(), 1) << "no attempt after the close";
    expectNotLoggedIn();
    window.reset();  // its kept connection closed, the service stops at once
}

// Each step of a first authorization held by the service: the dialog is up from the first step
// on, and its Cancel, or a close of the window, ends the step without waiting for its answer.
TEST_F(StalledService, AStalledAuthorizationStepEndsOnCancelOrClose) {
    struct Case {
        const char* name;
        const char* step;  // the step the service holds
        bool closeWindow;  // false: the dialog's Cancel
    } cases[] = {
        {"request token, Cancel", "request_token", false},
        {"access token, Cancel", "access_token", false},
        {"request token, close", "request_token", true},
        {"access token, close", "access_token", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GatedStandin service(c.step, true);
        start(service, true);
        // At the access token step a code has been typed (the service holds the step before it
        // looks at the code) and OK pressed.
        std::optional<When> page;
        if (std::string(c.step) == "access_token") {
            page.emplace(
                [&] {
                    QDialog* dialog = authorizationDialog();
                    return dialog && !dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationAddress"))
                                          ->text()
                                          .isEmpty();
                },
                [&] {
                    QDialog* dialog = authorizationDialog();
                    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationCode")),
                                     QStringLiteral("anything"));
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                });
        }
        bool dialogUpWhileHeld = false;
        Deadline ended([&] { service.open(); }, [&] { return authorizationDialog() == nullptr; });
        When held([&] { return service.held() == 1; },
                  [&] {
                      QDialog* dialog = authorizationDialog();
                      dialogUpWhileHeld = dialog && dialog->isVisible();
                      ended.arm();
                      if (c.closeWindow)
                          window->close();
                      else if (dialog)
                          dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                  });
        control<QPushButton>(*window, "cmdLogin")->click();
        ASSERT_TRUE(held.done) << status().toStdString();
        EXPECT_TRUE(dialogUpWhileHeld);
        EXPECT_FALSE(ended.waited) << "the login waited for the held answer";
        EXPECT_EQ(service.held(), 1) << "the login ended before the held answer came";
        if (c.closeWindow) {
            EXPECT_TRUE(test::waitFor([&] { return !window->isVisible(); }));
        } else {
            EXPECT_EQ(status(), QStringLiteral("The authorization was cancelled."));
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(control<QWidget>(*window, "cmdLogin")->isEnabled());
        }
        EXPECT_EQ(authorizationDialog(), nullptr) << "the dialog is gone";
        service.open();
        EXPECT_TRUE(test::waitFor([&] { return service.held() == 0; }));
        QTest::qWait(0);
        expectNotLoggedIn();
        EXPECT_TRUE(QDir(home.filePath(QStringLiteral("brantolo"))).entryList(QDir::Files).isEmpty())
            << "no token stored";
        window.reset();
    }
}

}  // namespace
}  // namespace brantolo

#include "window_stall_test.moc"
