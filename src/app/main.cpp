// The program: answers --help and --version on the command line without a window, else shows
// the window until it is closed.
#include "app/main_window.h"
#include "app/program_name.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("brantolo"));
    QCoreApplication::setApplicationVersion(brantolo::app::ProgramVersion());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Pulls whole divisions of the football-management game into one player grid."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption checkStart(QStringLiteral("check-start"),
                                        QStringLiteral("Start up, show the window and quit at once "
                                                       "(checks that an installation runs)."));
    parser.addOption(checkStart);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Options of Qt's own (-platform, -style) are left to QApplication.
    parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet(version) || parser.isSet(QStringLiteral("help-all"))) {
        // No display is needed to answer: a plain application names the program in the usage.
        QCoreApplication app(argc, argv);
        parser.process(app);  // prints and ends the program
    }

    QApplication app(argc, argv);
    // The desktop matches the window to its launcher (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brantolo.Brantolo"));
    brantolo::app::frmMain window;
    window.show();
    if (parser.isSet(checkStart)) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
