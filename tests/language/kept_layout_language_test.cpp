// The kept layout names the mode and the kind to add by their English names, so that a layout
// kept in one language is read in any other.
#include "app/main_window.h"
#include "base/language.h"

#include "common/test_support.h"
#include "common/window_control.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace brantolo {
namespace {

// Windows opened one after another in a test share one set of temporary places, so what one leaves
// there on closing is what the next finds on opening. The translations belong to the whole process
// and would outlast the test, which is why TearDown puts English back.
class InEnglishAfter : public ::testing::Test {
protected:
    void TearDown() override {
        language::InstallTranslations(*QCoreApplication::instance(), QLatin1String(language::kEnglish));
    }

    std::unique_ptr<app::frmMain> open(const char* language) {
        // Translations go in before the window is built, so its captions are made in that
        // language. EXPECT is used because a function that returns a value cannot hold an ASSERT.
        EXPECT_TRUE(language::InstallTranslations(*QCoreApplication::instance(), QLatin1String(language)));
        auto window = std::make_unique<app::frmMain>(places.places());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    test::TemporaryPlaces places;
};

TEST_F(InEnglishAfter, ALayoutKeptInGermanIsReadInSwedishAndEnglish) {
    {
        // The block ends the German window's life before its file is read and the next window
        // opens.
        const auto german = open("de");
        auto* mode = test::control<QComboBox>(*german, "cboStats");
        mode->setCurrentIndex(1);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it itself.
        emit mode->activated(1);
        ASSERT_EQ(mode->currentText(), QStringLiteral("Gruppieren"));
        ASSERT_TRUE(german->close());
    }
    QFile kept(places.places().stateFolder + QStringLiteral("/window.ini"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(kept.readAll());
    // With the equals sign the match is on a stored value, not on a key that happens to hold the
    // word.
    EXPECT_TRUE(text.contains(QLatin1String("=Group"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("=Division"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Gruppieren"))) << text.toStdString();
    kept.close();

    const struct {
        const char* language;
        const char* mode;
        const char* button;
    } reopened[] = {{"sv", "Gruppera", "&Gruppera"}, {"en", "Group", "&Group"}};
    for (const auto& r : reopened) {
        const auto window = open(r.language);
        EXPECT_EQ(test::control<QComboBox>(*window, "cboStats")->currentText(), QString::fromUtf8(r.mode))
            << r.language << ": the kept layout was not used";
        EXPECT_EQ(test::control<QPushButton>(*window, "cmdFilter")->text(), QString::fromUtf8(r.button))
            << r.language;
        // Checked by position, since the entry's text differs with the language.
        EXPECT_EQ(test::control<QComboBox>(*window, "cboTypeToAdd")->currentIndex(), 0) << r.language;
        ASSERT_TRUE(window->close());
    }
}

}  // namespace
}  // namespace brantolo
