/*
 * Builds a dialog that asks for a code and lets its caller wait for it without closing the dialog.
 * The constructor shows it with the code box disabled, showPage() fills in the address and opens
 * the box, and waitForCode() then runs events until there is an outcome. The button handlers
 * return nothing themselves: OK sets given_ and Cancel hides the dialog, and the wait watches
 * both. given_ is not set back, so one dialog takes one code.
 */
#include "app/authorization_dialog.h"

#include "base/event_wait.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace brantolo::app {

AuthorizationDialog::AuthorizationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgAuthorization"));
    setWindowTitle(tr("Authorize Brantolo"));
    text_ = new QLabel(tr("Asking the game service for an authorization page..."), this);
    text_->setObjectName(QStringLiteral("lblAuthorizationText"));
    text_->setWordWrap(true);

    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("txtAuthorizationAddress"));
    address_->setReadOnly(true);
    address_->setAccessibleName(tr("Authorization page address"));
    copy_ = new QPushButton(tr("&Copy address"), this);
    copy_->setObjectName(QStringLiteral("cmdCopyAddress"));
    // Push buttons in a dialog are auto-default in Qt; without this, Enter could copy the address
    // instead of giving the code.
    copy_->setAutoDefault(false);
    copy_->setEnabled(false);
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(address_->text()); });
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(address_, 1);
    addressRow->addWidget(copy_);

    auto* codeLabel = new QLabel(tr("C&ode:"), this);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("txtAuthorizationCode"));
    code_->setAccessibleName(tr("Code"));
    code_->setEnabled(false);
    codeLabel->setBuddy(code_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(code_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("bbxAuthorization"));
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    // Blanks alone do not count as a code, and once one is given a change of text cannot enable OK
    // again.
    connect(code_, &QLineEdit::textChanged, this,
            [this](const QString& typed) { ok_->setEnabled(!given_ && !typed.trimmed().isEmpty()); });
    // OK keeps the dialog up while the code is checked; Cancel (or Escape, or its close button)
    // ends the authorization at any step.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (code().isEmpty()) return;
        given_ = true;
        ok_->setEnabled(false);
        // waitForCode() reads the box after OK was pressed, so the text must not change in
        // between.
        code_->setReadOnly(true);
        text_->setText(tr("Checking the code with the game service..."));
    });
    // reject() hides the dialog, and that is how waitForCode() learns of a cancel.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(addressRow);
    layout->addLayout(codeRow);
    layout->addWidget(buttons);
    resize(460, sizeHint().height());
    open();
}

void AuthorizationDialog::showPage(const QUrl& page) {
    text_->setText(
        tr("Brantolo has opened the game's authorization page in your browser. Log in there "
           "if asked, allow Brantolo to read your data, and type the code the page shows "
           "below.\n\nIf no browser opened, open this address yourself:"));
    // The copy button takes its text from this box, so the fully encoded form is also what reaches
    // the clipboard.
    address_->setText(page.toString(QUrl::FullyEncoded));
    address_->setCursorPosition(0);  // the address is read from its start
    copy_->setEnabled(true);
    code_->setEnabled(true);
    // A disabled widget cannot take the focus, so this has to follow the enabling.
    code_->setFocus();
    fitContent();
}

// A layout of word-wrapped text does not grow its window when the text does: the dialog is made
// as tall as its content needs at its width, and moved back onto its screen where it grew past
// the edge.
void AuthorizationDialog::fitContent() {
    // The new text has only marked the layout as outdated; it is worked out now so that the height
    // asked for next fits that text.
    layout()->activate();
    const int needed = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    if (needed > height()) resize(width(), needed);
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) return;
    const QRect room = shownOn->availableGeometry();
    QRect frame = frameGeometry();
    // The top is set after the bottom so that it wins when the dialog is taller than the screen.
    // With room 0 to 799 and a 900 high frame at 100, the bottom moves from 999 to 799, the top
    // lands on -100 and is then put at 0. Left wins over right likewise.
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));
    frame.moveTop(std::max(frame.top(), room.top()));
    frame.moveRight(std::min(frame.right(), room.right()));
    frame.moveLeft(std::max(frame.left(), room.left()));
    move(frame.topLeft());
}

std::optional<QString> AuthorizationDialog::waitForCode(const std::function<bool()>& stop) {
    WaitUntil([this] { return given_; }, [this, &stop] { return !isVisible() || stop(); });
    // A code given just before a cancel or a stop is dropped. stop() is asked again here, so it
    // must keep its answer after the wait.
    if (!given_ || !isVisible() || stop()) return std::nullopt;
    return code();
}

QString AuthorizationDialog::code() const {
    return code_->text().trimmed();
}

}  // namespace brantolo::app
