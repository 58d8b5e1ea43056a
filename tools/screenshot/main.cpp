// Shows the real window, plays one scene on it the way a user would (typing, clicking) and saves
// a picture of it. Scenes: "start" (right after start-up), "import" (logged in as the demo
// user, two divisions imported, sorted by TSI, grouped by team) and "authorization" (the OAuth
// profile's dialog of a first login, pictured alone).
#include "app/main_window.h"
#include "common/window_control.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

using brantolo::test::control;

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

bool playImport(brantolo::app::frmMain& window) {
    control<QLineEdit>(window, "txtUsername")->setText(QStringLiteral("demo"));
    control<QLineEdit>(window, "txtReadOnlyPassword")->setText(QStringLiteral("demo-ro-password"));
    control<QPushButton>(window, "cmdLogin")->click();
    if (!control<QPushButton>(window, "cmdExecute")->isEnabled()) return false;
    control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("12-13"));
    control<QPushButton>(window, "cmdExecute")->click();
    window.playersGrid().raiseColumnClick(6);  // TSI, highest first
    choose(control<QComboBox>(window, "cboStats"), QStringLiteral("Group"));
    control<QComboBox>(window, "cmdFilterColumn")
        ->setCurrentIndex(control<QComboBox>(window, "cmdFilterColumn")->findText(QStringLiteral("Team")));
    control<QComboBox>(window, "cmdFilterExpression")
        ->setCurrentIndex(
            control<QComboBox>(window, "cmdFilterExpression")->findText(QStringLiteral("COUNT")));
    control<QPushButton>(window, "cmdFilter")->click();
    return window.playersGrid().count() > 0;
}

// Takes the browser's place, so that the scene opens none.
class NoBrowser final : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl&) {}
};

// Clicks Login and pictures the dialog that comes, then cancels it.
bool playAuthorization(brantolo::app::frmMain& window, const QString& out) {
    NoBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    bool saved = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The dialog comes with the first step; it is pictured once the page's address is in it.
        const auto* address =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("txtAuthorizationAddress")) : nullptr;
        if (!address || address->text().isEmpty()) return;
        poll.stop();
        settle();
        saved = dialog->grab().save(out);
        dialog->reject();
    });
    poll.start();
    control<QPushButton>(window, "cmdLogin")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("scene"), QStringLiteral("start, import or authorization"),
                      QStringLiteral("scene"), QStringLiteral("start")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("picture file (PNG)"), QStringLiteral("file")});
    parser.addHelpOption();
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) parser.showHelp(2);

    // The pictures show the window as a first start does: no kept layout is read or written.
    brantolo::service::FilePlaces places = brantolo::service::StandardFilePlaces();
    places.stateFolder.clear();
    brantolo::app::frmMain window(places);
    window.show();
    settle();
    const QString scene = parser.value(QStringLiteral("scene"));
    if (scene == QLatin1String("authorization")) {
        if (playAuthorization(window, out)) return 0;
        std::fprintf(stderr, "no authorization dialog came: is the OAuth stand-in running?\n");
        return 1;
    }
    if (scene == QLatin1String("import") && !playImport(window)) {
        std::fprintf(stderr, "the import scene did not come through: is the stand-in service running?\n");
        return 1;
    }
    settle();
    if (!window.grab().save(out)) {
        std::fprintf(stderr, "could not write the picture\n");
        return 1;
    }
    return 0;
}

#include "main.moc"
