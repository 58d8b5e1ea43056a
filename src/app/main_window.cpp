#include "app/main_window.h"

namespace brantolo {
frmMain::frmMain(QWidget* parent) : QWidget(parent) {}
}  // namespace brantolo
