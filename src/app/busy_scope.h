// frmMain's busy scope, shared by the window's source files.
#pragma once

#include "app/main_window.h"

#include <QList>
#include <QPushButton>

namespace brantolo::app {

// Disables the controls that would start another import, log in or out, or clear the grids,
// and gives each its earlier state back when the scope ends.
class frmMain::BusyScope final {
public:
    explicit BusyScope(frmMain& window) : window_(window) {
        window_.busy_ = true;
        for (QWidget* control : controls()) {
            saved_.append(control->isEnabled());
            control->setEnabled(false);
        }
    }
    ~BusyScope() {
        const QList<QWidget*> list = controls();
        for (int i = 0; i < list.size(); ++i) list[i]->setEnabled(saved_[i]);
        window_.busy_ = false;
        if (window_.loginRulePending_) {
            window_.loginRulePending_ = false;
            window_.LoginButtonRule();
        }
        if (window_.closeWhenIdle_)
            QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }
    Q_DISABLE_COPY_MOVE(BusyScope)

private:
    QList<QWidget*> controls() const {
        QList<QWidget*> list{window_.cmdLogin,    window_.cmdLogout,    window_.cmdExecute,
                             window_.cmdTeamlist, window_.cmdDeleteAll, window_.cmdFilter};
        if (window_.cmdForgetAuthorization) list.append(window_.cmdForgetAuthorization);
        if (window_.cmdContinue) list.append(window_.cmdContinue);
        return list;
    }
    frmMain& window_;
    QList<bool> saved_;
};

}  // namespace brantolo::app
