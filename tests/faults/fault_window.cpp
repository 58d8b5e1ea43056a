#include "faults/fault_window.h"

#include "standin_data.h"
#include "standin_server.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using brantolo::test::control;

namespace brantolo::faults {

// A modal box blocks the code that opened it in a nested event loop. Timers still fire there, so
// polling every 10 ms can record the box and close it without the test's help.
MessageBoxWatcher::MessageBoxWatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen_ << box->windowTitle() + QStringLiteral(": ") + box->text();
        // A box without an OK button is rejected instead, so that its event loop ends either way.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    timer_.start();
}

MessageBoxWatcher::~MessageBoxWatcher() = default;

WindowUnderTest::WindowUnderTest(const std::string& baseAddress, int maxParallelRequests)
    : settings_(QString::fromStdString(baseAddress)) {
    // With zero or less no line is written, and the program's own default applies.
    if (maxParallelRequests > 0)
        settings_.addLine(QStringLiteral("max_parallel_requests=%1").arg(maxParallelRequests));
    // Without retries a fault meets a single attempt; a test that wants more calls useRetries().
    settings_.addLine(QStringLiteral("retries=0"));
    window_ = std::make_unique<app::frmMain>(settings_.places());
    window_->show();
    // An ASSERT cannot be used in a constructor, so a window that never appears fails the test but
    // does not stop it here.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

WindowUnderTest::~WindowUnderTest() = default;

namespace {
// A sanitizer build runs several times slower, and a loaded machine adds pauses of its own: a
// healthy answer must never sit silent this long, while a stalled one still ends in seconds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
// GCC defines the macros tested above, while Clang answers through __has_feature, which may only
// be evaluated where it exists.
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif
constexpr std::chrono::seconds kStallTimeout(kSanitized ? 10 : 3);
constexpr std::chrono::seconds kConnectTimeout(kSanitized ? 10 : 3);
}  // namespace

std::chrono::milliseconds WindowUnderTest::stallTimeout() {
    return kStallTimeout;
}

void WindowUnderTest::useShortTimeouts() {
    // The data and login clients are reached separately, so the limits are set for both.
    for (service::HttpLimits* limits :
         {&window_->dataClient()->exchange().limits(), &window_->loginClient()->exchange().limits()}) {
        limits->stallTimeout = kStallTimeout;
        limits->slowTime = kStallTimeout;
        limits->connectTimeout = kConnectTimeout;
    }
}

void WindowUnderTest::useRetries(int retries) {
    // The 20 ms belongs with kRefusedFor: the first wait, 24 ms at most, ends within the 40 ms of
    // refusal, and the first two together end after it.
    window_->dataClient()->session().setRetryRule(service::RetryRule{retries, std::chrono::milliseconds(20)});
}

void WindowUnderTest::logIn() {
    control<QLineEdit>(*window_, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
    control<QLineEdit>(*window_, "txtReadOnlyPassword")->setText(QString::fromLatin1(standin::kDemoPassword));
    // click() does nothing on a disabled button, so no login starts while cmdLogin is disabled.
    control<QPushButton>(*window_, "cmdLogin")->click();
}

void WindowUnderTest::importDivisions(const QString& ids) {
    control<QLineEdit>(*window_, "txtDivisionID")->setText(ids);
    control<QPushButton>(*window_, "cmdExecute")->click();
}

void WindowUnderTest::chooseStatsMode(int index) {
    control<QComboBox>(*window_, "cboStats")->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex(), so it is emitted by
    // hand.
    emit control<QComboBox>(*window_, "cboStats")->activated(index);
}

// Gives one string in a fixed order, such as "login+ logout- execute- ...", with + for enabled, so
// that a whole state can be compared at once.
QString WindowUnderTest::controlFlags() const {
    const app::frmMain& w = *window_;
    const auto flag = [](const char* name, const QWidget* control) {
        return QString::fromLatin1(name) +
               (control->isEnabled() ? QStringLiteral("+ ") : QStringLiteral("- "));
    };
    return flag("login", control<QPushButton>(w, "cmdLogin")) +
           flag("logout", control<QPushButton>(w, "cmdLogout")) +
           flag("execute", control<QPushButton>(w, "cmdExecute")) +
           flag("teamlist", control<QPushButton>(w, "cmdTeamlist")) +
           flag("typeToAdd", control<QComboBox>(w, "cboTypeToAdd")) +
           flag("divisionId", control<QLineEdit>(w, "txtDivisionID")) +
           flag("deleteAll", control<QPushButton>(w, "cmdDeleteAll")) +
           flag("filter", control<QPushButton>(w, "cmdFilter")) +
           flag("stats", control<QComboBox>(w, "cboStats"));
}

QMap<QString, int> WindowUnderTest::playersPerTeam() const {
    QMap<QString, int> counts;
    grid::Grid& players = window_->playersGrid();
    // Column 3 is the key, matched against the team names of ExpectedPlayersPerTeam(). A team
    // without rows gets no entry, and teams of the same name are added together.
    for (int r = 0; r < players.count(); ++r) ++counts[players.cell(r, 3)];
    return counts;
}

QStringList WindowUnderTest::teamNames() const {
    QStringList names;
    grid::Grid& teams = window_->teamsGrid();
    for (int r = 0; r < teams.count(); ++r) names << teams.text(r);
    return names;
}

QStringList WindowUnderTest::shownTexts() const {
    QStringList texts{window_->windowTitle()};
    // The search goes through all levels of children and takes in hidden widgets too.
    for (const QWidget* widget : window_->findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->statusTip() << widget->windowTitle();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
        // The password field is left out, since it holds the password by design and Leaks() would
        // report it.
        if (const auto* line = qobject_cast<const QLineEdit*>(widget);
            line && line != control<QLineEdit>(*window_, "txtReadOnlyPassword"))
            texts << line->text();
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (const auto* bar = qobject_cast<const QProgressBar*>(widget)) texts << bar->text();
    }
    grid::Grid& teams = window_->teamsGrid();
    for (int r = 0; r < teams.count(); ++r) texts << teams.text(r) << teams.cell(r, 1);
    texts << boxes_.seen();
    // Null and empty strings compare equal, so this removes both.
    texts.removeAll(QString());
    return texts;
}

// Gives one entry for each pair of text and secret found, ignoring case: "chppxml.axd?file=team"
// yields two, first for "file=", then for "chppxml.axd". An empty list means nothing leaked.
QStringList Leaks(const QStringList& texts) {
    static const QStringList secrets{QString::fromLatin1(standin::kDemoPassword),
                                     QString::fromLatin1(standin::kApplicationKey),
                                     QStringLiteral("readonlypassword"),
                                     QStringLiteral("chppKey"),
                                     QStringLiteral("loginname="),
                                     QStringLiteral("file="),
                                     QStringLiteral("chppxml.axd"),
                                     QStringLiteral("root:")};
    QStringList found;
    for (const QString& text : texts)
        for (const QString& secret : secrets)
            if (text.contains(secret, Qt::CaseInsensitive))
                found << secret + QStringLiteral(" in \"") + text.left(200) + '"';
    return found;
}

QStringList ExpectedTeamNames(const std::vector<int>& divisions) {
    QStringList names;
    for (const int division : divisions) names << test::TidiedTeamNames(division);
    return names;
}

QMap<QString, int> ExpectedPlayersPerTeam(const std::vector<int>& divisions, const QStringList& leaveOut) {
    QMap<QString, int> counts;
    for (const int division : divisions) {
        const QStringList names = test::TidiedTeamNames(division);
        const std::vector<standin::Team> teams = standin::TeamsOfDivision(division);
        // Names and teams are paired by position, so both lists must have the same order and
        // length. A difference in length fails the test, and the loop then stops at the shorter
        // list.
        EXPECT_EQ(names.size(), qsizetype(teams.size())) << division;
        for (std::size_t i = 0; i < teams.size() && qsizetype(i) < names.size(); ++i)
            if (!leaveOut.contains(names[i]))
                counts[names[i]] += int(standin::SquadOfTeam(teams[i].id).size());
    }
    return counts;
}

int ExpectedPlayers(const std::vector<int>& divisions, const QStringList& leaveOut) {
    int total = 0;
    // Iterating a QMap gives its values, not pairs as with std::map.
    for (const int n : ExpectedPlayersPerTeam(divisions, leaveOut)) total += n;
    return total;
}

}  // namespace brantolo::faults
