// frmMain: the program's one window.
#pragma once

#include <QWidget>

namespace brantolo {

class frmMain final : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};

}  // namespace brantolo
