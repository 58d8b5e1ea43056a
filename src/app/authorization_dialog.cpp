#include "app/authorization_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brantolo::app {

AuthorizationDialog::AuthorizationDialog(const QUrl& page, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgAuthorization"));
    setWindowTitle(QStringLiteral("Authorize Brantolo"));
    auto* text = new QLabel(
        QStringLiteral("Brantolo has opened the game's authorization page in your browser. Log in there "
                       "if asked, allow Brantolo to read your data, and type the code the page shows "
                       "below.\n\nIf no browser opened, open this address yourself:"),
        this);
    text->setObjectName(QStringLiteral("lblAuthorizationText"));
    text->setWordWrap(true);

    address_ = new QLineEdit(page.toString(QUrl::FullyEncoded), this);
    address_->setObjectName(QStringLiteral("txtAuthorizationAddress"));
    address_->setReadOnly(true);
    address_->setCursorPosition(0);  // the address is read from its start
    address_->setAccessibleName(QStringLiteral("Authorization page address"));
    auto* copy = new QPushButton(QStringLiteral("&Copy address"), this);
    copy->setObjectName(QStringLiteral("cmdCopyAddress"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(address_->text()); });
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(address_, 1);
    addressRow->addWidget(copy);

    auto* codeLabel = new QLabel(QStringLiteral("C&ode:"), this);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("txtAuthorizationCode"));
    code_->setAccessibleName(QStringLiteral("Code"));
    codeLabel->setBuddy(code_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(code_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("bbxAuthorization"));
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    connect(code_, &QLineEdit::textChanged, this,
            [this](const QString& typed) { ok_->setEnabled(!typed.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(addressRow);
    layout->addLayout(codeRow);
    layout->addWidget(buttons);
    resize(460, sizeHint().height());
    code_->setFocus();
}

QString AuthorizationDialog::code() const {
    return code_->text().trimmed();
}

std::optional<QString> AuthorizationDialog::askCode(const QUrl& page, QWidget* parent) {
    AuthorizationDialog dialog(page, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.code().isEmpty()) return std::nullopt;
    return dialog.code();
}

}  // namespace brantolo::app
