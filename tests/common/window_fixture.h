// A fixture of the window tests: the real window, shown offscreen, on a temporary folder of its
// own (no settings file, no team list), so that no test reads or writes a user's files.
#pragma once

#include "app/main_window.h"
#include "common/test_support.h"
#include "common/window_control.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace brantolo::test {

class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<app::frmMain>(places.places());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window's control of that type and object name.
    template <typename T>
    T* control(const char* name) {
        return test::control<T>(*window, name);
    }

    TemporaryPlaces places;
    std::unique_ptr<app::frmMain> window;
};

}  // namespace brantolo::test
