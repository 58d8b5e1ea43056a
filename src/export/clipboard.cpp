#include "export/clipboard.h"

#include "export/grid_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace brantolo::exporting {

void CopyToClipboard(const QString& spText) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(spText);
}

void CopyListviewToClipboard(const grid::Grid& opListview, const QString& spSeparator,
                             const grid::NumberSettings& numbers) {
    QStringList lines;
    ListviewToArray(opListview, lines, spSeparator, numbers);
    CopyToClipboard(ArrayToString(lines));
}

}  // namespace brantolo::exporting
