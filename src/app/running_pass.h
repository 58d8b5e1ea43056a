// frmMain's running pass, shared by the window's source files that start or end one.
#pragma once

#include "app/busy_scope.h"
#include "app/main_window.h"
#include "app/window_pass.h"

#include <memory>

namespace brantolo::app {

struct frmMain::RunningPass {
    // The controls come back only after the work has ended and its result is applied.
    std::unique_ptr<BusyScope> busy;
    bool stoppable = false;
    // Last: it goes first, waiting for the thread.
    std::unique_ptr<WindowPass> work;
};

}  // namespace brantolo::app
