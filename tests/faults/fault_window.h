// The real window under test for the fault suites: a window pointed at a service address, the
// steps a user takes (log in, add divisions, choose a statistics mode), what the stand-in world
// says the grids should then hold, and a check that nothing shown carries a secret.
#pragma once

#include "app/main_window.h"
#include "common/test_support.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace brantolo::faults {

// Closes every modal message box as soon as it shows and remembers its title and text, so that
// an unexpected box can neither block a test nor go unnoticed.
class MessageBoxWatcher final {
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();
    Q_DISABLE_COPY_MOVE(MessageBoxWatcher)
    const QStringList& seen() const { return seen_; }  // "title: text" per box

private:
    QTimer timer_;
    QStringList seen_;
};

// What controlFlags() reads before a login, after one, and after an import.
inline const QString kLoggedOutFlags =
    QStringLiteral("login+ logout- execute- teamlist- typeToAdd- divisionId- deleteAll- filter- stats- ");
inline const QString kLoggedInFlags =
    QStringLiteral("login- logout+ execute+ teamlist+ typeToAdd+ divisionId+ deleteAll- filter- stats- ");
inline const QString kImportedFlags =
    QStringLiteral("login- logout+ execute+ teamlist+ typeToAdd+ divisionId+ deleteAll+ filter+ stats+ ");

class WindowUnderTest final {
public:
    // maxParallelRequests 0 leaves the setting out (the default applies).
    explicit WindowUnderTest(const std::string& baseAddress, int maxParallelRequests = 0);
    ~WindowUnderTest();
    Q_DISABLE_COPY_MOVE(WindowUnderTest)

    app::frmMain& operator*() { return *window_; }
    app::frmMain* operator->() { return window_.get(); }
    app::frmMain* get() { return window_.get(); }
    // The window's own places: its settings file, and where a team list goes.
    service::FilePlaces places() const { return settings_.places(); }
    // Lets the window close itself; nothing of it is used afterwards.
    void forget() { window_.release()->deleteLater(); }

    // A silent or trickling server ends a request after a few seconds (more in a sanitizer build) instead of
    // half a minute: after stallTimeout().
    void useShortTimeouts();
    // Transient failures tried again this many times, after a short first wait. Without it the
    // window tries nothing again (retries=0).
    void useRetries(int retries);
    static std::chrono::milliseconds stallTimeout();
    // Types the stand-in's user and password and presses the login button.
    void logIn();
    void importDivisions(const QString& ids);
    // Chooses an entry of cboStats as a user does (the handler runs on activated).
    void chooseStatsMode(int index);

    // Flags of the controls that a login or an import switches.
    QString controlFlags() const;
    // Players per Team cell.
    QMap<QString, int> playersPerTeam() const;
    QStringList teamNames() const;

    const QStringList& messageBoxes() const { return boxes_.seen(); }
    // Every text the window shows: labels, buttons, boxes (the masked password box aside), list
    // entries, the title, the teams list and the message boxes seen.
    QStringList shownTexts() const;

private:
    test::ServiceSettingsFile settings_;
    MessageBoxWatcher boxes_;
    std::unique_ptr<app::frmMain> window_;
};

// The secrets and URL parts found in the texts; empty when there is none.
QStringList Leaks(const QStringList& texts);

// The tidied names of the teams of the divisions, in import order, and their squad sizes.
QStringList ExpectedTeamNames(const std::vector<int>& divisions);
QMap<QString, int> ExpectedPlayersPerTeam(const std::vector<int>& divisions,
                                          const QStringList& leaveOut = {});
int ExpectedPlayers(const std::vector<int>& divisions, const QStringList& leaveOut = {});

// The window reads numbers with the default locale: a point decimal for every fault suite.
class PointDecimalLocale final {
public:
    PointDecimalLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~PointDecimalLocale() { QLocale::setDefault(previous_); }
    Q_DISABLE_COPY_MOVE(PointDecimalLocale)

private:
    QLocale previous_;
};

}  // namespace brantolo::faults
