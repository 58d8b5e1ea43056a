// Every text the window shows fits the place its control has, measured with the font the control
// really uses and the room its style leaves for text. A wider font or a longer caption that would
// clip a letter fails here.
#include "app/grid_view.h"
#include "app/main_window.h"
#include "common/oauth_window.h"
#include "common/test_support.h"
#include "common/window_fixture.h"
#include "grid/fixed_lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// Width a text needs in a font; the larger of the pen's advance and the inked extent, so a glyph
// that overhangs its advance (an italic, a "/") counts whole.
int textWidth(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QString shown = text;  // as drawn: "&" marks the access key, "&&" is one "&"
    shown.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), u'&');
    const QRect ink = metrics.boundingRect(shown);
    return std::max(metrics.size(Qt::TextShowMnemonic, text).width(), ink.right() + 1);
}

// The part of a widget no later sibling covers: a label that a text box overlaps shows only
// what lies left of the box.
int uncoveredWidth(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    const QRect own = widget->geometry();
    int width = own.width();
    bool above = false;
    for (const QObject* child : parent->children()) {
        if (child == widget) {
            above = true;
            continue;
        }
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!above || sibling == nullptr || sibling->isHidden() || sibling->isWindow()) continue;
        const QRect other = sibling->geometry();
        if (other.intersects(own) && other.left() > own.left())
            width = std::min(width, other.left() - own.left());
    }
    return width;
}

struct Fit {
    QString control;
    QString text;
    int needed = 0;
    int room = 0;
    int neededHeight = 0;
    int roomHeight = 0;
};

Fit labelFit(const QLabel* label, const QString& text) {
    const QFontMetrics metrics(label->font());
    const int margins = 2 * label->margin() + std::max(0, label->indent());
    const int covered = label->width() - uncoveredWidth(label);
    return {label->objectName(),
            text,
            textWidth(label->font(), text),
            label->contentsRect().width() - margins - covered,
            metrics.height(),
            label->contentsRect().height()};
}

Fit buttonFit(const QPushButton* button, const QString& text) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.features =
        button->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    return {button->objectName(), text, textWidth(button->font(), text), contents.width(), metrics.height(),
            contents.height()};
}

Fit comboFit(const QComboBox* combo, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = text;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The label is drawn one pixel in from each side of the field.
    const QFontMetrics metrics(combo->font());
    return {combo->objectName(), text,          textWidth(combo->font(), text), field.width() - 2,
            metrics.height(),    field.height()};
}

Fit groupTitleFit(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect frame =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    const QFontMetrics metrics(box->font());
    return {box->objectName(), box->title(),     label.left() + textWidth(box->font(), box->title()),
            frame.right() - 1, metrics.height(), label.bottom() + 1};
}

// A header section shows its caption between the style's margins on both sides.
Fit headerFit(const app::GridView* view, int column) {
    const QHeaderView* header = view->header();
    const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    return {view->objectName() + QStringLiteral(" column ") + caption,
            caption,
            textWidth(header->font(), caption),
            header->sectionSize(column) - 2 * margin,
            metrics.height(),
            header->height()};
}

class WindowCaptions : public test::ShownWindow {
protected:
};

void expectFits(const std::vector<Fit>& fits) {
    for (const Fit& fit : fits) {
        SCOPED_TRACE(qPrintable(fit.control + QStringLiteral(": \"") + fit.text + QLatin1Char('"')));
        EXPECT_LE(fit.needed, fit.room)
            << "the text needs " << fit.needed << " px, its place has " << fit.room;
        EXPECT_LE(fit.neededHeight, fit.roomHeight) << "line height";
    }
}

// The measurements below are only worth something when the font asked for is the one drawn.
TEST_F(WindowCaptions, EveryControlGetsTheFontItAsksFor) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        SCOPED_TRACE(qPrintable(widget->objectName()));
        const QFontInfo used(widget->font());
        EXPECT_EQ(used.family(), widget->font().family()) << "no fallback stands in for the chosen font";
        EXPECT_TRUE(used.exactMatch());
    }
}

// Every label, button, drop-down entry and title, including the texts they take later (counts in
// the title bars, the two captions of the Filter/Group button, the aggregate list).
TEST_F(WindowCaptions, EveryTextFitsItsControl) {
    std::vector<Fit> fits;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;  // the badge
        fits.push_back(labelFit(label, label->text()));
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        fits.push_back(buttonFit(button, button->text()));
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i) fits.push_back(comboFit(combo, combo->itemText(i)));
    }
    QSet<QString> measured;
    for (const Fit& fit : fits) measured.insert(fit.control);
    for (const char* name : {"lblLogin",
                             "Label1",
                             "Label5",
                             "lblMainGridHeader",
                             "Label6",
                             "lblDummy(1)",
                             "lblDummy(2)",
                             "lblDummy(3)",
                             "Label3",
                             "statusPanel",
                             "cmdLogin",
                             "cmdLogout",
                             "cmdFilter",
                             "cmdExecute",
                             "cmdTeamlist",
                             "cmdHideGroup",
                             "cmdDeleteAll",
                             "cmdClipboard",
                             "cmdClipgroup",
                             "cboStats",
                             "cmdFilterColumn",
                             "cmdFilterColumn2",
                             "cmdFilterExpression",
                             "cboTypeToAdd"})
        EXPECT_TRUE(measured.contains(QLatin1String(name))) << name << " was not measured";
    fits.push_back(groupTitleFit(control<QGroupBox>("Frame1")));

    // Texts the controls take while the program runs.
    fits.push_back(labelFit(control<QLabel>("Label5"), QStringLiteral("Teams (9999)")));
    fits.push_back(labelFit(control<QLabel>("lblMainGridHeader"), QStringLiteral("Players (999999)")));
    fits.push_back(buttonFit(control<QPushButton>("cmdFilter"), QStringLiteral("&Filter")));
    fits.push_back(buttonFit(control<QPushButton>("cmdFilter"), QStringLiteral("&Group")));
    fits.push_back(buttonFit(control<QPushButton>("cmdExecute"), QStringLiteral("&Add division")));
    const QStringList aggregates = grid::GetArray(grid::AggregateList).value();
    for (const QString& aggregate : aggregates)
        fits.push_back(comboFit(control<QComboBox>("cmdFilterExpression"), aggregate));
    expectFits(fits);
}

TEST_F(WindowCaptions, TheDefaultColumnCaptionsFitTheirSections) {
    auto* players = control<app::GridView>("lvwPlayers");
    std::vector<Fit> fits;
    for (int column = 0; column < players->model()->columnCount(); ++column) {
        if (!players->isColumnHidden(column)) fits.push_back(headerFit(players, column));
    }
    EXPECT_EQ(fits.size(), 6u);
    expectFits(fits);
}

// The OAuth profile's Country list of the stand-in's world and the Level caption, closed and open.
class OAuthWindowCaptions : public test::OAuthStandinWindow {};

TEST_F(OAuthWindowCaptions, TheCountriesAndTheLevelCaptionFit) {
    login();
    control<QComboBox>("cboTypeToAdd")->setCurrentIndex(1);
    auto* countries = control<QComboBox>("cboCountry");
    ASSERT_GT(countries->count(), 1);
    std::vector<Fit> fits;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        fits.push_back(buttonFit(button, button->text()));
    fits.push_back(buttonFit(control<QPushButton>("cmdExecute"), QStringLiteral("Add level")));
    // The labels of the row with Level chosen: the id box's and the Country list's.
    fits.push_back(labelFit(control<QLabel>("Label3"), QStringLiteral("Level:")));
    fits.push_back(labelFit(control<QLabel>("lblCountry"), control<QLabel>("lblCountry")->text()));
    int elided = 0;
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString name = combo->itemText(i);
            if (combo != countries) {
                fits.push_back(comboFit(combo, name));
                continue;
            }
            // The closed box shows a name whole when it fits, else its beginning and "…".
            const QString shown = app::CountryCaption(*countries, name);
            const Fit whole = comboFit(countries, name);
            if (whole.needed <= whole.room) {
                EXPECT_EQ(shown, name);
            } else {
                ++elided;
                EXPECT_TRUE(shown.endsWith(u'…') && name.startsWith(shown.chopped(1))) << shown.toStdString();
            }
            fits.push_back(comboFit(countries, shown));
        }
    }
    EXPECT_EQ(elided, 1) << "the stand-in's world has one name longer than the box";
    expectFits(fits);

    // What the closed box draws for the long name is that caption: it looks like a box of the same
    // style, size and font whose entry is the caption itself.
    const QString longName = QStringLiteral("Magyarország");
    countries->setCurrentIndex(countries->findText(longName));
    EXPECT_EQ(countries->toolTip(), longName);
    QComboBox plain(countries->parentWidget());
    plain.setStyle(countries->style());
    plain.setGeometry(countries->geometry());
    plain.addItem(app::CountryCaption(*countries, longName));
    plain.show();
    EXPECT_EQ(countries->grab().toImage(), plain.grab().toImage());

    // Open, the list shows every entry whole, however narrow the closed box (Qt widens it).
    countries->showPopup();
    QAbstractItemView* list = countries->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int i = 0; i < countries->count(); ++i) {
        SCOPED_TRACE(qPrintable(countries->itemText(i)));
        const QRect entry = list->visualRect(list->model()->index(i, 0));
        EXPECT_LE(textWidth(list->font(), countries->itemText(i)) +
                      2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin),
                  std::min(entry.width(), list->viewport()->width()));
    }
    countries->hidePopup();
}

}  // namespace
}  // namespace brantolo
