#include "common/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <stdexcept>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stand in the
// namespace of QString itself, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
// The separator carries the opening quote of the next item: a and b print as {"a", "b"}, an empty
// list as {}.
void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (int i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE

namespace brantolo::test {

// Handles this thread's events between checks, so timers and queued signals the condition depends
// on can run. Events are handled for up to 20 ms a pass, so one slow handler can overrun the
// deadline.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    QDeadlineTimer timer(deadline.count());
    while (!condition()) {
        // One last look, as the condition may have come true between the loop's check and the
        // expiry.
        if (timer.hasExpired()) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Call it before the step that opens the box: a modal box blocks its caller, and the timer fires
// inside the box's own event loop.
std::shared_ptr<SeenMessageBox> closeNextMessageBox() {
    // The timer lives as long as the caller keeps the result, so that a box that never came
    // cannot make a later test's box count as seen.
    QPointer<QTimer> timer = new QTimer(qApp);
    // The deleter ends the timer with the result. The QPointer turns null if the application, its
    // parent, has deleted the timer already, and deleting null does nothing.
    std::shared_ptr<SeenMessageBox> seen(new SeenMessageBox, [timer](SeenMessageBox* p) {
        delete timer.data();
        delete p;
    });
    timer->setInterval(10);
    // A strong pointer here would keep the result alive from within its own timer, and the deleter
    // would never run.
    std::weak_ptr<SeenMessageBox> weak = seen;
    QObject::connect(timer, &QTimer::timeout, timer, [weak, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const auto seen = weak.lock();
        if (!box || !seen) return;
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->informationIcon = box->icon() == QMessageBox::Information;
        seen->buttons = static_cast<int>(box->buttons().size());
        // Stopped before the click, so one call closes one box and a box opened in response stays
        // for the test to handle.
        timer->stop();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->accept();
    });
    timer->start();
    return seen;
}

// The test programs are built beside the programs they start.
QString binDir() {
    return QCoreApplication::applicationDirPath();
}
QString testDataDir() {
    return QStringLiteral(BRANTOLO_TEST_DATA_DIR);
}

// The names expected after tidying, in a fixed order, each with its raw form beside it. Blanks and
// underscores separate words but hyphens do not: "AFC-Castleford-town" becomes
// "Afc-castleford-town". A word beginning with fc is treated apart, so "FC fcn" becomes "FC FCn".
QStringList TidiedTeamNames(int division) {
    switch (division) {
        case 1:
            return {
                QStringLiteral(u"Jönköping & Greenhill"),  // Jönköping & greenhill
                QStringLiteral("Northbridge Xi"),          // northbridge XI
                QStringLiteral(u"Sc Tromsø"),              // sc Tromsø
                QStringLiteral(u"Málaga City"),            // Málaga_City
                QStringLiteral(u"O'tromsø's City"),        // o'Tromsø's City
                QStringLiteral("The-boys"),                // the-boys
                QStringLiteral("Afc-castleford-town"),     // AFC-Castleford-town
                QStringLiteral("Stonehaven Xi"),           // stonehaven XI
            };
        case 12:
            return {
                QStringLiteral("Westmere 69"),       // westmere 69
                QStringLiteral("Sandvik 2000"),      // SANDVIK 2000
                QStringLiteral("St.john Xi"),        // st.john XI
                QStringLiteral("Sk-stonehaven"),     // SK-stonehaven
                QStringLiteral("St.mirren United"),  // st.mirren united
                QStringLiteral("Ac Riverside"),      // ac riverside
                QStringLiteral("Real FCb"),          // Real FCB
                QStringLiteral("The-town"),          // the-town
            };
        case 13:
            return {
                QStringLiteral("The-xi"),                 // the-xi
                QStringLiteral(u"O'tromsø's Wanderers"),  // o'Tromsø's wanderers
                QStringLiteral("Eastwood 69"),            // eastwood 69
                QStringLiteral("Ashford Boys"),           // ashford boys
                QStringLiteral("Sk-greenhill"),           // SK-greenhill
                QStringLiteral("FC FCn"),                 // FC fcn
                QStringLiteral("O'greenhill's Boys"),     // o'greenhill's boys
                QStringLiteral("The-rovers"),             // tHe-rOVErS
            };
        case 14:
            return {
                QStringLiteral("FC Lakeside"),            // fc_lakeside
                QStringLiteral("Fk Elmstead 69"),         // fk Elmstead 69
                QStringLiteral("Riverside-athletic"),     // riverside-athletic
                QStringLiteral("Brookvale & Millbrook"),  // brookvale & millbrook
                QStringLiteral(u"FC Jönköping"),          // FC Jönköping
                QStringLiteral(u"Real-zürichsee-city"),   // Real-Zürichsee-City
                QStringLiteral("Dynamo FCk"),             // Dynamo FCK
                QStringLiteral("The-fc"),                 // the-fc
            };
        default:
            // Marks the test failed without leaving it, so the caller goes on with an empty list.
            ADD_FAILURE() << "no tidied team names for division " << division;
            return {};
    }
}

// Holds a loopback port that is bound but never listened on: connections to it are refused, and
// the system gives it to nobody else meanwhile. The port is left 0 in the address, so the system
// picks a free one and getsockname reads it back.
RefusingPort::RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = socket_ >= 0 &&
                       ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (!bound) {
        // A constructor that throws gets no destructor call, so the socket must be closed here.
        if (socket_ >= 0) ::close(socket_);
        throw std::runtime_error("no loopback port to hold");
    }
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    ::close(socket_);
}

QString RefusingPort::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

TemporaryPlaces::TemporaryPlaces() {
    if (!dir_.isValid()) qFatal("cannot make a temporary folder");
}
// Only composes paths inside the temporary folder; the config and state folders are not created
// here.
service::FilePlaces TemporaryPlaces::places() const {
    return {dir_.path(), dir_.filePath(QStringLiteral("config")), {}, dir_.filePath(QStringLiteral("state"))};
}
QString TemporaryPlaces::programFile(const QString& name) const {
    return dir_.filePath(name);
}

// The old value is saved by the initialisers, before the body changes it. had_ tells a variable
// that was unset from one that was empty.
ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

namespace {
// A null array unsets the variable, so an empty text must stay an empty, non-null array.
QByteArray environmentBytes(const std::optional<QString>& value) {
    if (!value) return {};
    const QByteArray bytes = value->toLocal8Bit();
    return bytes.isNull() ? QByteArray("", 0) : bytes;
}
}  // namespace

ScopedEnvironment::ScopedEnvironment(const char* name, const std::optional<QString>& value)
    : ScopedEnvironment(name, environmentBytes(value)) {}

// Two objects for the same variable must die in reverse order of creation, or the later restore
// brings back the wrong value.
ScopedEnvironment::~ScopedEnvironment() {
    if (had_)
        qputenv(name_, old_);
    else
        qunsetenv(name_);
}

StandinProcess::StandinProcess(const QStringList& arguments) : process_(std::make_unique<QProcess>()) {
    process_->setProgram(binDir() + QStringLiteral("/brantolo-standin"));
    process_->setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    process_->start();
    if (!process_->waitForStarted(10000)) return;
    // Watching the state as well ends the wait early when the process exits without printing a
    // line.
    waitFor([this] { return process_->canReadLine() || process_->state() != QProcess::Running; });
    static const QRegularExpression kListening(
        QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$"));
    const auto match = kListening.match(QString::fromUtf8(process_->readLine()).trimmed());
    if (match.hasMatch()) baseAddress_ = match.captured(1);
}

StandinProcess::~StandinProcess() {
    stop();
}

// Asks the process to end and kills it after 5 seconds without success. Calling it again is
// harmless, so a test may stop the service early and leave the destructor nothing to do.
void StandinProcess::stop() {
    if (process_->state() == QProcess::NotRunning) return;
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

struct ServiceSettingsFile::Data {
    TemporaryPlaces folder;
    QByteArray previous;
    bool hadPrevious = false;
};

ServiceSettingsFile::ServiceSettingsFile(const QString& baseAddress, const QString& applicationId,
                                         const QString& applicationKey)
    : data_(std::make_unique<Data>()) {
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the test settings file");
    file.write(QStringLiteral("[service]\nbase_address=%1\napplication_id=%2\napplication_key=%3\n")
                   .arg(baseAddress, applicationId, applicationKey)
                   .toUtf8());
    // Closing flushes the text, so the file is complete before the environment variable points to
    // it.
    file.close();
    data_->hadPrevious = qEnvironmentVariableIsSet("BRANTOLO_CONFIG");
    data_->previous = qgetenv("BRANTOLO_CONFIG");
    qputenv("BRANTOLO_CONFIG", path().toLocal8Bit());
}

// Runs before data_ is destroyed, so the variable stops naming the file before its folder is
// removed.
ServiceSettingsFile::~ServiceSettingsFile() {
    if (data_->hadPrevious)
        qputenv("BRANTOLO_CONFIG", data_->previous);
    else
        qunsetenv("BRANTOLO_CONFIG");
}

// Appended lines fall under [service], the last section written, unless an added line opens
// another.
void ServiceSettingsFile::addLine(const QString& line) {
    QFile file(path());
    if (!file.open(QIODevice::Append)) qFatal("cannot write the test settings file");
    file.write((line + QLatin1Char('\n')).toUtf8());
}

QString ServiceSettingsFile::path() const {
    return data_->folder.programFile(QStringLiteral("brantolo.ini"));
}
service::FilePlaces ServiceSettingsFile::places() const {
    return data_->folder.places();
}

}  // namespace brantolo::test
