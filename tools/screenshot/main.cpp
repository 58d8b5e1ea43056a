// Shows the real window, plays one scene on it the way a user would (typing, clicking) and saves
// a picture of it. Scenes: "start" (right after start-up), "import" (logged in as the demo
// user, two divisions imported, sorted by TSI, grouped by team), "authorization" (the OAuth
// profile's dialog of a first login, pictured alone), "levels" (the OAuth profile: authorized,
// logged in, levels 1-3 of Deutschland imported, sorted by TSI) and "countries" (the OAuth
// profile's Country list open, pictured with the screen so that the list shows).
#include "app/main_window.h"
#include "base/language.h"
#include "common/blocking_request.h"
#include "common/window_control.h"
#include "service/http_session.h"
#include "service/service_error.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstdio>

using brantolo::test::control;

namespace {

void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// Chooses an entry by its place, as the lists show it in any language.
void choose(QComboBox* box, int index) {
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
    window.playersGrid().raiseColumnClick(6);           // TSI, highest first
    choose(control<QComboBox>(window, "cboStats"), 1);  // Group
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

// Takes the browser's place and goes through the stand-in's authorization page as its demo
// user would, keeping the code the page shows (none when the page could not be had).
class DemoBrowser final : public QObject {
    Q_OBJECT

public:
    QString code;
    bool failed = false;

public slots:
    void open(const QUrl& page) {
        brantolo::service::HttpSession session;
        brantolo::service::HttpRequest browser(session);
        try {
            const QString answer = browser.get(page.toString(QUrl::FullyEncoded));
            code = QRegularExpression(QStringLiteral("id=\"code\">([^<]+)<")).match(answer).captured(1);
            failed = code.isEmpty();
        } catch (const brantolo::service::ServiceError& error) {
            std::fprintf(stderr, "the authorization page could not be had: %s\n", error.what());
            failed = true;
        }
    }
};

// Clicks Login, types the code the demo browser got into the dialog and logs in.
bool playOAuthLogin(brantolo::app::frmMain& window) {
    DemoBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The dialog comes with the first step; the code once the page was opened.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || (browser.code.isEmpty() && !browser.failed)) return;
        poll.stop();
        if (browser.failed) return dialog->reject();
        control<QLineEdit>(*dialog, "txtAuthorizationCode")->setText(browser.code);
        control<QDialogButtonBox>(*dialog, "bbxAuthorization")->button(QDialogButtonBox::Ok)->click();
    });
    poll.start();
    control<QPushButton>(window, "cmdLogin")->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    return !browser.code.isEmpty() && control<QPushButton>(window, "cmdLogout")->isEnabled();
}

// Logged in through the OAuth profile, "Level" chosen and a foreign country in the Country list.
bool chooseForeignLevels(brantolo::app::frmMain& window) {
    if (!playOAuthLogin(window)) return false;
    auto* kinds = control<QComboBox>(window, "cboTypeToAdd");
    kinds->setCurrentIndex(1);  // Level
    auto* countries = control<QComboBox>(window, "cboCountry");
    const int foreign = countries->findText(QStringLiteral("Deutschland"));
    if (foreign < 0) return false;
    countries->setCurrentIndex(foreign);
    return true;
}

bool playLevels(brantolo::app::frmMain& window) {
    if (!chooseForeignLevels(window)) return false;
    control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-3"));
    control<QPushButton>(window, "cmdExecute")->click();
    window.playersGrid().raiseColumnClick(6);  // TSI, highest first
    return window.playersGrid().count() > 0;
}

// The Country list open, pictured with the whole screen: the list is a window of its own.
bool playCountries(brantolo::app::frmMain& window, const QString& out) {
    if (!chooseForeignLevels(window)) return false;
    auto* countries = control<QComboBox>(window, "cboCountry");
    countries->showPopup();
    settle();
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
    countries->hidePopup();
    return saved;
}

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
    parser.addOption({QStringLiteral("scene"),
                      QStringLiteral("start, import, authorization, levels or countries"),
                      QStringLiteral("scene"), QStringLiteral("start")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("picture file (PNG)"), QStringLiteral("file")});
    parser.addOption({QStringLiteral("language"),
                      QStringLiteral("language of the texts: en, de, es, fr, it or sv"),
                      QStringLiteral("code"), QLatin1String(brantolo::language::kEnglish)});
    parser.addHelpOption();
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty()) parser.showHelp(2);
    if (!brantolo::language::InstallTranslations(app, parser.value(QStringLiteral("language")))) {
        std::fprintf(stderr, "the translations of that language were not found\n");
        return 2;
    }

    // The pictures show the first start: no layout kept from the user's own runs is read, and
    // none is written.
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
    if (scene == QLatin1String("countries")) {
        if (playCountries(window, out)) return 0;
        std::fprintf(stderr, "the Country list could not be pictured: is the OAuth stand-in running?\n");
        return 1;
    }
    if (scene == QLatin1String("levels") && !playLevels(window)) {
        std::fprintf(stderr, "the levels scene did not come through: is the OAuth stand-in running?\n");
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
