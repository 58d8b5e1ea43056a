// The small dialog of the OAuth profile's first login: what to do, the authorization page's
// address (selectable, with a copy button for machines without a browser) and the code box. It
// shows from the first step on and stays while the code is checked, so that its Cancel ends a
// step the service is slow to answer.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brantolo::app {

class AuthorizationDialog final : public QDialog {
    Q_OBJECT

public:
    // Shown at once (modal to its window, without a loop of its own), waiting for the page.
    explicit AuthorizationDialog(QWidget* parent = nullptr);

    // The page has come: its address is shown and the code can be typed.
    void showPage(const QUrl& page);
    // Lets events run until the user gives the code (OK) or cancels, or stop() answers true.
    // The code, or no value. The dialog stays up, telling that the code is being checked.
    std::optional<QString> waitForCode(const std::function<bool()>& stop);
    QString code() const;

private:
    void fitContent();

    QLabel* text_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool given_ = false;
};

}  // namespace brantolo::app
