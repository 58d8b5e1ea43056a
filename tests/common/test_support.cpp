#include "common/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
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
    auto seen = std::make_shared<SeenMessageBox>();
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [seen, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->informationIcon = box->icon() == QMessageBox::Information;
        seen->buttons = static_cast<int>(box->buttons().size());
        timer->stop();
        timer->deleteLater();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
        else box->accept();
    });
    timer->start();
    return seen;
}

QString binDir() { return qEnvironmentVariable("BRANTOLO_BIN_DIR"); }
QString testDataDir() { return qEnvironmentVariable("BRANTOLO_TEST_DATA"); }

}  // namespace brantolo::test
