// What a screen reader hears for the window's boxes, drop-downs and lists, read through Qt's
// accessibility interface of the real controls.
#include "app/main_window.h"
#include "common/test_support.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("(no accessible interface)");
}

QString labelledBy(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QStringList labels;
    for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel*>(label->object())) labels << label->text(QAccessible::Name);
    }
    return labels.join(QLatin1Char('|'));
}

TEST(WindowAccessibility, BoxesAndListsAreNamedByTheirLabelsAndTitles) {
    app::frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        const char* control;
        const char* name;
        const char* label;  // the label in front, as its relation tells it
    } table[] = {
        {"txtUsername", "Username", "Username:"},
        {"txtReadOnlyPassword", "Read-only password", "Read-only password:"},
        {"cmdFilterColumn", "Cols", "Cols:"},
        {"cmdFilterColumn2", "Second column", ""},
        {"cmdFilterExpression", "Exp", "Exp:"},
        {"txtFilterCondition", "Value", "Value:"},
        {"txtDivisionID", "ID", "ID:"},
        {"cboStats", "Statistics mode", ""},
        {"cboTypeToAdd", "Type to add", ""},
        {"lvwTeams", "Teams", ""},
        {"lvwPlayers", "Players", ""},
        {"lvwColumns", "Columns", ""},
        {"lvwGroup", "Group", ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.control);
        auto* widget = test::control<QWidget>(window, row.control);
        // Qt names a drop-down on Linux by its chosen entry; with none chosen the name shows.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setCurrentIndex(-1);
        EXPECT_EQ(accessibleName(widget), row.name);
        EXPECT_EQ(labelledBy(widget), row.label);
    }

    // Delete all puts a fresh player view in place of the old one; it keeps its name.
    auto* deleteAll = test::control<QPushButton>(window, "cmdDeleteAll");
    deleteAll->setEnabled(true);
    deleteAll->click();
    EXPECT_EQ(accessibleName(test::control<QWidget>(window, "lvwPlayers")), "Players");
}

}  // namespace
}  // namespace brantolo
