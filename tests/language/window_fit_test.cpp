// Every caption of the window shows whole in each language at the window's own font: for each
// visible button, label, frame title and drop-down entry, the text's width by the control's font
// metrics against the room its rectangle gives it. Checked right after start, logged in after
// an import, in each statistics mode and with Level chosen (the OAuth profile, which shows every
// control the password profile has and more).
#include "app/main_window.h"
#include "base/language.h"

#include "common/oauth_window.h"
#include "common/test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// A caption as it is drawn: "&" marks the access key and is not shown, "&&" shows one "&".
QString shown(QString caption) {
    caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0x1), QLatin1Char('&'));
    return caption;
}

struct Cut {
    QString control;
    QString text;
    int need = 0;
    int room = 0;
};

// The room a control's text has from its left edge: its own, unless a visible control beside it
// covers its right part (a label in front of its box).
int roomBeside(const QWidget* control, int room, int textLeft) {
    const QWidget* parent = control->parentWidget();
    if (!parent) return room;
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == control || !other->isVisible() || !other->geometry().intersects(control->geometry()))
            continue;
        if (other->x() > control->x()) room = std::min(room, other->x() - control->x() - textLeft);
    }
    return room;
}

void check(std::vector<Cut>& cuts, const QWidget* control, const QString& text, int need, int room) {
    if (need > room) cuts.push_back({control->objectName(), text, need, room});
}

// The texts of the window's visible controls that do not fit their rectangles.
std::vector<Cut> cutCaptions(const QWidget& window) {
    std::vector<Cut> cuts;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) continue;
        const QFontMetrics metrics = control->fontMetrics();
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QString text = shown(button->text());
            check(cuts, control, text, metrics.horizontalAdvance(text), room.width());
            check(cuts, control, text, metrics.height(), room.height());
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // The status line is a sentence of its own length, and the badge a picture.
            if (label->objectName() == QLatin1String("statusPanel") || label->text().isEmpty() ||
                label->wordWrap())
                continue;
            const QString text = label->buddy() ? shown(label->text()) : label->text();
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            check(cuts, control, text, metrics.horizontalAdvance(text),
                  roomBeside(label, room.width(), room.left()));
            check(cuts, control, text, metrics.height(), room.height());
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QString text = shown(frame->title());
            // The title may run along the whole top edge, inside the frame's corners.
            check(cuts, control, text, metrics.horizontalAdvance(text), frame->width() - 2 * 8);
        } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
            // The Country list shows the game's own names, shortened on purpose where long.
            if (list->objectName() == QLatin1String("cboCountry")) continue;
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            // Any entry can be the chosen one; it is drawn a pixel inside the field on each side.
            for (int i = 0; i < list->count(); ++i)
                check(cuts, control, list->itemText(i), metrics.horizontalAdvance(list->itemText(i)),
                      field.width() - 2);
        }
    }
    return cuts;
}

std::string told(const std::vector<Cut>& cuts) {
    std::string text;
    for (const Cut& cut : cuts)
        text +=
            (cut.control +
             QStringLiteral(": \"%1\" needs %2 px, has %3 px\n").arg(cut.text).arg(cut.need).arg(cut.room))
                .toStdString();
    return text;
}

class CaptionsFit : public test::OAuthStandinWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(language::InstallTranslations(*QCoreApplication::instance(), QLatin1String(GetParam())));
        test::OAuthStandinWindow::SetUp();
    }
    void TearDown() override {
        window.reset();
        language::InstallTranslations(*QCoreApplication::instance(), QLatin1String(language::kEnglish));
    }

    void expectAllFit(const char* state) {
        const std::vector<Cut> cuts = cutCaptions(*window);
        EXPECT_TRUE(cuts.empty()) << GetParam() << ", " << state << ":\n" << told(cuts);
    }

    // A button's caption of a moment the test does not stop in (Stop while an import runs).
    void expectCaptionFits(const char* name, const char* caption) {
        auto* button = control<QPushButton>(name);
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString text = shown(QCoreApplication::translate("brantolo::app::frmMain", caption));
        EXPECT_LE(button->fontMetrics().horizontalAdvance(text), room.width())
            << GetParam() << ": " << name << " \"" << text.toStdString() << "\"";
    }

    // A title with the largest counts a whole country gives.
    void expectTitleFits(const char* name, const char* caption, int count) {
        auto* title = control<QLabel>(name);
        const QString text = QCoreApplication::translate("brantolo::app::frmMain", caption).arg(count);
        EXPECT_LE(title->fontMetrics().horizontalAdvance(text), title->contentsRect().width())
            << GetParam() << ": " << name << " \"" << text.toStdString() << "\"";
    }
};

TEST_P(CaptionsFit, EveryCaptionShowsWholeInEveryState) {
    expectAllFit("at start");
    login();
    control<QPushButton>("cmdExecute")->click();
    ASSERT_TRUE(test::waitFor([&] { return control<QPushButton>("cmdDeleteAll")->isEnabled(); }));
    ASSERT_GT(window->playersGrid().count(), 0);
    expectAllFit("after an import");
    expectTitleFits("lblMainGridHeader", "Players (%1)", 2817972);
    expectTitleFits("Label5", "Teams (%1)", 117416);
    expectCaptionFits("cmdExecute", "Stop");

    auto* mode = control<QComboBox>("cboStats");
    for (int entry : {1, 0}) {
        mode->setCurrentIndex(entry);
        emit mode->activated(entry);
        expectAllFit(entry == 1 ? "in Group mode" : "in Filter mode");
    }
    control<QComboBox>("cboTypeToAdd")->setCurrentIndex(1);
    ASSERT_TRUE(test::waitFor([&] { return control<QComboBox>("cboCountry")->count() > 0; }));
    expectAllFit("with Level chosen");
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, CaptionsFit, ::testing::Values("en", "de", "es", "fr", "it", "sv"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace brantolo
