// The window's controls: created, named, placed in twips, given their start states and their
// names for screen readers.
#include "app/main_window_controls.h"

#include "app/artwork.h"
#include "app/grid_view.h"
#include "app/program_name.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "grid/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStatusBar>

#include <cmath>

namespace brantolo::app {

namespace {

// The client area in twips. At 15 twips to a pixel, the scale that makes the 1395-twip column
// lists 93 pixels wide, 11490 by 8445 comes to 766 by 563 pixels.
constexpr int kClientWidth = 11490;
constexpr int kClientHeight = 8445;
const QColor kTitleGrey(0x80, 0x80, 0x80);
// Only marked for translation here, under frmMain's context; tr() looks it up where it is used.
// Both nameForScreenReaders and replacePlayersView take it, so a renewed player list keeps the
// same spoken name.
constexpr const char* kPlayersListName = QT_TRANSLATE_NOOP("brantolo::app::frmMain", "Players");

// The read-only password box shows every character as "*", whatever the platform's style.
class AsteriskStyle final : public QProxyStyle {
public:
    // Answers two hints itself and passes every other one to the underlying style, so the box
    // otherwise looks as the platform draws it.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // The hint is a character code returned as an int.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        // Some styles show a typed character for a moment before masking it; a delay of 0 masks it
        // at once.
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Liberation Sans has the widths of the classic Windows interface fonts the layout was drawn for,
// and every Debian desktop has it (fonts-liberation2). The size is in pixels because every place
// is: at 10 pixels each caption fits its control whatever the screen's dots per inch.
QFont windowFont() {
    // The style hint below matters only where the family is not installed: Qt then picks some
    // other sans serif font, and caption widths may differ from the ones the places were drawn
    // for.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}

QFont titleFont() {
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

// Drop-down lists with the narrow arrow button of a classic list, so that the longest column
// name ("Aggressiveness") shows whole in the 93-pixel column lists.
class DropDownStyle final : public QProxyStyle {
public:
    // Moves only the arrow and the text field of a combo box. The two rectangles are worked out
    // together, so that the field ends exactly where the arrow begins.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        // For a list 93 by 21 pixels at 0,0, right() is 92, so the arrow starts at 92 - 2 - 15 + 1
        // = 76 and is 17 wide, up to the right edge. The field starts at 2 and is 76 - 0 - 2 = 74
        // wide and 21 - 4 = 17 high.
        const QRect r = option->rect;
        const QRect arrow(r.right() - kFrame - kArrowWidth + 1, r.top(), kArrowWidth + kFrame, r.height());
        // The rectangles are computed for left-to-right text; visualRect mirrors them inside the
        // box when the layout runs right to left.
        if (part == SC_ComboBoxArrow) return visualRect(option->direction, r, arrow);
        const QRect field(r.left() + kFrame, r.top() + kFrame, arrow.left() - r.left() - kFrame,
                          r.height() - 2 * kFrame);
        return visualRect(option->direction, r, field);
    }

private:
    static constexpr int kFrame = 2;
    static constexpr int kArrowWidth = 15;
};

// For labels on a grey title bar. The label does not fill its own background, so the bar's grey
// shows behind the white text.
void whiteText(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
}

}  // namespace

// Runs once, from frmMain's constructor, before wireEvents: the selections and texts set here
// therefore raise none of the window's procedures. The views are built on the caller's grids,
// which get their fixed columns here; the player columns come later, in InitPlayerGrid.
void MainWindowControls::setupControls(QWidget* window, const WindowGrids& grids) {
    // Set on the window so that the controls inherit it; only the title labels get a font of their
    // own.
    window->setFont(windowFont());
    window->setFixedSize(grid::TwipsToPixels(kClientWidth), grid::TwipsToPixels(kClientHeight));

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto button = [&](QWidget* parent, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        named(b, name);
        b->setAutoDefault(false);
        return b;
    };
    auto label = [&](QWidget* parent, const char* name, const QString& caption) {
        auto* l = new QLabel(caption, parent);
        named(l, name);
        return l;
    };
    auto lineEdit = [&](QWidget* parent, const char* name) {
        auto* e = new QLineEdit(parent);
        named(e, name);
        return e;
    };
    // setStyle does not take ownership of a style, so the window is made its parent. One instance
    // serves every drop-down list.
    auto* dropDownStyle = new DropDownStyle;
    dropDownStyle->setParent(window);
    auto combo = [&](QWidget* parent, const char* name, const QStringList& entries) {
        auto* c = new QComboBox(parent);
        named(c, name);
        c->setStyle(dropDownStyle);
        c->addItems(entries);
        // A combo box selects its first entry as soon as it gets one. Resetting to -1 leaves it
        // with nothing chosen; lists filled after this call need the same reset again.
        c->setCurrentIndex(-1);
        return c;
    };
    auto titleBar = [&](const char* name) {
        auto* f = new QFrame(window);
        named(f, name);
        // A child frame normally lets its parent show through; without this the grey set in the
        // palette would not be painted.
        f->setAutoFillBackground(true);
        QPalette palette = f->palette();
        palette.setColor(QPalette::Window, kTitleGrey);
        f->setPalette(palette);
        return f;
    };
    auto title = [&](QWidget* parent, const char* name, const QString& caption) {
        QLabel* l = label(parent, name, caption);
        l->setFont(titleFont());
        whiteText(l);
        return l;
    };

    // Login row.
    Frame1 = new QGroupBox(tr("Login/logout"), window);
    named(Frame1, "Frame1");
    // Places are relative to the parent: Frame1's are in the window, those of the controls inside
    // it count from Frame1's own corner.
    place(Frame1, 75, 30, 9405, 1035);
    lblLogin = label(Frame1, "lblLogin", tr("Username:"));
    place(lblLogin, 180, 465, 870, 255);
    txtUsername = lineEdit(Frame1, "txtUsername");
    place(txtUsername, 1020, 420, 1275, 315);
    Label1 = label(Frame1, "Label1", tr("Read-only password:"));
    place(Label1, 2580, 465, 1830, 240);
    txtReadOnlyPassword = lineEdit(Frame1, "txtReadOnlyPassword");
    // Belongs to the box it styles, as setStyle leaves ownership with the caller.
    auto* asterisks = new AsteriskStyle;
    asterisks->setParent(txtReadOnlyPassword);
    txtReadOnlyPassword->setStyle(asterisks);
    txtReadOnlyPassword->setEchoMode(QLineEdit::Password);
    place(txtReadOnlyPassword, 4155, 420, 1290, 315);
    cmdLogin = button(Frame1, "cmdLogin", tr("&Login"));
    place(cmdLogin, 6870, 390, 1170, 375);
    cmdLogout = button(Frame1, "cmdLogout", tr("&Logout"));
    place(cmdLogout, 8100, 390, 1170, 375);
    cmdLogout->setEnabled(false);

    Picture4 = label(window, "Picture4", QString());
    place(Picture4, 9555, 105, 1860, 960);
    Picture4->setPixmap(Badge());
    Picture4->setAlignment(Qt::AlignCenter);

    // Title bars and grids.
    Picture2 = titleBar("Picture2");
    place(Picture2, 75, 1140, 2280, 330);
    // The caption is only the start text: updateHeaderCounts replaces it with one that has the row
    // count, and Delete all puts the plain word back.
    Label5 = title(Picture2, "Label5", tr("Teams"));
    place(Label5, 75, 30, 1560, 225);
    Picture1 = titleBar("Picture1");
    place(Picture1, 2400, 1140, 9045, 330);
    lblMainGridHeader = title(Picture1, "lblMainGridHeader", tr("Players"));
    place(lblMainGridHeader, 75, 30, 1560, 225);

    grids.teams.appendColumn(QStringLiteral("TeamName"), 1900);
    // Width 0 keeps the team's ID in the row without showing it.
    grids.teams.appendColumn(QStringLiteral("TeamID"), 0);
    lvwTeams = new GridView(&grids.teams, window);
    named(lvwTeams, "lvwTeams");
    place(lvwTeams, 60, 1455, 2310, 2400);
    lvwPlayers = new GridView(&grids.players, window);
    named(lvwPlayers, "lvwPlayers");
    place(lvwPlayers, 2385, 1455, 9075, 5400);
    // Lies inside the player list's area (1725 to 2085 of 1455 to 6855) and is created after it,
    // so it is stacked on top. It starts hidden; cmdHideGroup_Click shows or hides it and changes
    // the player list's height by kGroupRoom.
    lvwGroup = new GridView(&grids.group, window);
    named(lvwGroup, "lvwGroup");
    place(lvwGroup, 2400, 1725, 9045, 360);
    lvwGroup->setVisible(false);

    Picture3 = titleBar("Picture3");
    place(Picture3, 75, 3960, 2280, 330);
    Label6 = title(Picture3, "Label6", tr("Columns"));
    place(Label6, 75, 30, 1560, 225);
    grids.columnList.appendColumn(QStringLiteral("Column name"), 1900);
    lvwColumns = new GridView(&grids.columnList, window);
    named(lvwColumns, "lvwColumns");
    place(lvwColumns, 45, 4275, 2310, 3165);

    // Statistics bar.
    Picture5 = titleBar("Picture5");
    place(Picture5, 2385, 6915, 9060, 510);
    cboStats = combo(Picture5, "cboStats", {});
    // The statistics rules and the kept layout go by each entry's English name, kept as its data.
    cboStats->addItem(tr("Filter"), QStringLiteral("Filter"));
    cboStats->addItem(tr("Group"), QStringLiteral("Group"));
    // Adding the first entry above selected it, so the choice is cleared again.
    cboStats->setCurrentIndex(-1);
    place(cboStats, 60, 45, 1095, 315);
    cboStats->setEnabled(false);
    // The index is the label's slot in lblDummy and part of its object name, not its order on the
    // bar: from left to right they are 1, 3, 2. The buddies set in nameForScreenReaders rely on
    // these slots.
    const struct {
        int index;
        int left, width;
        const char* caption;
    } dummies[] = {{1, 1275, 675, QT_TR_NOOP("Cols:")},
                   {3, 4635, 870, QT_TR_NOOP("Exp:")},
                   {2, 6180, 870, QT_TR_NOOP("Value:")}};
    for (const auto& d : dummies) {
        // The caption was only marked by QT_TR_NOOP and is translated here. The name is left empty
        // because the next line builds it from the index, for example "lblDummy(3)".
        QLabel* l = label(Picture5, "", tr(d.caption));
        l->setObjectName(QStringLiteral("lblDummy(%1)").arg(d.index));
        whiteText(l);
        place(l, d.left, 105, d.width, 225);
        lblDummy[d.index] = l;
    }
    cmdFilterColumn = combo(Picture5, "cmdFilterColumn", grid::FilterColumnEntries());
    place(cmdFilterColumn, 1680, 45, 1395, 315);
    cmdFilterColumn2 = combo(Picture5, "cmdFilterColumn2", grid::FilterColumn2Entries());
    place(cmdFilterColumn2, 3120, 45, 1395, 315);
    setBackground(cmdFilterColumn2, Qt::white);
    cmdFilterColumn2->setEnabled(false);
    cmdFilterExpression = combo(Picture5, "cmdFilterExpression", *grid::GetArray(grid::OperatorList));
    place(cmdFilterExpression, 5010, 45, 1035, 315);
    setBackground(cmdFilterExpression, Qt::white);
    txtFilterCondition = lineEdit(Picture5, "txtFilterCondition");
    place(txtFilterCondition, 6690, 45, 960, 315);
    cmdFilter = button(Picture5, "cmdFilter", tr("&Filter/Group"));
    place(cmdFilter, 7770, 30, 1170, 375);
    cmdFilter->setEnabled(false);

    // Rule above the button row, and the button row.
    Frame5 = new QFrame(window);
    named(Frame5, "Frame5");
    Frame5->setFrameShape(QFrame::HLine);
    Frame5->setFrameShadow(QFrame::Sunken);
    // Starts left of the window and ends at 11640, past its width of 11490, so the rule reaches
    // both edges.
    place(Frame5, -90, 7530, 11730, 30);
    cboTypeToAdd = combo(window, "cboTypeToAdd", {});
    cboTypeToAdd->addItem(tr("Division"), QStringLiteral("Division"));
    // Must stay at -1 until InitPlayerGrid selects entry 0: only a change of index raises
    // currentIndexChanged, and with it cboTypeToAdd_Click, which sets the caption of cmdExecute.
    cboTypeToAdd->setCurrentIndex(-1);
    place(cboTypeToAdd, 60, 7665, 1380, 315);
    cboTypeToAdd->setEnabled(false);
    Label3 = label(window, "Label3", tr("ID:"));
    place(Label3, 1545, 7725, 225, 240);
    txtDivisionID = lineEdit(window, "txtDivisionID");
    place(txtDivisionID, 1830, 7665, 1185, 315);
    txtDivisionID->setEnabled(false);
    // A start caption: cboTypeToAdd_Click rewrites it to match the chosen type, and it reads
    // "Stop" while an import runs.
    cmdExecute = button(window, "cmdExecute", tr("&Add division"));
    place(cmdExecute, 3105, 7650, 1170, 375);
    cmdExecute->setEnabled(false);
    cmdTeamlist = button(window, "cmdTeamlist", tr("&Add teamlist"));
    place(cmdTeamlist, 4320, 7650, 1170, 375);
    cmdTeamlist->setEnabled(false);
    cmdHideGroup = button(window, "cmdHideGroup", tr("&Hide Group"));
    place(cmdHideGroup, 6750, 7650, 1095, 375);
    cmdHideGroup->setEnabled(false);
    cmdDeleteAll = button(window, "cmdDeleteAll", tr("&Delete all"));
    place(cmdDeleteAll, 7890, 7650, 1095, 375);
    cmdDeleteAll->setEnabled(false);
    cmdClipboard = button(window, "cmdClipboard", tr("&>> Clipboard"));
    place(cmdClipboard, 9030, 7650, 1170, 375);
    cmdClipgroup = button(window, "cmdClipgroup", tr("&>> Clipgroup"));
    place(cmdClipgroup, 10245, 7650, 1170, 375);

    StatusBar1 = new QStatusBar(window);
    named(StatusBar1, "StatusBar1");
    // The window has a fixed size, so there is nothing for a grip to resize.
    StatusBar1->setSizeGripEnabled(false);
    statusPanel = label(StatusBar1, "statusPanel", QLatin1String(kProgramName));
    // The stretch of 1 gives the text the whole width of the bar.
    StatusBar1->addWidget(statusPanel, 1);
    place(StatusBar1, 0, 8100, kClientWidth, 345);
    // Shares the status bar's strip (8175 to 8430 of 8100 to 8445). It is raised so that it covers
    // the bar when shown, and hidden until then.
    pgbProgress = new QProgressBar(window);
    named(pgbProgress, "pgbProgress");
    pgbProgress->setRange(0, 1000);
    pgbProgress->setValue(0);
    pgbProgress->setTextVisible(false);
    place(pgbProgress, 30, 8175, 11445, 255);
    pgbProgress->setVisible(false);
    pgbProgress->raise();

    // Header rows: the player and group grids sort by them; the side lists need none.
    lvwTeams->setHeaderHidden(true);
    lvwColumns->setHeaderHidden(true);
    // Last, because it uses the pointers of controls created above.
    nameForScreenReaders();
}

// Keeps the place in twips beside setting the pixel geometry. twips_ is what later moves start
// from, so a control moved by setGeometry alone would jump back at its next change of height or
// top.
void MainWindowControls::place(QWidget* control, int left, int top, int width, int height) {
    twips_.insert(control, QRect(left, top, width, height));
    control->setGeometry(grid::TwipsToPixels(left), grid::TwipsToPixels(top), grid::TwipsToPixels(width),
                         grid::TwipsToPixels(height));
}

// Works from the kept twips, not from the pixels on screen, so repeated changes add up without
// rounding. The control must have been placed before: an unknown one yields an empty rectangle and
// would land at 0,0 with no width.
void MainWindowControls::setHeightTwips(QWidget* control, int height) {
    QRect r = twips_.value(control);
    place(control, r.left(), r.top(), r.width(), height);
}

void MainWindowControls::setTopTwips(QWidget* control, int top) {
    QRect r = twips_.value(control);
    place(control, r.left(), top, r.width(), r.height());
}

// Sets both roles, since an edit field is filled with Base while a style may draw a drop-down with
// Button. setColor without a group covers the disabled state too, so a list that is off stays this
// colour.
void MainWindowControls::setBackground(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
}

// Only the view is replaced; the grid and the signals wireEvents connected to it stay. The caller
// must do the rest, as renewPlayersView does: the grid menu, the focus, and show(), because a
// child added to a visible window starts hidden.
void MainWindowControls::replacePlayersView(QWidget* window, grid::Grid& players) {
    // Taken out before the delete, so that twips_ keeps no entry for a dead pointer. It is the
    // current place, including a height changed by cmdHideGroup_Click.
    const QRect at = twips_.take(lvwPlayers);
    delete lvwPlayers;
    lvwPlayers = new GridView(&players, window);
    lvwPlayers->setObjectName(QStringLiteral("lvwPlayers"));
    lvwPlayers->setAccessibleName(tr(kPlayersListName));
    place(lvwPlayers, at.left(), at.top(), at.width(), at.height());
}

void MainWindowControls::nameForScreenReaders() {
    // A screen reader names a box by the label in front of it and a list by the title above it;
    // without these it takes the frame's caption ("Login/logout") for both login boxes.
    const struct {
        QWidget* control;
        const char* name;
    } names[] = {
        {txtUsername, QT_TR_NOOP("Username")},
        {txtReadOnlyPassword, QT_TR_NOOP("Read-only password")},
        {cboStats, QT_TR_NOOP("Statistics mode")},
        {cmdFilterColumn, QT_TR_NOOP("Cols")},
        {cmdFilterColumn2, QT_TR_NOOP("Second column")},
        {cmdFilterExpression, QT_TR_NOOP("Exp")},
        {txtFilterCondition, QT_TR_NOOP("Value")},
        {cboTypeToAdd, QT_TR_NOOP("Type to add")},
        {txtDivisionID, QT_TR_NOOP("ID")},
        {lvwTeams, QT_TR_NOOP("Teams")},
        {lvwPlayers, kPlayersListName},
        {lvwColumns, QT_TR_NOOP("Columns")},
        {lvwGroup, QT_TR_NOOP("Group")},
    };
    // The names in the table are only marked for translation; tr() translates them here.
    for (const auto& n : names) n.control->setAccessibleName(tr(n.name));
    // On Linux a drop-down is named by its chosen entry, and screen readers take the label in
    // front of it from the label's buddy.
    lblLogin->setBuddy(txtUsername);
    Label1->setBuddy(txtReadOnlyPassword);
    // Slot 1 is "Cols:", 3 is "Exp:" and 2 is "Value:", each paired with the control to its right.
    lblDummy[1]->setBuddy(cmdFilterColumn);
    lblDummy[3]->setBuddy(cmdFilterExpression);
    lblDummy[2]->setBuddy(txtFilterCondition);
    Label3->setBuddy(txtDivisionID);
}

}  // namespace brantolo::app
