// The controls of the program's one window and their places: created and placed in one pass,
// as a form's generated setup code would do, and kept as members named like the controls' object
// names. frmMain inherits them and adds the procedures.
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QRect>

#include <array>

class QColor;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

namespace brantolo::grid {
class Grid;
}

namespace brantolo::app {

class GridView;

// The grids the window's lists show.
struct WindowGrids {
    grid::Grid& teams;
    grid::Grid& players;
    grid::Grid& group;
    grid::Grid& columnList;
};

struct MainWindowControls {
    // Their texts are translated as the window's own.
    Q_DECLARE_TR_FUNCTIONS(brantolo::app::frmMain)

public:
    // Creates every control of the window in its place, with its start state, its name for
    // screen readers, and the window's font and fixed size.
    void setupControls(QWidget* window, const WindowGrids& grids);

    // A fresh player list in the old one's place and under its names; the old one is deleted.
    void replacePlayersView(QWidget* window, grid::Grid& players);

    // Where a control was placed, in twips, relative to its container.
    QRect twipsGeometry(const QWidget* control) const { return twips_.value(control); }

    // Placement in twips (converted to pixels, 15 twips each).
    void place(QWidget* control, int left, int top, int width, int height);
    void setHeightTwips(QWidget* control, int height);
    void setTopTwips(QWidget* control, int top);
    static void setBackground(QWidget* control, const QColor& colour);

    // The group grid takes this much height from the player grid, and sits this far below it.
    static constexpr int kGroupRoom = 2500;
    static constexpr int kGroupHeight = 2440;
    static constexpr int kGroupGap = 60;

    QHash<const QWidget*, QRect> twips_;

    // Controls, each under its object name; others find them by that name (findChild).
    QGroupBox* Frame1 = nullptr;
    QLabel* lblLogin = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtReadOnlyPassword = nullptr;
    QPushButton* cmdLogin = nullptr;
    QPushButton* cmdLogout = nullptr;
    QLabel* Picture4 = nullptr;
    QFrame* Picture2 = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* lblMainGridHeader = nullptr;
    GridView* lvwTeams = nullptr;
    GridView* lvwPlayers = nullptr;
    GridView* lvwGroup = nullptr;
    QFrame* Picture3 = nullptr;
    QLabel* Label6 = nullptr;
    GridView* lvwColumns = nullptr;
    QFrame* Picture5 = nullptr;
    QComboBox* cboStats = nullptr;
    std::array<QLabel*, 4> lblDummy{};  // indices 1..3 are used
    QComboBox* cmdFilterColumn = nullptr;
    QComboBox* cmdFilterColumn2 = nullptr;
    QComboBox* cmdFilterExpression = nullptr;
    QLineEdit* txtFilterCondition = nullptr;
    QPushButton* cmdFilter = nullptr;
    QFrame* Frame5 = nullptr;
    QComboBox* cboTypeToAdd = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtDivisionID = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdTeamlist = nullptr;
    QPushButton* cmdHideGroup = nullptr;
    QPushButton* cmdDeleteAll = nullptr;
    QPushButton* cmdClipboard = nullptr;
    QPushButton* cmdClipgroup = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* cmdForgetAuthorization = nullptr;  // the OAuth profile only
    QPushButton* cmdContinue = nullptr;             // shown after an import that left work undone
    QComboBox* cboCountry = nullptr;                // the OAuth profile only, shown with "Level"
    QLabel* lblCountry = nullptr;                   // cboCountry's label, shown with it
    QLabel* statusPanel = nullptr;
    QProgressBar* pgbProgress = nullptr;

private:
    void nameForScreenReaders();
};

}  // namespace brantolo::app
