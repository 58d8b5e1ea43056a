// Shared helpers of the test binaries: readable QString output, waiting on a condition, closing
// a modal message box from a timer, and finding a window's controls by name.
#pragma once

#include "common/window_control.h"
#include "service/service_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

QT_BEGIN_NAMESPACE
class QProcess;
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
QT_END_NAMESPACE

namespace brantolo::test {

// Processes events until the condition holds or the deadline passes; returns the condition.
bool waitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::seconds(10));

// What a message box showed before it was closed.
struct SeenMessageBox {
    bool seen = false;
    QString title;
    QString text;
    bool informationIcon = false;
    int buttons = 0;
};
// Arms a timer that closes the next modal QMessageBox with its OK button and records it.
// Call before the action that shows the box; read the result after the action returned. The
// watch ends when the result is dropped.
std::shared_ptr<SeenMessageBox> closeNextMessageBox();

// Folder of the built programs (brantolo, brantolo-standin); the test programs sit beside them.
QString binDir();
// Folder of tests/data.
QString testDataDir();

// The team names a window shows for the stand-in's divisions 1 and 12 to 14, in league-table
// order: the stand-in's names (in the comments of the table) tidied by hand. Any other division
// fails the test.
QStringList TidiedTeamNames(int division);

// A loopback port that refuses every connection while the object lives: it holds a socket bound
// to the port that never listens, so that no other server can take the port meanwhile.
class RefusingPort final {
public:
    RefusingPort();
    ~RefusingPort();
    Q_DISABLE_COPY_MOVE(RefusingPort)
    int port() const { return port_; }
    QString address() const;  // "http://127.0.0.1:<port>"

private:
    int socket_ = -1;
    int port_ = 0;
};

// An empty temporary folder that stands for the places a window looks for its files in: the
// program folder is the folder itself, the config folder its "config" subfolder, the folder the
// window keeps its layout in its "state" subfolder (neither created); no machine config folder.
class TemporaryPlaces final {
public:
    TemporaryPlaces();
    Q_DISABLE_COPY_MOVE(TemporaryPlaces)
    service::FilePlaces places() const;
    QString programFile(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// An environment variable set (or, for a null value, unset) for the life of the object.
class ScopedEnvironment final {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    // The same for a text; no value unsets the variable, an empty one sets it empty.
    ScopedEnvironment(const char* name, const std::optional<QString>& value);
    ScopedEnvironment(const char* name, const char* value) : ScopedEnvironment(name, QByteArray(value)) {}
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// build/bin/brantolo-standin with the given arguments on a free loopback port, for the life of
// the object.
class StandinProcess final {
public:
    explicit StandinProcess(const QStringList& arguments = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;
    // "http://127.0.0.1:<port>"; empty when the program did not announce its address.
    const QString& baseAddress() const { return baseAddress_; }
    void stop();

private:
    std::unique_ptr<QProcess> process_;
    QString baseAddress_;
};

// Service settings for a window under test: writes an INI file pointing at the base address with
// the stand-in's application id and key into its own program folder, and names it in
// BRANTOLO_CONFIG until the object dies. Windows under test take places().
class ServiceSettingsFile final {
public:
    explicit ServiceSettingsFile(
        const QString& baseAddress, const QString& applicationId = QStringLiteral("4711"),
        const QString& applicationKey = QStringLiteral("3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A2"));
    ~ServiceSettingsFile();
    ServiceSettingsFile(const ServiceSettingsFile&) = delete;
    ServiceSettingsFile& operator=(const ServiceSettingsFile&) = delete;
    QString path() const;
    service::FilePlaces places() const;
    // Adds a line to the [service] group, such as "max_parallel_requests=1".
    void addLine(const QString& line);

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

}  // namespace brantolo::test
