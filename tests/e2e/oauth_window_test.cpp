// The OAuth profile on the real window against the real stand-in program: the first authorization
// with the browser caught by a URL handler and the code typed into the dialog, a second start
// without dialog, every refusal told with the window unchanged, forgetting the authorization, and a
// division import copied to the clipboard. No secret shows anywhere but in the token store.
#include "app/main_window.h"
#include "common/blocking_request.h"
#include "common/test_support.h"
#include "service/http_session.h"
#include "standin_data.h"
#include "standin_oauth.h"
#include "standin_server.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brantolo {
namespace {

using app::frmMain;
using service::HttpRequest;
using service::HttpSession;

namespace si = standin;

// Stands in for the desktop's browser: records every page it is asked to open and reads the code
// the authorization page shows.
class Browser final : public QObject {
    Q_OBJECT

public:
    // Pages in the order they were asked for. The list is not cleared between logins, so its size
    // counts the browser calls of a whole test, across restarts of the window.
    QList<QUrl> opened;
    QString code;

public slots:
    // Called by name through QDesktopServices, so it has to stay a slot whose name matches the
    // "open" given in SetUp. It fetches the page itself, as a browser would, and leaves the code
    // for login() to type.
    void open(const QUrl& page) {
        opened.append(page);
        HttpSession session;
        HttpRequest request(session);
        const QString html = request.get(page.toString(QUrl::FullyEncoded));
        // Captures the text between the code element's opening tag and the next "<". A page
        // without such an element gives an empty code, which the first test would notice.
        code = QRegularExpression(QStringLiteral("id=\"code\">([^<]+)<")).match(html).captured(1);
    }
};

// Every text a user can see in a widget and its children.
QStringList shownTexts(const QWidget* root) {
    // findChildren() returns descendants only, so the root's own title has to be put in by hand.
    QStringList texts{root->windowTitle()};
    // The search goes through all levels and includes hidden widgets, so a text counts even while
    // its widget is not on screen.
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        texts << w->toolTip() << w->statusTip() << w->accessibleName() << w->windowTitle();
        if (auto* l = qobject_cast<const QLabel*>(w)) texts << l->text();
        // text() returns the real contents even where the echo mode masks them, so a secret hidden
        // behind dots is collected too.
        if (auto* e = qobject_cast<const QLineEdit*>(w)) texts << e->text() << e->placeholderText();
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) texts << b->text();
        if (auto* c = qobject_cast<const QComboBox*>(w)) texts << c->currentText();
    }
    return texts;
}

// At file level because a Qt message handler is a plain function without an object to keep state
// in. It outlives the single test, hence the clear() in SetUp.
QStringList messages;  // everything the program logged during a test
// Takes messages of all severities and passes none on, so while it is installed nothing of them
// reaches the console.
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    messages << text;
}

// A test writes the settings, opens the window with start(), then calls login(), which also
// answers the dialog. The expect functions compare the window, the store and the collected texts
// afterwards. Counters and texts add up over all logins of one test.
class OAuthWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // From here on, opening an http address in this process calls browser.open() instead of
        // starting the desktop's browser.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        previousHandler = qInstallMessageHandler(recordMessage);
        messages.clear();
    }
    void TearDown() override {
        window.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        qInstallMessageHandler(previousHandler);
    }

    // The settings file of the OAuth profile, pointing at the stand-in.
    void settingsFor(const QString& base,
                     const QString& secret = QString::fromLatin1(si::kDemoConsumerSecret)) {
        // Rewrites the whole file, so a test may call it again to point the next window elsewhere.
        // The file is closed when the function returns, which puts the text on disk before start()
        // builds a window.
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The arguments are filled in together, and %3 stands twice, so the OAuth pages and the
        // data come from the same base address.
        file.write(QStringLiteral("[service]\nprotocol=oauth\nconsumer_key=%1\nconsumer_secret=%2\n"
                                  "oauth_address=%3/oauth\ndata_address=%3/chppxml.ashx\n")
                       .arg(QLatin1String(si::kDemoConsumerKey), secret, base)
                       .toUtf8());
    }

    // Builds a fresh window on the same folder. The assignment destroys a window still held only
    // after the new one is built; a test that needs the old one gone first calls window.reset()
    // before.
    void start() {
        // Both places in the test's own folder: nothing of the build's is read.
        window = std::make_unique<frmMain>(
            service::FilePlaces{home.path(), home.filePath(QStringLiteral("brantolo"))});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // ASSERT cannot be used in a function that returns a value, so a missing control is reported
    // by name and null is returned.
    template <typename T>
    T* control(const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clicks Login; when the dialog comes, types what typed() gives for the page's code (OK), or
    // presses Cancel for no value.
    void login(std::function<std::optional<QString>(const QString&)> typed = [](const QString& c) {
        // By default the code goes back as the page showed it. Other callers alter it to provoke a
        // refusal, or return no value to cancel.
        return c;
    }) {
        // The click on Login does not return while the modal dialog is open, so the answer has to
        // come from a timer that fires in the dialog's own event loop.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // No dialog yet, or another modal window: leave the timer running and look again at
            // the next tick, ten milliseconds later.
            if (!dialog || dialog->objectName() != QLatin1String("dlgAuthorization")) return;
            // The dialog is up from the first step; the code is typed once the page has come.
            if (dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationAddress"))->text().isEmpty())
                return;
            // Stopped before anything is typed, so that a further tick cannot answer the same
            // dialog twice.
            answer.stop();
            ++dialogs;
            // Taken now because the dialog is closed by the time login() returns;
            // expectNothingSecretShown() searches these texts later.
            dialogTexts << shownTexts(dialog);
            dialogAddress = dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationAddress"))->text();
            // Collects the names of controls that are wrongly usable behind the dialog. A correct
            // run adds nothing, so the first test can compare with an empty list.
            for (const char* name :
                 {"cmdLogin", "cmdLogout", "cmdExecute", "cmdTeamlist", "cmdForgetAuthorization"})
                if (control<QWidget>(name)->isEnabled()) enabledWhileAuthorizing << QLatin1String(name);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("bbxAuthorization"));
            const std::optional<QString> text = typed(browser.code);
            if (!text) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationCode")), *text);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        // Must run before the click, which comes back only when the login has ended. If no dialog
        // appears, as with a stored authorization, the timer simply ends with this function and
        // the dialog count stays the same.
        answer.start();
        control<QPushButton>("cmdLogin")->click();
    }

    QString status() { return control<QLabel>("statusPanel")->text(); }
    // Reads the login state from the Logout button, which expectLoggedIn() wants enabled and
    // expectUnchanged() wants disabled.
    bool loggedIn() { return control<QPushButton>("cmdLogout")->isEnabled(); }

    // The window as a password login leaves it: the own division filled in, the same buttons on.
    void expectLoggedIn() {
        // Nobody typed this name: in this profile the field is read-only and is filled by the
        // login.
        EXPECT_EQ(control<QLineEdit>("txtUsername")->text(), QString::fromLatin1(si::kDemoLoginName));
        EXPECT_EQ(control<QLineEdit>("txtDivisionID")->text(), QString::number(si::kOwnDivision));
        for (const char* on : {"cmdExecute", "cmdTeamlist", "cmdLogout", "cboTypeToAdd", "txtDivisionID"})
            EXPECT_TRUE(control<QWidget>(on)->isEnabled()) << on;
        EXPECT_FALSE(control<QWidget>("cmdLogin")->isEnabled());
        EXPECT_FALSE(control<QWidget>("txtReadOnlyPassword")->isEnabled());
    }
    // The window as it started: nothing of a login changed.
    void expectUnchanged() {
        EXPECT_TRUE(control<QLineEdit>("txtDivisionID")->text().isEmpty());
        for (const char* off :
             {"cmdExecute", "cmdTeamlist", "cmdLogout", "txtDivisionID", "txtReadOnlyPassword"})
            EXPECT_FALSE(control<QWidget>(off)->isEnabled()) << off;
        EXPECT_TRUE(control<QWidget>("cmdLogin")->isEnabled());
    }

    // Finds the store without knowing its name, as the single file in the "brantolo" folder. No
    // folder, no file or more than one file gives an empty string, which the tests read as nothing
    // stored.
    QString storeFile() const {
        const QStringList files = QDir(home.filePath(QStringLiteral("brantolo"))).entryList(QDir::Files);
        return files.size() == 1 ? home.filePath(QStringLiteral("brantolo/") + files.front()) : QString();
    }
    // What the store holds; empty when there is none.
    QByteArray stored() const {
        // With an empty path the open fails, and the result is an empty array instead of an error.
        QFile store(storeFile());
        return store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray();
    }

    // Nothing secret in any text the window or dialog showed, any message, or any file but the
    // store (the settings file holds the consumer secret by the user's own hand).
    void expectNothingSecretShown() {
        // The first two lines of the store are taken as the secrets to look for, so a login must
        // have stored something before this is called; the next check stops otherwise.
        const QList<QByteArray> lines = stored().split('\n');
        ASSERT_GE(lines.size(), 2);
        const QStringList secrets{QString::fromLatin1(si::kDemoConsumerSecret), QString::fromUtf8(lines[0]),
                                  QString::fromUtf8(lines[1])};
        // Three sources: the window as it is now, the dialogs as login() saw them, and whatever
        // was logged since SetUp.
        const QStringList seen = shownTexts(window.get()) + dialogTexts + messages;
        for (const QString& secret : secrets) {
            for (const QString& text : seen) EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        }
        // Hidden files and subfolders are included, so a stray copy under a dot name would be
        // found as well.
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path == storeFile() || path == settingsPath) continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // mid(1) drops the consumer secret and keeps the two values read from the store.
            for (const QString& secret : secrets.mid(1))
                EXPECT_FALSE(bytes.contains(secret.toUtf8())) << path.toStdString();
        }
    }

    // Has to stay the first member: the settings path and the environment variables below are
    // built from it. Destruction runs the other way, so the variables are restored before the
    // folder is deleted.
    QTemporaryDir home;
    QString settingsPath = home.filePath(QStringLiteral("brantolo.ini"));
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", home.path().toLocal8Bit()};
    test::ScopedEnvironment fileStore{"BRANTOLO_TOKEN_STORE", "file"};
    test::ScopedEnvironment settingsEnv{"BRANTOLO_CONFIG", settingsPath.toLocal8Bit()};
    test::StandinProcess standin{{QStringLiteral("--oauth")}};
    // Declared before the window, so it outlives it; the URL handler holds its address until
    // TearDown.
    Browser browser;
    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<frmMain> window;
    // Dialogs answered so far. Tests compare it across logins: an unchanged count proves that a
    // login needed no dialog.
    int dialogs = 0;
    QStringList dialogTexts;
    QString dialogAddress;
    QStringList enabledWhileAuthorizing;
};

// The mask removes the file type bits, so a regular file of mode 0100600 gives 0600 and a folder
// of 040700 gives 0700. A failed stat gives -1, which equals no mode.
int modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

TEST_F(OAuthWindow, FirstAuthorizationThenASecondStartWithoutDialog) {
    ASSERT_FALSE(standin.baseAddress().isEmpty());
    settingsFor(standin.baseAddress());
    start();
    EXPECT_TRUE(control<QWidget>("cmdLogin")->isEnabled()) << "no user name or password needed";
    EXPECT_FALSE(control<QWidget>("txtReadOnlyPassword")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("txtUsername")->isReadOnly()) << "it shows the game's login name";
    EXPECT_TRUE(control<QWidget>("cmdForgetAuthorization")->isVisible());

    login();
    ASSERT_EQ(browser.opened.size(), 1);
    const QUrl page = browser.opened.front();
    EXPECT_EQ(page.toString(QUrl::RemoveQuery),
              standin.baseAddress() + QStringLiteral("/oauth/authorize.aspx"));
    EXPECT_TRUE(page.query().startsWith(QStringLiteral("oauth_token=")));
    EXPECT_EQ(dialogAddress, page.toString(QUrl::FullyEncoded)) << "the dialog shows the page's address";
    EXPECT_FALSE(browser.code.isEmpty());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(enabledWhileAuthorizing, QStringList()) << "no import, login or forgetting meanwhile";
    EXPECT_EQ(status(), QStringLiteral("Brantolo"));
    expectLoggedIn();

    ASSERT_FALSE(storeFile().isEmpty());
    EXPECT_EQ(modeOf(storeFile()), 0600);
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("brantolo"))), 0700);
    expectNothingSecretShown();

    // Logout keeps the authorization; a second start of the program logs in without a dialog.
    control<QPushButton>("cmdLogout")->click();
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(control<QWidget>("cmdLogin")->isEnabled());
    EXPECT_FALSE(control<QWidget>("txtReadOnlyPassword")->isEnabled());
    // The first window is gone before the second is built, so the second login can rely on nothing
    // but what lies on disk.
    window.reset();
    start();
    login();
    // Both counters still stand at one from the first login, so neither a dialog nor a browser
    // page was needed this time.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(browser.opened.size(), 1);
    expectLoggedIn();
}

TEST_F(OAuthWindow, ADivisionImportAndTheClipboardInThisProfile) {
    settingsFor(standin.baseAddress());
    start();
    login();
    ASSERT_TRUE(loggedIn()) << status().toStdString();
    // Show the Specialty column beside the default ones.
    grid::Grid& columns = window->columnsGrid();
    // Row 15 of the column list stands for column 15 of the player grid; ticking its box shows
    // that column.
    columns.setData(columns.index(15, 0), Qt::Checked, Qt::CheckStateRole);
    control<QPushButton>("cmdExecute")->click();

    std::vector<std::pair<QString, QString>> expected;  // Name cell, Specialty cell
    // Indexed by the specialty number: 2 gives "Quick", 7 stays a digit and 8 gives "Support". The
    // list of the road test ends at 6.
    const QStringList specialties{"-",    "Technical",  "Quick", "Powerful", "Unpredictable",
                                  "Head", "X-Regainer", "7",     "Support"};
    for (const si::Team& team : si::TeamsOfDivision(si::kOwnDivision)) {
        for (const si::Player& p : si::SquadOfTeam(team.id)) {
            // Split at the first blank only, so "Aaa Bbb Ccc" becomes "Aaa" and "Bbb Ccc". With
            // the nickname "Nn" the cell reads "Aaa 'Nn' Bbb Ccc".
            const auto blank = p.playerName.find(' ');
            const QString first = QString::fromStdString(p.playerName.substr(0, blank));
            const QString last = QString::fromStdString(p.playerName.substr(blank + 1));
            const QString nick = QString::fromStdString(si::NickNameOf(p.playerId));
            const QString name = nick.isEmpty() ? first + ' ' + last : first + " '" + nick + "' " + last;
            expected.emplace_back(name, specialties.value(std::stoi(p.specialty)));
        }
    }
    EXPECT_EQ(window->teamsGrid().count(), si::kTeamsPerDivision) << status().toStdString();
    ASSERT_EQ(window->playersGrid().count(), int(expected.size()));
    const auto box = test::closeNextMessageBox();
    control<QPushButton>("cmdClipboard")->click();
    ASSERT_TRUE(box->seen);
    QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so the split leaves an empty last piece. It is removed here, or
    // the line count would be one too high.
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), int(expected.size()));
    int supports = 0, nicknames = 0;
    for (const auto& [name, specialty] : expected) {
        // Looks for the pair in any line, so this test does not depend on the order of the rows.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            const QStringList cells = line.split(QStringLiteral(" - "));
            // Seven cells are the six default columns and Specialty: position, name, team, age,
            // TSI, salary, specialty.
            return cells.size() == 7 && cells[1] == name && cells[6] == specialty;
        });
        EXPECT_TRUE(found) << name.toStdString() << " / " << specialty.toStdString();
        supports += specialty == "Support";
        nicknames += name.contains('\'');
    }
    // Without these two checks the loop above would also pass if the division had no such player
    // at all.
    EXPECT_GT(supports, 0) << "the division shows specialty 8";
    EXPECT_GT(nicknames, 0);
}

TEST_F(OAuthWindow, ACancelledDialogOrARefusedCodeChangesNothing) {
    settingsFor(standin.baseAddress());
    start();
    struct Case {
        const char* name;
        std::function<std::optional<QString>(const QString&)> typed;
        const char* told;
    } cases[] = {
        {"cancelled", [](const QString&) { return std::nullopt; }, "The authorization was cancelled."},
        {"refused code", [](const QString& c) { return c + "x"; }, "The game service refused the code."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same window, so the count is compared with its value before this
        // login. The second case also shows that a cancelled login can be tried again.
        const int before = dialogs;
        login(c.typed);
        EXPECT_EQ(dialogs, before + 1);
        EXPECT_EQ(status(), QLatin1String(c.told));
        expectUnchanged();
        EXPECT_TRUE(storeFile().isEmpty()) << "nothing stored";
    }
}

TEST_F(OAuthWindow, ARevokedTokenIsForgottenAndTheAuthorizationStartsAgain) {
    settingsFor(standin.baseAddress());
    start();
    login();
    ASSERT_TRUE(loggedIn());
    const QByteArray first = stored();
    ASSERT_FALSE(first.isEmpty());

    // A new stand-in knows none of the earlier tokens: the stored one is revoked there.
    window.reset();
    standin.stop();
    test::StandinProcess fresh({QStringLiteral("--oauth")});
    settingsFor(fresh.baseAddress());
    window.reset();
    start();
    login();
    // One dialog for the first authorization and one for this login: the stored token was tried,
    // refused and replaced.
    EXPECT_EQ(dialogs, 2);
    expectLoggedIn();
    const QByteArray second = stored();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    window.reset();
}

TEST_F(OAuthWindow, AWrongSignatureOrAClockFarOffIsToldWithoutDialog) {
    test::StandinProcess skewed(
        {QStringLiteral("--oauth"), QStringLiteral("--clock-offset"), QStringLiteral("600")});
    struct Case {
        const char* name;
        QString base;
        QString secret;
    } cases[] = {
        {"wrong consumer secret", standin.baseAddress(), QStringLiteral("not-the-secret")},
        {"clock ten minutes off", skewed.baseAddress(), QString::fromLatin1(si::kDemoConsumerSecret)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settingsFor(c.base, c.secret);
        start();
        login();
        // The refusal comes at the first request, before there is a page to open, so no dialog is
        // answered in either case.
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(status().contains(QStringLiteral("refused the application's authorization request")))
            << status().toStdString();
        EXPECT_FALSE(status().contains(c.secret));
        expectUnchanged();
    }
    window.reset();  // its connections closed, the stand-ins stop at once
}

TEST_F(OAuthWindow, ForgettingTheAuthorizationEndsItHereAndAtTheService) {
    settingsFor(standin.baseAddress());
    start();
    login();
    ASSERT_TRUE(loggedIn());
    // Kept because storeFile() cannot find the path any more once the authorization is forgotten.
    const QString storePath = storeFile();
    const QByteArray token = stored();
    ASSERT_FALSE(token.isEmpty());

    control<QPushButton>("cmdForgetAuthorization")->click();
    EXPECT_EQ(status(), QStringLiteral("The authorization was forgotten."));
    EXPECT_TRUE(storeFile().isEmpty());
    EXPECT_FALSE(loggedIn()) << "the session signed with it ends";
    EXPECT_TRUE(control<QWidget>("cmdLogin")->isEnabled());

    // The token is dead at the service too: put back, it is refused and a new authorization starts.
    QFile back(home.filePath(QStringLiteral("brantolo/restored")));
    ASSERT_TRUE(back.open(QIODevice::WriteOnly));
    back.write(token);
    back.close();
    // QFile::rename() does not overwrite, so this also relies on the store having been deleted
    // above.
    ASSERT_TRUE(QFile::rename(back.fileName(), storePath));
    // Owner only, since a store that others can read is refused for that reason, as the next test
    // shows, and the token itself would not be tried.
    QFile::setPermissions(storePath, QFile::ReadOwner | QFile::WriteOwner);
    login();
    EXPECT_EQ(dialogs, 2);
    expectLoggedIn();

    // Without the service the authorization is still deleted here, and that is told.
    standin.stop();
    control<QPushButton>("cmdForgetAuthorization")->click();
    EXPECT_TRUE(status().contains(QStringLiteral("could not be reached"))) << status().toStdString();
    EXPECT_TRUE(storeFile().isEmpty());
}

TEST_F(OAuthWindow, AStoreOthersCanReadOrAMissingSecretIsToldAndNothingHappens) {
    settingsFor(standin.baseAddress());
    start();
    login();
    ASSERT_TRUE(loggedIn());
    control<QPushButton>("cmdLogout")->click();
    ::chmod(QFile::encodeName(storeFile()).constData(), 0644);
    login();
    // Still the one dialog of the first login: the window reports the store and does not start a
    // new authorization in its place.
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(status().contains(QStringLiteral("can be read by other users"))) << status().toStdString();
    EXPECT_FALSE(loggedIn());

    QFile file(settingsPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[service]\nprotocol=oauth\nconsumer_key=brantolo-demo-consumer\n");
    // Closed by hand because the file object lives on to the end of the test, while start() needs
    // the text on disk now.
    file.close();
    start();
    EXPECT_TRUE(control<QWidget>("cmdLogin")->isEnabled());
    login();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(status().contains(QStringLiteral("consumer_secret"))) << status().toStdString();
    expectUnchanged();
}

}  // namespace
}  // namespace brantolo

#include "oauth_window_test.moc"
