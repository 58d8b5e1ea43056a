// The pacing of an import's repaints, on a clock the test moves by hand and a real widget.
#include "app/repaint_pacer.h"
#include "common/paint_counter.h"
#include "common/test_support.h"

#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brantolo {
namespace {

using app::RepaintPacer;
using test::PaintCounter;

using std::chrono::milliseconds;

class RepaintPacing : public ::testing::Test {
protected:
    void SetUp() override {
        widget.resize(100, 50);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QCoreApplication::processEvents();
        widget.installEventFilter(&counter);
        pacer = std::make_unique<RepaintPacer>([this] { shownAt.push_back(now.count()); },
                                               [this] { return QList<QWidget*>{&widget}; },
                                               [this] { return now; });
    }

    milliseconds now{1000};
    std::vector<long> shownAt;  // the clock's times at which the texts were brought up to date
    QWidget widget;
    PaintCounter counter;
    std::unique_ptr<RepaintPacer> pacer;
};

TEST_F(RepaintPacing, ShowsAtMostOncePerPeriodAndOnceMoreAtTheEnd) {
    struct Case {
        const char* name;
        std::vector<long> changes;  // clock times, from 0
        std::vector<long> shown;    // when shown: the last entry is the end
    };
    std::vector<long> everyMillisecond;
    for (long t = 0; t < 100; ++t) everyMillisecond.push_back(t);
    const Case cases[] = {
        {"a change every millisecond", everyMillisecond, {0, 33, 66, 99, 99}},
        {"changes a period apart or more", {0, 33, 100}, {0, 33, 100, 100}},
        {"a burst", {0, 1, 2, 32}, {0, 32}},
        {"one change", {0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shownAt.clear();
        const milliseconds origin = now + milliseconds(1000);
        for (long t : c.changes) {
            now = origin + milliseconds(t);
            pacer->changed();
        }
        pacer->finish();
        std::vector<long> shown;
        for (long t : shownAt) shown.push_back(t - origin.count());
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(pacer->isPacing());
    }
}

TEST_F(RepaintPacing, HeldWidgetsPaintOnlyWhenShownAndFreelyAfterTheEnd) {
    pacer->changed();  // shown at once: painted now, not later
    EXPECT_EQ(counter.paints, 1);
    EXPECT_FALSE(widget.updatesEnabled());
    for (int i = 1; i < 20; ++i) {
        now += milliseconds(1);
        widget.update();  // what a list does when rows come in
        pacer->changed();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 1) << "nothing painted within the period";
    now += milliseconds(20);  // 39 ms after the first paint
    pacer->changed();
    EXPECT_EQ(counter.paints, 2);

    pacer->finish();
    EXPECT_TRUE(widget.updatesEnabled());
    EXPECT_TRUE(test::waitFor([&] { return counter.paints == 3; }));  // the end, painted once
    widget.update();
    EXPECT_TRUE(test::waitFor([&] { return counter.paints == 4; })) << "the widget paints freely again";
}

TEST_F(RepaintPacing, AChangeNotFollowedByAnotherIsShownWithinAPeriod) {
    pacer->changed();
    now += milliseconds(10);
    pacer->changed();  // within the period: waits for its end
    EXPECT_EQ(shownAt.size(), 1U);
    // The period ends with no further change: the pacer's own timer shows it.
    now += milliseconds(23);
    ASSERT_TRUE(test::waitFor([&] { return shownAt.size() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(shownAt.back(), now.count());
    EXPECT_EQ(counter.paints, 2);
    // Another period without a change ends the pacing.
    now += milliseconds(33);
    EXPECT_TRUE(test::waitFor([&] { return !pacer->isPacing(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(widget.updatesEnabled());
    EXPECT_EQ(shownAt.size(), 2U);
}

TEST_F(RepaintPacing, WidgetsHeldByOthersAreLeftAsTheyAre) {
    widget.setUpdatesEnabled(false);  // as a column toggle does while it works
    pacer->changed();
    pacer->finish();
    EXPECT_FALSE(widget.updatesEnabled());
    widget.setUpdatesEnabled(true);

    // A widget that goes away while held is no trouble.
    auto doomed = std::make_unique<QWidget>();
    RepaintPacer pacing([] {},
                        [&] {
                            return QList<QWidget*>{doomed.get(), &widget};
                        },
                        [this] { return now; });
    pacing.changed();
    doomed.reset();
    now += milliseconds(40);
    pacing.changed();
    pacing.finish();
    EXPECT_TRUE(widget.updatesEnabled());
}

}  // namespace
}  // namespace brantolo
