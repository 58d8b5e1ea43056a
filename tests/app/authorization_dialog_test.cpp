// The authorization dialog opens with one line and grows when the page's lines and the address row
// come, so that no line is cut off, and it stays whole on its screen, also when it was opened near
// the screen's bottom.
#include "app/authorization_dialog.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(AuthorizationDialog, GrowsWithThePageAndStaysWholeOnItsScreen) {
    for (const bool nearTheBottom : {false, true}) {
        SCOPED_TRACE(nearTheBottom ? "opened near the screen's bottom" : "opened where it opens");
        QWidget window;
        window.resize(500, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        app::AuthorizationDialog dialog(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QRect room = dialog.screen()->availableGeometry();
        if (nearTheBottom) dialog.move(dialog.x(), room.bottom() - dialog.frameGeometry().height() - 2);
        const int before = dialog.height();

        dialog.showPage(QUrl(QStringLiteral("https://127.0.0.1:1/oauth/authorize.aspx?oauth_token=") +
                             QString(40, u'x')));
        QCoreApplication::processEvents();
        const auto* text = dialog.findChild<QLabel*>(QStringLiteral("lblAuthorizationText"));
        ASSERT_NE(text, nullptr);
        EXPECT_GT(dialog.height(), before);
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the text is cut off";
        for (const QWidget* child : dialog.findChildren<QWidget*>()) {
            if (child->isVisible() && child->parentWidget() == &dialog)
                EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->objectName().toStdString();
        }
        EXPECT_TRUE(room.contains(dialog.frameGeometry()));
    }
}

}  // namespace
}  // namespace brantolo
