// The small dialog of the OAuth profile's first login: what to do, the authorization page's
// address (selectable, with a copy button for machines without a browser) and the code box.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <optional>

class QLineEdit;
class QPushButton;

namespace brantolo::app {

class AuthorizationDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AuthorizationDialog(const QUrl& page, QWidget* parent = nullptr);

    QString code() const;
    // Shows the dialog modally; the code the user typed, or no value when cancelled.
    static std::optional<QString> askCode(const QUrl& page, QWidget* parent);

private:
    QLineEdit* address_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace brantolo::app
