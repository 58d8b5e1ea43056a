// The program: answers --help and --version on the command line without a window, else shows
// the window until it is closed. Its texts are in the language the environment chooses.
#include "app/main_window.h"
#include "app/program_name.h"
#include "base/language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace {

struct Options {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption checkStart;
};

Options describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Pulls whole divisions of the football-management game into one player grid."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption checkStart(
        QStringLiteral("check-start"),
        QCoreApplication::translate("main",
                                    "Start up, show the window and quit at once "
                                    "(checks that an installation runs)."));
    parser.addOption(checkStart);
    return {help, version, checkStart};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("brantolo"));
    QCoreApplication::setApplicationVersion(brantolo::app::ProgramVersion());
    const QString language = brantolo::language::ChooseLanguage();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    bool answerOnly = false;
    {
        // Which kind of application is needed is known before any text is translated.
        QCommandLineParser parser;
        const Options options = describe(parser);
        // Options of Qt's own (-platform, -style) are left to QApplication.
        parser.parse(arguments);
        answerOnly = parser.isSet(options.help) || parser.isSet(options.version) ||
                     parser.isSet(QStringLiteral("help-all"));
    }
    if (answerOnly) {
        // No display is needed to answer: a plain application names the program in the usage.
        QCoreApplication app(argc, argv);
        brantolo::language::InstallTranslations(app, language);
        QCommandLineParser parser;
        describe(parser);
        parser.process(app);  // prints and ends the program
    }

    QApplication app(argc, argv);
    brantolo::language::InstallTranslations(app, language);
    QCommandLineParser parser;
    const Options options = describe(parser);
    parser.parse(QCoreApplication::arguments());
    // The desktop matches the window to its launcher (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brantolo.Brantolo"));
    brantolo::app::frmMain window;
    window.show();
    if (parser.isSet(options.checkStart)) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
