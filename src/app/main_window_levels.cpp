// frmMain: whole levels of a country (the OAuth profile). The kind-to-add list gains "Level"; the
// Country list beside the import buttons offers the world's leagues, read once per run when it is
// first needed. The lists themselves are kept by the collect layer's LeagueWorld; the drop-down
// only shows them.
#include "app/main_window.h"

#include "app/busy_scope.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace brantolo::app {

namespace {

constexpr int kLevelEntry = 1;

// The closed Country box keeps its narrow place: a name longer than it ends in "…" there (the
// whole name in the open list and in the tooltip) instead of losing its last letters unseen.
class CountryBox final : public QComboBox {
public:
    explicit CountryBox(QWidget* parent) : QComboBox(parent) {
        connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText = CountryCaption(*this, option.currentText);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// The world's and the levels' lists through the data client's exchange, waited for in the event
// loop: a close drops the fetch at once.
collect::FetchAndWait throughExchange(service::Exchange& exchange) {
    return [&exchange](const service::DataRequest& request) {
        return exchange.send([&request] { return request; });
    };
}

}  // namespace

QString CountryCaption(const QComboBox& box, const QString& name) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = name;
    const QRect field =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    // The label is drawn one pixel in from each side of the field.
    return box.fontMetrics().elidedText(name, Qt::ElideRight, field.width() - 2);
}

void frmMain::createCountryList() {
    cboTypeToAdd->addItem(tr("Level"), QStringLiteral("Level"));
    cboCountry = new CountryBox(this);
    cboCountry->setObjectName(QStringLiteral("cboCountry"));
    cboCountry->setStyle(cboTypeToAdd->style());
    cboCountry->setAccessibleName(tr("Country"));
    // A screen reader on Linux names a drop-down by its current entry and takes its label from
    // the label whose buddy it is.
    lblCountry = new QLabel(tr("C&ountry:"), this);
    lblCountry->setObjectName(QStringLiteral("lblCountry"));
    lblCountry->setBuddy(cboCountry);
    // The row of this profile makes room for the Country list and its label once, at start, so
    // that choosing "Level" moves nothing: the kind list, the id box and the two import buttons
    // are a little narrower and move left, the label before the id box has room for "Level:", and
    // the Country list keeps the room it had.
    place(cboTypeToAdd, 60, 7665, 1080, 315);
    place(Label3, 1185, 7725, 510, 240);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    place(txtDivisionID, 1755, 7665, 885, 315);
    place(cmdExecute, 2685, 7650, 1080, 375);
    place(cmdTeamlist, 3810, 7650, 1080, 375);
    place(lblCountry, 4935, 7725, 585, 240);
    place(cboCountry, 5535, 7665, 1170, 315);
    showLevelControls();
    setTabOrder(cmdTeamlist, cboCountry);
}

// The Country list and its label show with "Level", and the label before the id box says what
// the box holds.
void frmMain::showLevelControls() {
    if (!cboCountry) return;
    cboCountry->setVisible(levelChosen());
    lblCountry->setVisible(levelChosen());
    Label3->setText(levelChosen() ? tr("Level:") : tr("ID:"));
}

bool frmMain::levelChosen() const {
    return cboCountry != nullptr && cboTypeToAdd->currentIndex() == kLevelEntry;
}

void frmMain::showCountries() {
    if (!cboCountry) return;
    showLevelControls();
    if (!levelChosen() || cboCountry->count() > 0 || busy_) return;
    BusyScope busy(*this);
    fillCountries(throughExchange(comm_->exchange()));
}

// The world's leagues into the list, the own team's chosen; false (and told) when the service
// gave none.
bool frmMain::fillCountries(const collect::FetchAndWait& fetch) {
    const Result<std::vector<collect::League>> leagues = world_.leagues(*comm_, fetch);
    if (!leagues) {
        showStatus(leagues.error());
        return false;
    }
    cboCountry->clear();
    for (const collect::League& league : *leagues) cboCountry->addItem(league.name, league.id);
    selectOwnLeague();
    selectRememberedCountry();
    if (cboCountry->currentIndex() < 0) cboCountry->setCurrentIndex(0);
    return true;
}

void frmMain::selectOwnLeague() {
    if (!cboCountry) return;
    const int own = cboCountry->findData(ownLeague_);
    if (own >= 0) cboCountry->setCurrentIndex(own);
}

void frmMain::addLevels() {
    std::optional<std::vector<std::int32_t>> divisions;
    {
        // Reading the lists (once per run) may take a moment; nothing else starts meanwhile.
        BusyScope busy(*this);
        divisions = divisionsOfLevels();
    }
    if (!divisions || closeWhenIdle_) {
        importNote_.clear();
        return;
    }
    importDivisions(collect::DivisionIds(std::move(*divisions)));
}

// The divisions of the levels in the id box, of the chosen country; none (and told) when the
// text is refused or a list could not be had. A refused text downloads nothing.
std::optional<std::vector<std::int32_t>> frmMain::divisionsOfLevels() {
    const collect::FetchAndWait fetch = throughExchange(comm_->exchange());
    if (cboCountry->count() == 0 && !fillCountries(fetch)) return std::nullopt;
    const std::optional<collect::League> league = world_.league(cboCountry->currentData().toInt());
    if (!league) {
        showStatus(tr("Choose the country whose levels to import."));
        return std::nullopt;
    }
    const QString text = txtDivisionID->text();
    if (const Result<collect::LevelSpan> span = collect::ReadLevels(text, *league); !span) {
        showStatus(span.error());
        return std::nullopt;
    }
    const Result<collect::LevelDivisions> levels = world_.levels(*comm_, *league, fetch);
    if (!levels) {
        showStatus(levels.error());
        return std::nullopt;
    }
    // Where the two lists disagree on the country's levels, the levels listed are imported and
    // the difference is told with the outcome.
    const QString note = world_.levelsNote(league->id);
    Result<std::vector<std::int32_t>> divisions = collect::DivisionsOfLevels(text, *league, *levels);
    if (!divisions) {
        showStatus(note.isEmpty() ? divisions.error() : note + QLatin1Char(' ') + divisions.error());
        return std::nullopt;
    }
    importNote_ = note;
    return std::move(divisions).value();
}

}  // namespace brantolo::app
