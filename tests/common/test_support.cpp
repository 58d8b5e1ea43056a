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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <stdexcept>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (int i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE

namespace brantolo::test {

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    QDeadlineTimer timer(deadline.count());
    while (!condition()) {
        if (timer.hasExpired()) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::shared_ptr<SeenMessageBox> closeNextMessageBox() {
    // The timer lives as long as the caller keeps the result, so that a box that never came
    // cannot make a later test's box count as seen.
    QPointer<QTimer> timer = new QTimer(qApp);
    std::shared_ptr<SeenMessageBox> seen(new SeenMessageBox, [timer](SeenMessageBox* p) {
        delete timer.data();
        delete p;
    });
    timer->setInterval(10);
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

int unusedLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = probe >= 0 &&
                       ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0) ::close(probe);
    if (!bound) throw std::runtime_error("no loopback port to probe");
    return ntohs(address.sin_port);
}

QString unusedLoopbackAddress() {
    return QStringLiteral("http://127.0.0.1:%1").arg(unusedLoopbackPort());
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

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
    waitFor([this] { return process_->canReadLine() || process_->state() != QProcess::Running; });
    static const QRegularExpression kListening(
        QStringLiteral("^listening on (http://127\\.0\\.0\\.1:\\d+)$"));
    const auto match = kListening.match(QString::fromUtf8(process_->readLine()).trimmed());
    if (match.hasMatch()) baseAddress_ = match.captured(1);
}

StandinProcess::~StandinProcess() {
    stop();
}

void StandinProcess::stop() {
    if (process_->state() == QProcess::NotRunning) return;
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

struct ServiceSettingsFile::Data {
    QTemporaryDir dir;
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
    file.close();
    data_->hadPrevious = qEnvironmentVariableIsSet("BRANTOLO_CONFIG");
    data_->previous = qgetenv("BRANTOLO_CONFIG");
    qputenv("BRANTOLO_CONFIG", path().toLocal8Bit());
}

ServiceSettingsFile::~ServiceSettingsFile() {
    if (data_->hadPrevious)
        qputenv("BRANTOLO_CONFIG", data_->previous);
    else
        qunsetenv("BRANTOLO_CONFIG");
}

QString ServiceSettingsFile::path() const {
    return data_->dir.filePath(QStringLiteral("brantolo.ini"));
}

}  // namespace brantolo::test
