// The work kept: the layout a restart shows, kept files that are refused whole, the grids' menus
// and saving them as files through the real file dialog.
#include "app/main_window.h"
#include "app/window_state.h"

#include "common/oauth_window.h"
#include "common/test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>

namespace brantolo {
namespace {

using test::control;

// What a user sees of the layout.
struct Seen {
    std::vector<float> widths;
    std::vector<bool> checks;
    int sortKey;
    int sortOrder;
    bool sorted;
    QStringList choices;  // mode, column, column 2, expression, condition, kind, id, button caption
    std::vector<bool> enabled;
    bool operator==(const Seen&) const = default;
};

class WindowKeep : public ::testing::Test {
protected:
    void start() {
        // A settings file, so that the line at start tells only of the layout.
        QFile settings(places.programFile(QStringLiteral("brantolo.ini")));
        if (!settings.exists()) {
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write(
                "[service]\nbase_address=http://127.0.0.1:9\napplication_id=id\napplication_key=key\n");
            settings.close();
        }
        window = std::make_unique<app::frmMain>(places.places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void restart() {
        ASSERT_TRUE(window->close());
        start();
    }
    QString statePath() const { return places.places().stateFolder + "/window.ini"; }
    QString status() { return control<QLabel>(*window, "statusPanel")->text(); }
    Seen seen() {
        Seen s;
        grid::Grid& players = window->playersGrid();
        for (int c = 0; c < players.columns(); ++c) {
            s.widths.push_back(players.columnWidth(c));
            s.checks.push_back(window->columnsGrid().checked(c));
        }
        s.sortKey = players.sortKey();
        s.sortOrder = players.sortOrder();
        s.sorted = players.isSorted();
        for (const char* box : {"cboStats", "cmdFilterColumn", "cmdFilterColumn2", "cmdFilterExpression"}) {
            auto* combo = control<QComboBox>(*window, box);
            s.choices << (combo->currentIndex() < 0 ? "(none)" : combo->currentText());
        }
        s.choices << control<QLineEdit>(*window, "txtFilterCondition")->text()
                  << control<QComboBox>(*window, "cboTypeToAdd")->currentText()
                  << control<QLineEdit>(*window, "txtDivisionID")->text()
                  << control<QPushButton>(*window, "cmdFilter")->text();
        for (const char* name : {"cboStats", "cmdFilterColumn", "cmdFilterColumn2", "cmdFilterExpression",
                                 "txtFilterCondition", "cmdFilter"})
            s.enabled.push_back(control<QWidget>(*window, name)->isEnabled());
        return s;
    }
    void userToggle(int row) {
        grid::Grid& list = window->columnsGrid();
        list.setData(list.index(row, 0), list.checked(row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    // A layout unlike the start's, set as a user would.
    void setUpLikeAUser() {
        userToggle(1);                                     // ID shown
        userToggle(2);                                     // Name hidden
        window->playersGrid().setColumnWidth(3, 3005.5F);  // Team dragged wider
        window->playersGrid().raiseColumnClick(6);         // TSI, descending
        auto* mode = control<QComboBox>(*window, "cboStats");
        mode->setCurrentIndex(1);
        emit mode->activated(1);  // Group
        control<QComboBox>(*window, "cmdFilterColumn")->setCurrentIndex(3);
        control<QComboBox>(*window, "cmdFilterColumn2")->setCurrentIndex(16);
        control<QComboBox>(*window, "cmdFilterExpression")->setCurrentIndex(1);
        control<QLineEdit>(*window, "txtFilterCondition")->setText(QStringLiteral(u"a, \"b\"; é = 1"));
        control<QLineEdit>(*window, "txtDivisionID")->setText(QStringLiteral("12-14"));
        window->move(37, 21);
    }

    test::TemporaryPlaces places;
    std::unique_ptr<app::frmMain> window;
};

TEST_F(WindowKeep, ARestartShowsTheColumnsWidthsSortAndChoicesLeft) {
    start();
    const Seen atStart = seen();
    EXPECT_FALSE(QFile::exists(statePath())) << "nothing is written before a close";
    setUpLikeAUser();
    const Seen left = seen();
    ASSERT_NE(left, atStart);
    window->playersGrid().appendRow(QStringList(21, QStringLiteral("x")), QStringLiteral("#1"));

    restart();
    EXPECT_TRUE(QFile::exists(statePath()));
    EXPECT_EQ(QDir(places.places().stateFolder).entryList(QDir::Files | QDir::Hidden),
              QStringList{"window.ini"});
    const Seen shown = seen();
    EXPECT_EQ(shown.widths, left.widths);
    EXPECT_EQ(shown.checks, left.checks);
    EXPECT_EQ(shown.sortKey, 6);
    EXPECT_EQ(shown.sortOrder, grid::Grid::Descending);
    EXPECT_TRUE(shown.sorted);
    EXPECT_EQ(shown.choices, left.choices);
    EXPECT_EQ(shown.choices[0], "Group");
    // The controls are off as at every start, the second column too, which Group mode opens once
    // an import brings rows.
    EXPECT_EQ(shown.enabled, std::vector<bool>(6, false));
    EXPECT_EQ(window->pos(), QPoint(37, 21));
    EXPECT_EQ(window->playersGrid().count(), 0) << "rows are never kept";
    EXPECT_EQ(status(), "Brantolo");

    // What is applied is kept again as it is.
    restart();
    EXPECT_EQ(seen(), shown);

    // Filter mode: the condition box stays off until an import, its text and the operator kept.
    auto* mode = control<QComboBox>(*window, "cboStats");
    mode->setCurrentIndex(0);
    emit mode->activated(0);
    control<QComboBox>(*window, "cmdFilterExpression")->setCurrentIndex(6);  // LIKE
    restart();
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterExpression")->currentText(), "LIKE");
    EXPECT_EQ(control<QComboBox>(*window, "cmdFilterColumn2")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>(*window, "txtFilterCondition")->text(), QStringLiteral(u"a, \"b\"; é = 1"));
    EXPECT_EQ(seen().enabled, std::vector<bool>(6, false));
}

// What the manager left is theirs at the next login too: a kept id stays in the box (only an empty
// box gets the own division), and a kept Group mode opens its second column once an import brings
// rows, not before.
class WindowKeepAtLogin : public test::OAuthStandinWindow {
protected:
    void restart() {
        ASSERT_TRUE(window->close());
        window = std::make_unique<app::frmMain>(places.places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST_F(WindowKeepAtLogin, AKeptIdStaysAndAKeptGroupModeOpensItsSecondColumnWithTheRows) {
    control<QLineEdit>("txtDivisionID")->setText(QStringLiteral("13"));
    auto* mode = control<QComboBox>("cboStats");
    mode->setCurrentIndex(1);
    emit mode->activated(1);  // Group
    restart();
    auto* column2 = control<QComboBox>("cmdFilterColumn2");
    EXPECT_EQ(control<QComboBox>("cboStats")->currentText(), "Group");
    EXPECT_FALSE(column2->isEnabled());
    login();
    EXPECT_EQ(control<QLineEdit>("txtDivisionID")->text(), "13") << "the kept id, not the own division";
    EXPECT_FALSE(column2->isEnabled()) << "no rows yet";
    control<QPushButton>("cmdExecute")->click();
    ASSERT_TRUE(test::waitFor([&] { return control<QPushButton>("cmdFilter")->isEnabled(); }));
    EXPECT_GT(window->playersGrid().count(), 0);
    EXPECT_TRUE(column2->isEnabled());

    // An empty box gets the own division.
    control<QPushButton>("cmdLogout")->click();
    control<QLineEdit>("txtDivisionID")->clear();
    login();
    EXPECT_EQ(control<QLineEdit>("txtDivisionID")->text(), "12");
}

// A file that cannot be used is left whole: the window starts as without one and says so.
TEST_F(WindowKeep, AFileThatCannotBeUsedGivesTheStartLayoutAndALine) {
    start();
    const Seen atStart = seen();
    const QPoint centred = window->pos();
    setUpLikeAUser();
    ASSERT_TRUE(window->close());
    QFile file(statePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    const struct {
        const char* name;
        QByteArray from, to;  // the change to the good file; an empty "from" replaces it whole
        const char* why;
    } cases[] = {
        {"corrupt", "", QByteArray("\x00\xff[[[\x01garbage", 14), "format version 1"},
        {"empty", "", "", "(it is empty)"},
        {"blank", "", "\n \r\n\t\n", "(it is empty)"},
        {"another version", "version=1", "version=2", "format version 1"},
        {"no version", "version=1", "", "format version 1"},
        {"a column out of range", "shown=0", "shown=21", "column 21 does not exist"},
        {"columns out of order", "shown=0 1", "shown=1 0", "not in column order"},
        {"a negative width", "widths=", "widths=-", "has the width -"},
        {"widths not paired", "widths=", "widths=5 ", "do not pair up"},
        {"a sort column out of range", "sort_column=6", "sort_column=40", "column 40 does not exist"},
        {"a sort column one past the last", "sort_column=6", "sort_column=21", "column 21 does not exist"},
        {"a negative sort column", "sort_column=6", "sort_column=-1", "column -1 does not exist"},
        {"an unknown mode", "mode=Group", "mode=Matrix", "\"Matrix\" is not offered"},
        {"an unknown aggregate", "expression=SUM", "expression=MEDIAN", "\"MEDIAN\" is not offered"},
        {"an unknown kind", "kind=Division", "kind=Planet", "\"Planet\" is not offered"},
        {"a second column outside Group mode", "mode=Group", "mode=Filter", "outside Group mode"},
        {"an unknown sort order", "sort_order=descending", "sort_order=sideways", "sort order is unknown"},
        {"a sorted flag that is no flag", "sorted=true", "sorted=maybe", "neither true nor false"},
        {"a sort column that is no number", "sort_column=6", "sort_column=six", "is not a whole number"},
        {"a list for a text", "id=12-14", "id=12, 14", "add/id is not a text"},
        {"a country that is no league", "country=", "country=Malta", "is not a league id"},
        {"a place off any screen", "x=37", "x=99999999", "off any screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bad = c.from.isEmpty() ? c.to : good;
        if (!c.from.isEmpty()) {
            ASSERT_TRUE(good.contains(c.from)) << good.toStdString();
            bad.replace(c.from, c.to);
        }
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad);
        file.close();
        start();
        EXPECT_EQ(seen(), atStart);
        EXPECT_EQ(window->pos(), centred);
        EXPECT_TRUE(status().startsWith("The layout kept in " + statePath() + " was not used ("))
            << status().toStdString();
        EXPECT_TRUE(status().contains(QLatin1String(c.why))) << status().toStdString();
        window.reset();  // no close: the bad file stays for the next case's change
    }
    // The good file itself is used: each case differs from it by its fault alone.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(good);
    file.close();
    start();
    EXPECT_NE(seen(), atStart);
    EXPECT_EQ(status(), "Brantolo");
}

// The state file takes the earlier one's place in one rename: at no moment is window.ini missing,
// cut short or written in place, so a crash in the middle of a write leaves the old file or the
// new one whole. The folder's inotify events show every change under the name.
TEST(WindowStateFile, ANewStateReplacesTheOldOneByARename) {
    QTemporaryDir folder;
    const QString path = app::WindowStatePath(folder.path());
    app::WindowState state;
    state.shown = {{0, 1200.0F}, {2, 2400.0F}};
    state.idText = QStringLiteral("12");
    ASSERT_TRUE(app::WriteWindowState(path, state));

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(),
                                  IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                      IN_MOVED_TO | IN_ATTRIB),
              0);
    state.idText = QStringLiteral("12-14");
    ASSERT_TRUE(app::WriteWindowState(path, state));

    QStringList onTheName;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || QString::fromLocal8Bit(event->name) != QLatin1String("window.ini"))
                continue;
            const std::pair<std::uint32_t, const char*> kinds[] = {
                {IN_CREATE, "created"},     {IN_DELETE, "deleted"},        {IN_MODIFY, "written"},
                {IN_CLOSE_WRITE, "closed"}, {IN_MOVED_FROM, "moved away"}, {IN_MOVED_TO, "renamed in"},
                {IN_ATTRIB, "changed mode"}};
            for (const auto& [mask, text] : kinds)
                if (event->mask & mask) onTheName << QLatin1String(text);
        }
    }
    ::close(watch);
    EXPECT_EQ(onTheName, QStringList{"renamed in"});
    const auto read = app::ReadWindowState(path, {21, {}, {}, {}, {}, {}, {}});
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ((*read)->idText, "12-14");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"window.ini"});
}

// A column is at most 10 000 pixels (150 000 twips) wide, more than an 8K screen: a width beyond
// it is no width a user dragged, and the file is not used.
TEST(WindowStateFile, AWidthBeyondAnyScreenIsRefused) {
    QTemporaryDir folder;
    const QString path = app::WindowStatePath(folder.path());
    for (const auto& [width, used] : {std::pair{150000.0F, true}, {150015.0F, false}, {250000.0F, false}}) {
        SCOPED_TRACE(width);
        app::WindowState state;
        state.shown = {{0, width}, {2, 900.0F}};
        ASSERT_TRUE(app::WriteWindowState(path, state));
        const auto read = app::ReadWindowState(path, {21, {}, {}, {}, {}, {}, {}});
        EXPECT_EQ(static_cast<bool>(read), used);
        if (!read)
            EXPECT_TRUE(read.error().contains("(column 0 has the width ")) << read.error().toStdString();
    }
}

QMessageBox* visibleQuestion() {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->button(QMessageBox::Yes)) return box;
    }
    return nullptr;
}

// Runs the action, meanwhile answering the next popup menu with the entry of that text and the
// file dialogs and questions after it; returns the menu's entries.
QStringList withMenu(const std::function<void()>& action, const QString& entry, const QString& fileName = {},
                     const QString& filter = {}) {
    QStringList entries;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            entries.clear();
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions()) {
                entries << a->text();
                if (a->text() == entry) chosen = a;
            }
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        } else if (QMessageBox* box = visibleQuestion()) {
            box->button(QMessageBox::Yes)->click();  // yes, replace the earlier file
        } else if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The kind chosen in the dialog's list of kinds, as a user does.
            auto* kinds = dialog->findChild<QComboBox*>("fileTypeCombo");
            if (!filter.isEmpty() && kinds) {
                kinds->setCurrentIndex(kinds->findText(filter));
                emit kinds->activated(kinds->currentIndex());
            }
            dialog->selectFile(fileName);
            // Typed into the name box, as a user does.
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(fileName);
            // Queued, so that this tick ends before the dialog's question about an earlier file
            // runs its own loop, and the next tick can answer it.
            QMetaObject::invokeMethod(dialog, fileName.isEmpty() ? "reject" : "accept", Qt::QueuedConnection);
        }
    });
    timer.start();
    action();
    return entries;
}

class GridMenus : public WindowKeep {
protected:
    void SetUp() override {
        start();
        grid::Grid& players = window->playersGrid();
        for (int row = 0; row < 3; ++row) {
            QStringList cells(21, QString());
            cells[0] = QStringLiteral("00%1").arg(row + 1);
            cells[2] =
                row == 0 ? QStringLiteral(u"Jörg \"Jo\" Ång, Jr.") : QStringLiteral("Player %1").arg(row);
            cells[3] = QStringLiteral("Team");
            cells[5] = QStringLiteral("17.005");
            cells[6] = QStringLiteral("012,345");
            cells[7] = QStringLiteral("001,000");
            players.appendRow(cells, QStringLiteral("#%1").arg(row));
        }
        ASSERT_TRUE(folder.isValid());
        // Ctrl+S is the window's: it reaches the window that is active.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void ctrlS() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    }
    app::GridView* players() { return control<app::GridView>(*window, "lvwPlayers"); }
    QTemporaryDir folder;
};

TEST_F(GridMenus, RightClickMenuKeyAndShiftF10OpenCopyAndSaveAs) {
    const QStringList expected{"Copy", u"Save as…"_qs};
    QGuiApplication::clipboard()->clear();
    auto rightClick = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                players()->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(players()->viewport(), &event);
    };
    EXPECT_EQ(withMenu(rightClick, "Copy"), expected);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(u"001 - Jörg \"Jo\" Ång, Jr. - Team - 17 - "))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(status(), "Brantolo") << "Copy shows no message box and tells nothing";
    // The group grid's menu copies the group grid.
    grid::Grid& group = window->groupGrid();
    group.appendColumn("Team");
    group.appendColumn("COUNT");
    group.appendRow({"Team", "003"});
    auto* groupView = control<app::GridView>(*window, "lvwGroup");
    EXPECT_EQ(withMenu(
                  [&] {
                      QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                              groupView->viewport()->mapToGlobal(QPoint(5, 5)));
                      QApplication::sendEvent(groupView->viewport(), &event);
                  },
                  "Copy"),
              expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Team - 3\r\n");

    // The keys reach the grid's shortcuts only while the window is active and the grid has the
    // focus; a menu that closed gives the activation back through the event loop, not at once.
    const auto keyToGrid = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        window->activateWindow();
        players()->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return QApplication::activeWindow() == window.get() && QApplication::focusWidget() == players();
        })) << "the window did not get the focus back";
        QTest::keyClick(players(), key, modifiers);
    };
    EXPECT_EQ(withMenu([&] { keyToGrid(Qt::Key_Menu, Qt::NoModifier); }, "none"), expected);
    EXPECT_EQ(withMenu([&] { keyToGrid(Qt::Key_F10, Qt::ShiftModifier); }, "none"), expected);
}

TEST_F(GridMenus, SaveAsWritesTheKindTheNameOrTheFilterAsks) {
    const QString csv = folder.filePath("players.csv");
    withMenu(
        [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                    players()->viewport()->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(players()->viewport(), &event);
        },
        u"Save as…"_qs, csv);
    EXPECT_EQ(status(), "3 rows saved in players.csv.");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QStringLiteral(u"\uFEFFPos,Name,Team,Age,TSI,Salary\r\n"
                             u"001,\"Jörg \"\"Jo\"\" Ång, Jr.\",Team,17.005,\"012,345\",\"001,000\"\r\n"
                             u"002,Player 1,Team,17.005,\"012,345\",\"001,000\"\r\n"
                             u"003,Player 2,Team,17.005,\"012,345\",\"001,000\"\r\n")
                  .toUtf8());
    file.close();

    // Ctrl+S, and a name without an ending takes
    // the chosen filter's.
    withMenu([&] { ctrlS(); }, {}, folder.filePath("book"), "Excel workbook (*.xlsx)");
    EXPECT_EQ(status(), "3 rows saved in book.xlsx.");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBFPos")) << "the earlier CSV file is untouched";
    file.close();
    QFile book(folder.filePath("book.xlsx"));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_TRUE(book.readAll().startsWith("PK"));

    // A cancelled dialog writes nothing.
    const QString before = status();
    withMenu([&] { ctrlS(); }, {});
    EXPECT_EQ(status(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"book.xlsx", "players.csv"}));
}

// A save over an earlier file (the dialog asks first) that fails on a full disk (a file-size
// limit on this process, which holds for root as for anyone) leaves the earlier file and tells it.
TEST_F(GridMenus, AFailedSaveLeavesTheEarlierFileAndTellsIt) {
    for (int row = 0; row < 4000; ++row)
        window->playersGrid().appendRow(QStringList(21, QStringLiteral("a longer text to fill the file")));
    const QString path = folder.filePath("players.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &before), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limit = saved;
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    withMenu([&] { ctrlS(); }, {}, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_TRUE(status().startsWith("players.csv could not be written: ")) << status().toStdString();
    EXPECT_TRUE(status().endsWith(". An earlier file of that name is unchanged.")) << status().toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"players.csv"});
}

// The levels' kind and country are kept too. The next start downloads nothing for them; its
// login brings the countries with the kept one chosen.
class KeptLevels : public test::OAuthStandinWindow {
protected:
    std::size_t worldRequests() const {
        std::size_t count = 0;
        for (const std::string& target : server->requestTargets())
            if (target.find("file=worlddetails") != std::string::npos) ++count;
        return count;
    }
};

TEST_F(KeptLevels, TheKindAndTheCountryAreKept) {
    login();
    control<QComboBox>("cboTypeToAdd")->setCurrentIndex(1);  // Level
    auto* countries = control<QComboBox>("cboCountry");
    ASSERT_GT(countries->count(), 1);
    const int other = countries->currentIndex() == 0 ? 1 : 0;
    countries->setCurrentIndex(other);
    const QString chosen = countries->currentText();
    ASSERT_TRUE(window->close());
    const std::size_t asked = worldRequests();

    window = std::make_unique<app::frmMain>(places.places());
    window->show();
    EXPECT_EQ(control<QComboBox>("cboTypeToAdd")->currentText(), "Level");
    EXPECT_EQ(control<QPushButton>("cmdExecute")->text(), "Add level");
    EXPECT_EQ(worldRequests(), asked) << "nothing is downloaded at start";
    login();
    EXPECT_TRUE(control<QComboBox>("cboCountry")->isVisible());
    EXPECT_EQ(control<QComboBox>("cboCountry")->currentText(), chosen);
}

}  // namespace
}  // namespace brantolo
