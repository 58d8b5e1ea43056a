// Shared helpers of the test binaries: readable QString output, waiting on a condition, and
// closing a modal message box from a timer.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
QT_END_NAMESPACE

namespace brantolo::test {

// Processes events until the condition holds or the deadline passes; returns the condition.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(10));

// What a message box showed before it was closed.
struct SeenMessageBox {
    bool seen = false;
    QString title;
    QString text;
    bool informationIcon = false;
    int buttons = 0;
};
// Arms a timer that closes the next modal QMessageBox with its OK button and records it.
// Call before the action that shows the box; read the result after the action returned.
std::shared_ptr<SeenMessageBox> closeNextMessageBox();

// Folder of the built programs (brantolo, brantolo-standin), from the test environment.
QString binDir();
// Folder of tests/data.
QString testDataDir();

}  // namespace brantolo::test
