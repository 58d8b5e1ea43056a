// The whole road of a user, against the real stand-in service program: log in, import a range of
// divisions, sort, show and hide columns, filter, group, hide and show the group grid, copy both
// grids and log out. Every expectation is computed from the stand-in's world, never from the
// program's own code, and the road runs under both pairs of number separators.
#include "app/main_window.h"
#include "common/test_support.h"
#include "standin_data.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using brantolo::test::control;

namespace brantolo {
namespace {

using namespace std::chrono_literals;

// ---- The stand-in program -------------------------------------------------------------------

// Runs build/bin/brantolo-standin on a free loopback port for the life of the object.
class StandinProgram final {
public:
    // Starts the program and reads its first output line for the address. On each failure, such as
    // no start, an early exit or another text, the address stays empty, and the test stops with
    // errorText().
    StandinProgram() {
        // The test programs are built into the same folder as the stand-in.
        const QString dir =
            test::binDir().isEmpty() ? QCoreApplication::applicationDirPath() : test::binDir();
        process_.setProgram(dir + QStringLiteral("/brantolo-standin"));
        // Port 0 lets the system choose a free port, so parallel runs do not collide; the real
        // number is known only from the announced line.
        process_.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        // Error output stays apart from the announced line and can be read later through
        // errorText().
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) return;
        // Waits for a complete line. The second condition ends the wait early when the program has
        // died, instead of using up the ten seconds.
        test::waitFor([this] { return process_.canReadLine() || process_.state() != QProcess::Running; },
                      10s);
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        // Anchored at both ends, so a line with more or other text is not taken for an address.
        static const QRegularExpression kListening(
            QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$"));
        const QRegularExpressionMatch match = kListening.match(line);
        if (match.hasMatch()) baseAddress_ = match.captured(1);
    }
    ~StandinProgram() {
        // Covers a program that never started as well as one that has already ended.
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        // Asks politely first and kills after five seconds. The second wait lets the process end
        // before its QProcess object is destroyed.
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    StandinProgram(const StandinProgram&) = delete;
    StandinProgram& operator=(const StandinProgram&) = delete;

    // Empty when the program did not announce its address.
    const QString& baseAddress() const { return baseAddress_; }
    QString errorText() {
        // Reading the error output empties it, so a second call returns only what came since.
        return process_.errorString() + QString::fromUtf8(process_.readAllStandardError());
    }

private:
    QProcess process_;
    QString baseAddress_;
};

// ---- The cell texts a user expects, from the stand-in's world ----------------------------------

struct Separators {
    QChar decimal;
    QChar group;
};

// Fills up with zeros but does not cut: 7 to three digits gives "007", while 1234 stays "1234".
QString padded(long long n, int digits) {
    return QString::number(n).rightJustified(digits, QLatin1Char('0'));
}

// n with its digits grouped by threes, at least minDigits digits.
QString grouped(long long n, QChar group, int minDigits = 1) {
    // The zeros are added before grouping, so they are grouped too: 5000 with six digits becomes
    // "005000" and then "005,000".
    const QString digits = padded(n, minDigits);
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // Counts from the right end: a separator goes in where a multiple of three digits remains.
        // The test on i keeps one from standing in front of "005000".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

// A positive number to two decimals, halves away from zero on its 15-significant-digit value,
// as hundredths.
long long hundredths(double x) {
    // Rounding works on the decimal text because a double often lies just beside the number meant.
    // 1.005 is stored slightly too small, so multiplying and rounding would give 100; its text
    // "1.005" gives 101.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    const std::string text = buffer;
    // The digits are cut out of the text below, which would go wrong with an exponent.
    EXPECT_EQ(text.find('e'), std::string::npos) << text;
    const std::size_t point = text.find('.');
    const long long whole = std::stoll(text.substr(0, point));
    // Three zeros are added so that two digits and a rounding digit exist: 2.5 has the fraction
    // "5000", which gives 250 and a third digit of 0. A whole number has no fraction and skips the
    // rounding.
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1) + "000";
    long long result = whole * 100 + (fraction.empty() ? 0 : std::stoll(fraction.substr(0, 2)));
    if (!fraction.empty() && fraction[2] >= '5') ++result;
    return result;
}

// Makes the team name the grid should show: underscores become blanks, each word starts with a
// capital, and "Fc" becomes "FC". So "fc_blue-stars" gives "FC Blue-stars".
QString properCase(const QString& name) {
    QString text = name;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    bool wordStart = true;
    for (QChar& c : text) {
        // A word starts after a blank, a zero character or one of the control characters 9 to 13.
        // A hyphen does not start one.
        const bool blank = c == QLatin1Char(' ') || c == QChar(0) || (c.unicode() >= 9 && c.unicode() <= 13);
        // Uses the flag left by the character before; the flag for the next one is set only
        // afterwards.
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = blank;
    }
    text.replace(QStringLiteral("Fc"), QStringLiteral("FC"));
    return text;
}

// One player as the grid should hold it, with the numbers the cells were written from.
struct ExpectedPlayer {
    QString id;
    QString name;
    QString team;
    int tsi = 0;
    int salary = 0;  // after the division by ten and rounding
    QString specialty;
    QString injury;
    // Kept as a whole number so that cells and clipboard lines are written from the same rounded
    // value: 560 stands for 5.60.
    long long ratioHundredths = 0;
    standin::Player raw;  // the elements as the stand-in sends them
};

// The index is the specialty number. A number outside the list is shown as it was sent.
const QStringList kSpecialtyNames{"-",    "Technical", "Quick", "Powerful", "Unpredictable",
                                  "Head", "X-Regainer"};

ExpectedPlayer expectedPlayer(const standin::Player& p, const QString& team) {
    ExpectedPlayer e;
    e.id = QString::fromStdString(p.playerId);
    e.name = QString::fromStdString(p.playerName);
    e.team = team;
    e.tsi = std::stoi(p.tsi);
    // Adding 5 before the whole-number division rounds: 12344 gives 1234 and 12345 gives 1235.
    e.salary = (std::stoi(p.salary) + 5) / 10;  // halves away from zero, all salaries positive
    const int specialty = std::stoi(p.specialty);
    e.specialty = specialty >= 0 && specialty < kSpecialtyNames.size() ? kSpecialtyNames[specialty]
                                                                       : QString::fromStdString(p.specialty);
    e.injury = p.injuryLevel == "-1" ? QStringLiteral("-") : QString::fromStdString(p.injuryLevel);
    int form = std::stoi(p.playerForm);
    // Form 8 counts as 7, so the factor 7/form does not fall below 1. The form cell itself is
    // still written from the unchanged value.
    if (form == 8) form = 7;
    // Uses the salary already divided and rounded. TSI 6000, salary 1500 and form 5 give 4 times
    // 1.4, which is 5.6 or 560 hundredths.
    e.ratioHundredths = hundredths(double(e.tsi) / double(e.salary) * (7.0 / double(form)));
    e.raw = p;
    return e;
}

// The 21 cells of a player's row at a position, as an import writes them.
QStringList expectedCells(const ExpectedPlayer& e, int position, Separators sep) {
    const standin::Player& p = e.raw;
    const auto text = [](const std::string& t) { return QString::fromStdString(t); };
    const int experience = std::stoi(p.experience);
    // Experience raises the TSI by a tenth of its square root, rounded down: TSI 5000 with
    // experience 9 gives 5000 times 1.3, which is 6500.
    const auto tsiXp = static_cast<long long>(std::floor(e.tsi * (std::sqrt(double(experience)) / 10 + 1)));
    // The order is the column order of the player grid, so the place in this list is the column
    // number used later: 5 is the age, 6 the TSI, 15 the specialty, 19 the ratio.
    return {padded(position, 3),
            e.id,
            e.name,
            e.team,
            QString(),
            text(p.age) + QLatin1Char('.') + padded(std::stoi(p.ageDays), 3),
            grouped(e.tsi, sep.group, 6),
            grouped(e.salary, sep.group, 6),
            text(p.playerForm),
            padded(experience, 2),
            text(p.leadership),
            text(p.agreeability),
            text(p.aggressiveness),
            text(p.honesty),
            padded(std::stoi(p.careerGoals), 3),
            e.specialty,
            text(p.transferListed),
            text(p.cards),
            e.injury,
            QString::number(e.ratioHundredths / 100) + sep.decimal + padded(e.ratioHundredths % 100, 2),
            grouped(tsiXp, sep.group, 6)};
}

// The clipboard's reading of a grid cell: padded numbers lose their zeros; a number with a ","
// gets two decimals, any other positive number becomes whole (halves to even, 0 gives nothing);
// a text whose leading number (point decimals) is not above 0 stays as it is.
struct Reading {
    Separators s;

    static double leadingNumber(const QString& t) {
        // The pattern also matches an empty text, so a name gives 0. A comma ends the number:
        // "005,000" reads as 5.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^[0-9]*(\\.[0-9]*)?")).match(t);
        return m.captured(0).isEmpty() || m.captured(0) == QLatin1String(".") ? 0.0
                                                                              : m.captured(0).toDouble();
    }
    QString whole(double value) const {
        // nearbyint() rounds halves to the even neighbour in the default rounding mode, so 2.5
        // gives 2 and 0.4 gives an empty text.
        const auto n = static_cast<long long>(std::nearbyint(value));
        return n == 0 ? QString() : grouped(n, s.group);
    }
    // A padded grid number (digits and group separators only, or "d<dec>dd") read in the settings.
    double value(const QString& t) const {
        QString plain = t;
        // The group separator must go first. With German signs "1.234,50" becomes "1234,50" and
        // then "1234.50"; the other way round, the new decimal point would be removed again.
        plain.remove(s.group);
        plain.replace(s.decimal, QLatin1Char('.'));
        return plain.toDouble();
    }
    QString operator()(const QString& t) const {
        // The test reads a point as decimal whatever the settings say. So "000,950" has the
        // leading number 0 and stays as it is, while the German "000.950" reads as 0.95, passes,
        // and comes out as "950".
        if (leadingNumber(t) <= 0) return t;
        const double v = value(t);
        // The comma decides here, not the decimal sign in use. With English signs "005,000"
        // becomes "5,000.00" and a ratio of "5.60" becomes "6"; with German signs "005.000"
        // becomes "5.000" and "5,60" stays "5,60".
        if (t.contains(QLatin1Char(','))) {
            const long long h = std::llround(v * 100);
            return grouped(h / 100, s.group) + s.decimal + padded(h % 100, 2);
        }
        return whole(v);
    }
};

// ---- Driving the window as a user does --------------------------------------------------------

void clickCheckBox(QAbstractItemView* view, const QModelIndex& index) {
    // The rectangle is asked for in viewport coordinates, so the row has to be in view before it
    // is measured and clicked.
    view->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    // Tells the style that the item has a check box; the place of the box within the row is then
    // the style's decision and differs between styles.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

void clickHeader(app::GridView* view, int column) {
    QHeaderView* header = view->header();
    // Scrolls sideways by means of the first row's cell, so the grid needs at least one row.
    view->scrollTo(view->model()->index(0, column));
    // The middle of the section, away from its borders, where a press would resize the column
    // instead of sorting.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// A user's choice in a drop-down list whose handler listens to activated().
void choose(QComboBox* box, int index) {
    // Setting the index from code does not emit activated(), which Qt reserves for a user's
    // choice; it is therefore emitted by hand.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList clipboardLines() {
    QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << "every line ends with CR LF, the last one too";
    // Without the last CR LF the split gives exactly one entry per line and no empty one at the
    // end.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// One run of the road. The separators have to agree with the locale, because the window works
// under the locale while the expected texts use the separators.
struct Road {
    const char* name;
    QLocale locale;
    Separators separators;
};

// Names the case in test listings (CTest takes its test names from them).
void PrintTo(const Road& road, std::ostream* os) {
    *os << road.name;
}

class WholeRoad : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        // A default QLocale is a copy of the current default, kept so that later tests of the same
        // program do not inherit this one's number format.
        previousLocale_ = QLocale();
        QLocale::setDefault(GetParam().locale);
    }
    void TearDown() override { QLocale::setDefault(previousLocale_); }

private:
    QLocale previousLocale_;
};

TEST_P(WholeRoad, FromLoginToLogout) {
    const Separators sep = GetParam().separators;
    const Reading reading{sep};

    // Declared before the settings and the window, so it is destroyed last and the service is
    // there as long as the window is.
    StandinProgram standin;
    ASSERT_FALSE(standin.baseAddress().isEmpty()) << standin.errorText().toStdString();
    test::ServiceSettingsFile settings(standin.baseAddress());
    app::frmMain window(settings.places());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // 1. The login frame.
    QTest::keyClicks(control<QLineEdit>(window, "txtUsername"), QStringLiteral("demo"));
    EXPECT_FALSE(control<QPushButton>(window, "cmdLogin")->isEnabled()) << "a user name without a password";
    QTest::keyClicks(control<QLineEdit>(window, "txtReadOnlyPassword"), QStringLiteral("demo-ro-password"));
    EXPECT_TRUE(control<QPushButton>(window, "cmdLogin")->isEnabled());
    control<QPushButton>(window, "cmdLogin")->click();
    // Checked right after the click, without waiting: the click returns when the login is done.
    EXPECT_EQ(control<QLineEdit>(window, "txtDivisionID")->text(), QStringLiteral("12"))
        << "the demo user's own division";
    EXPECT_FALSE(control<QPushButton>(window, "cmdLogin")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "cmdLogout")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "cmdExecute")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "cmdTeamlist")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(window, "cboTypeToAdd")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(window, "txtDivisionID")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "cmdFilter")->isEnabled())
        << "the statistics wait for an import";
    EXPECT_EQ(control<QLabel>(window, "statusPanel")->text(), QStringLiteral("Brantolo"));

    // 2. A range of divisions, in the order of each league table.
    const int firstDivision = 12;
    const int lastDivision = 14;
    // The players in the order the import should add them; the later steps sort and filter copies
    // of this list.
    std::vector<ExpectedPlayer> imported;
    int teams = 0;
    for (int d = firstDivision; d <= lastDivision; ++d) {
        for (const standin::Team& team : standin::TeamsOfDivision(d)) {
            ++teams;
            const QString name = properCase(QString::fromStdString(team.teamName));
            for (const standin::Player& p : standin::SquadOfTeam(team.id))
                imported.push_back(expectedPlayer(p, name));
        }
    }
    const int total = static_cast<int>(imported.size());

    // Selects the division the login filled in, so that the typed range replaces it instead of
    // being added to it.
    QTest::keyClick(control<QLineEdit>(window, "txtDivisionID"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control<QLineEdit>(window, "txtDivisionID"),
                     QStringLiteral("%1-%2").arg(firstDivision).arg(lastDivision));
    std::vector<int> progress;
    bool controlsOffDuringImport = true;
    // The import runs inside the click below, so the state during it can be seen only from a
    // signal. The progress bar gives one at each step.
    QObject::connect(
        control<QProgressBar>(window, "pgbProgress"), &QProgressBar::valueChanged, &window, [&](int value) {
            // Changes back to 0 are no progress and are left out; the controls are checked at
            // those moments too.
            if (value > 0) progress.push_back(value);
            for (QWidget* w : std::initializer_list<QWidget*>{
                     control<QPushButton>(window, "cmdLogin"), control<QPushButton>(window, "cmdLogout"),
                     control<QPushButton>(window, "cmdTeamlist"),
                     control<QPushButton>(window, "cmdDeleteAll"), control<QPushButton>(window, "cmdFilter")})
                controlsOffDuringImport = controlsOffDuringImport && !w->isEnabled();
            // The add button is the import's Stop meanwhile.
            auto* execute = control<QPushButton>(window, "cmdExecute");
            // Joined with the earlier result, so a single wrong moment leaves the flag false to
            // the end.
            controlsOffDuringImport =
                controlsOffDuringImport && execute->isEnabled() && execute->text() == QStringLiteral("Stop");
        });
    control<QPushButton>(window, "cmdExecute")->click();

    // The bar shows the share of the range done: a step per team of the eight of each division.
    std::vector<int> wantProgress;
    const int steps = 8 * (lastDivision - firstDivision + 1);
    // Three divisions of eight teams make 24 steps on a scale of 1000: the first is 41.67, rounded
    // to 42, and the last is 1000.
    for (int k = 1; k <= steps; ++k) wantProgress.push_back(int(std::lround(1000.0 * k / steps)));
    EXPECT_EQ(progress, wantProgress) << "the bar fills once over the range";
    EXPECT_TRUE(controlsOffDuringImport);
    EXPECT_FALSE(control<QProgressBar>(window, "pgbProgress")->isVisible());
    EXPECT_EQ(control<QLabel>(window, "Label5")->text(), QStringLiteral("Teams (%1)").arg(teams));
    EXPECT_EQ(control<QLabel>(window, "lblMainGridHeader")->text(),
              QStringLiteral("Players (%1)").arg(total));
    EXPECT_EQ(control<QLabel>(window, "statusPanel")->text(), QStringLiteral("Added %1 teams.").arg(teams));
    for (QWidget* w : std::initializer_list<QWidget*>{
             control<QComboBox>(window, "cboStats"), control<QComboBox>(window, "cmdFilterColumn"),
             control<QComboBox>(window, "cmdFilterExpression"),
             control<QLineEdit>(window, "txtFilterCondition"), control<QPushButton>(window, "cmdFilter"),
             control<QPushButton>(window, "cmdDeleteAll"), control<QPushButton>(window, "cmdExecute"),
             control<QPushButton>(window, "cmdLogout")})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(control<QComboBox>(window, "cmdFilterColumn2")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "cmdLogin")->isEnabled());
    // Must hold before the rows are read below, where both the grid and the expected list are
    // indexed up to this total.
    ASSERT_EQ(window.playersGrid().count(), total);
    // Every cell of every row, in import order, shown or hidden.
    for (int r = 0; r < total; ++r) {
        // The first column is the row's own text and the other twenty are its cells, so the two
        // are joined for the comparison.
        QStringList cells{window.playersGrid().text(r)};
        for (int c = 1; c < 21; ++c) cells << window.playersGrid().cell(r, c);
        EXPECT_EQ(cells, expectedCells(imported[r], r + 1, sep)) << "row " << r;
        EXPECT_EQ(window.playersGrid().key(r), QLatin1Char('#') + imported[r].id) << "row " << r;
    }

    // 3. A click on the TSI header sorts descending (equal texts keep their order) and renumbers.
    std::vector<ExpectedPlayer> shown = imported;
    // Compares the numbers. The cells are padded to six digits, so up to 999999 the order of their
    // texts is the same.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ExpectedPlayer& a, const ExpectedPlayer& b) { return a.tsi > b.tsi; });
    // Positions after sorting, one per row. Filtering does not renumber, so the rows that stay
    // keep these texts up to the clipboard.
    std::vector<QString> pos(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) pos[i] = padded(static_cast<long long>(i) + 1, 3);
    clickHeader(control<app::GridView>(window, "lvwPlayers"), 6);
    ASSERT_EQ(window.playersGrid().count(), total);
    // A sample of rows 0, 37, 74 and so on; the import check above has already compared all the
    // cells.
    for (int r = 0; r < total; r += 37) {
        SCOPED_TRACE(r);
        EXPECT_EQ(window.playersGrid().cell(r, 1), shown[r].id);
        EXPECT_EQ(window.playersGrid().text(r), pos[r]);
        EXPECT_EQ(window.playersGrid().cell(r, 6), grouped(shown[r].tsi, sep.group, 6));
    }

    // 4. Columns: show ID, Specialty, Injury and TSI/Salary, hide Age, each by a click on its box.
    enum { Pos, ID, Name, Team, Age = 5, TSI, Salary, Specialty = 15, Injury = 18, Ratio = 19 };
    // Each click flips one box. The first four columns are hidden at the start and appear; Age is
    // shown and disappears. Row numbers of this list equal column numbers of the player grid.
    for (int row : {int(ID), int(Specialty), int(Injury), int(Ratio), int(Age)})
        clickCheckBox(control<app::GridView>(window, "lvwColumns"), window.columnsGrid().index(row, 0));
    const std::vector<int> shownColumns{Pos, ID, Name, Team, TSI, Salary, Specialty, Injury, Ratio};
    for (int c = 0; c < 21; ++c) {
        const bool wanted = std::find(shownColumns.begin(), shownColumns.end(), c) != shownColumns.end();
        EXPECT_EQ(window.columnsGrid().checked(c), wanted) << c;
        EXPECT_EQ(control<app::GridView>(window, "lvwPlayers")->isColumnHidden(c), !wanted) << c;
    }

    // 5. Filter: TSI below 5000. The condition is rewritten into the grid's own form.
    choose(control<QComboBox>(window, "cboStats"), 0);
    EXPECT_EQ(control<QPushButton>(window, "cmdFilter")->text(), QStringLiteral("&Filter"));
    // Entries of this list lie one above the grid's column numbers: TSI is column 6 and entry 7,
    // Team 3 and 4, Specialty 15 and 16.
    choose(control<QComboBox>(window, "cmdFilterColumn"), 7);      // "TSI"
    choose(control<QComboBox>(window, "cmdFilterExpression"), 4);  // "<"
    control<QLineEdit>(window, "txtFilterCondition")->clear();
    QTest::keyClicks(control<QLineEdit>(window, "txtFilterCondition"), QStringLiteral("5000"));
    std::vector<QString> keptPos;
    std::vector<ExpectedPlayer> kept;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The filter removes the rows that meet the condition, so players of 5000 and more stay.
        if (shown[i].tsi < 5000) continue;
        kept.push_back(shown[i]);
        keptPos.push_back(pos[i]);
    }
    // Armed before the click, because the click does not return until the message box is closed.
    auto filterBox = test::closeNextMessageBox();
    control<QPushButton>(window, "cmdFilter")->click();
    EXPECT_TRUE(filterBox->seen);
    EXPECT_EQ(filterBox->title, QStringLiteral("Filter"));
    EXPECT_EQ(filterBox->text,
              QStringLiteral("%1 out of %2 players were filtered.").arg(total - int(kept.size())).arg(total));
    EXPECT_TRUE(filterBox->informationIcon);
    EXPECT_EQ(control<QLineEdit>(window, "txtFilterCondition")->text(),
              QStringLiteral("005") + sep.group + QStringLiteral("000"));
    EXPECT_EQ(control<QLabel>(window, "lblMainGridHeader")->text(), QStringLiteral("Players (%1)").arg(total))
        << "the header keeps its count";
    // Both sides must be filled, or a filter that removes nothing or everything could pass as
    // correct.
    ASSERT_GT(kept.size(), 0U);
    ASSERT_LT(kept.size(), shown.size()) << "the world holds players on both sides of the condition";

    // 6. Group: COUNT of the pairs of team and specialty, in the order the pairs first occur.
    choose(control<QComboBox>(window, "cboStats"), 1);
    EXPECT_EQ(control<QPushButton>(window, "cmdFilter")->text(), QStringLiteral("&Group"));
    EXPECT_TRUE(control<QComboBox>(window, "cmdFilterColumn2")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(window, "txtFilterCondition")->isEnabled());
    choose(control<QComboBox>(window, "cmdFilterColumn"), 4);      // "Team"
    choose(control<QComboBox>(window, "cmdFilterColumn2"), 16);    // "Specialty"
    choose(control<QComboBox>(window, "cmdFilterExpression"), 0);  // "COUNT"
    // The vector keeps the order of first occurrence, which the map, sorted by key, would lose;
    // the map holds the counts.
    std::vector<std::pair<QString, QString>> pairs;
    std::map<std::pair<QString, QString>, int> counts;
    for (const ExpectedPlayer& p : kept) {
        const auto key = std::make_pair(p.team, p.specialty);
        // A new key starts at 0, so the comparison is true just the first time a pair is met, and
        // the pair is listed once.
        if (counts[key]++ == 0) pairs.push_back(key);
    }
    int width = 0;
    // The counts are padded to the digits of the largest: if that is 12, a count of 3 shows as
    // "03".
    for (const auto& [key, n] : counts) width = std::max(width, int(QString::number(n).size()));
    EXPECT_FALSE(control<app::GridView>(window, "lvwGroup")->isVisible());
    control<QPushButton>(window, "cmdFilter")->click();
    EXPECT_TRUE(control<app::GridView>(window, "lvwGroup")->isVisible());
    EXPECT_TRUE(control<QPushButton>(window, "cmdHideGroup")->isEnabled());
    // The player grid shrinks to make room for the group grid; hiding the group grid below gives
    // it 5400 again.
    EXPECT_EQ(window.twipsGeometry(control<app::GridView>(window, "lvwPlayers")).height(), 2900);
    grid::Grid& group = window.groupGrid();
    ASSERT_EQ(group.columns(), 3);
    EXPECT_EQ(group.columnCaption(0), QStringLiteral("Team"));
    EXPECT_EQ(group.columnCaption(1), QStringLiteral("Specialty"));
    EXPECT_EQ(group.columnCaption(2), QStringLiteral("COUNT"));
    ASSERT_EQ(group.count(), int(pairs.size()));
    for (int r = 0; r < group.count(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(group.text(r), pairs[r].first);
        EXPECT_EQ(group.cell(r, 1), pairs[r].second);
        EXPECT_EQ(group.cell(r, 2), padded(counts[pairs[r]], width));
    }
    EXPECT_EQ(window.playersGrid().count(), int(kept.size())) << "grouping leaves the player rows alone";

    // 7. Hide Group gives the room back to the player grid; a second click takes it again.
    control<QPushButton>(window, "cmdHideGroup")->click();
    EXPECT_FALSE(control<app::GridView>(window, "lvwGroup")->isVisible());
    EXPECT_EQ(window.twipsGeometry(control<app::GridView>(window, "lvwPlayers")).height(), 5400);
    control<QPushButton>(window, "cmdHideGroup")->click();
    EXPECT_TRUE(control<app::GridView>(window, "lvwGroup")->isVisible());
    EXPECT_EQ(window.twipsGeometry(control<app::GridView>(window, "lvwPlayers")).height(), 2900);

    // 8. Both grids to the clipboard, line by line.
    QStringList wantPlayers;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const ExpectedPlayer& p = kept[i];
        const QString ratio =
            QString::number(p.ratioHundredths / 100) + sep.decimal + padded(p.ratioHundredths % 100, 2);
        // The position is copied as shown, with its zeros. The other fields go through the
        // clipboard's reading, and the order is that of the visible columns from step 4.
        const QStringList fields{keptPos[i],
                                 reading(p.id),
                                 reading(p.name),
                                 reading(p.team),
                                 reading(grouped(p.tsi, sep.group, 6)),
                                 reading(grouped(p.salary, sep.group, 6)),
                                 reading(p.specialty),
                                 reading(p.injury),
                                 reading(ratio)};
        wantPlayers << fields.join(QStringLiteral(" - "));
    }
    auto clipBox = test::closeNextMessageBox();
    control<QPushButton>(window, "cmdClipboard")->click();
    EXPECT_TRUE(clipBox->seen);
    EXPECT_EQ(clipBox->title, QStringLiteral("Clipboard"));
    EXPECT_EQ(clipBox->text, QStringLiteral("The data in the grid has been\r\ncopied to the clipboard."));
    EXPECT_TRUE(clipBox->informationIcon);
    const QStringList players = clipboardLines();
    ASSERT_EQ(players.size(), wantPlayers.size());
    for (int i = 0; i < players.size(); ++i) EXPECT_EQ(players[i], wantPlayers[i]) << "line " << i;

    QStringList wantGroup;
    // The team is copied as it stands, while the specialty and the padded count are read, so "03"
    // becomes "3".
    for (const auto& key : pairs)
        wantGroup << QStringList{key.first, reading(key.second), reading(padded(counts[key], width))}.join(
            QStringLiteral(" - "));
    auto groupBox = test::closeNextMessageBox();
    control<QPushButton>(window, "cmdClipgroup")->click();
    EXPECT_TRUE(groupBox->seen);
    const QStringList groupLines = clipboardLines();
    ASSERT_EQ(groupLines.size(), wantGroup.size());
    for (int i = 0; i < groupLines.size(); ++i) EXPECT_EQ(groupLines[i], wantGroup[i]) << "line " << i;

    // 9. Logout switches the add controls off and leaves the grids and the division id alone.
    control<QPushButton>(window, "cmdLogout")->click();
    EXPECT_TRUE(control<QPushButton>(window, "cmdLogin")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "cmdLogout")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "cmdExecute")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "cmdTeamlist")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "cmdFilter")->isEnabled());
    // Unlike the other add controls checked here, the division field stays usable after a logout
    // and keeps the typed range.
    EXPECT_TRUE(control<QLineEdit>(window, "txtDivisionID")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(window, "txtDivisionID")->text(), QStringLiteral("12-14"));
    EXPECT_EQ(window.playersGrid().count(), int(kept.size()));
    EXPECT_EQ(window.groupGrid().count(), int(pairs.size()));
}

INSTANTIATE_TEST_SUITE_P(Separators, WholeRoad,
                         ::testing::Values(Road{"PointDecimal",
                                                QLocale(QLocale::English, QLocale::UnitedStates),
                                                {QLatin1Char('.'), QLatin1Char(',')}},
                                           Road{"CommaDecimal",
                                                QLocale(QLocale::German, QLocale::Germany),
                                                {QLatin1Char(','), QLatin1Char('.')}}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and it must be unique among
                             // the cases.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brantolo
