/*
 * Puts plain text, or a grid as text and HTML together, on the system clipboard. Both functions
 * first make sure that a GUI application exists, then clear the clipboard and set the new content.
 */
#include "export/clipboard.h"

#include "export/grid_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace brantolo::exporting {

void CopyToClipboard(const QString& spText) {
    // The cast also gives null when there is no application object at all.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(spText);
}

void CopyListviewToClipboard(const grid::Grid& opListview, const QString& spSeparator,
                             const grid::NumberSettings& numbers) {
    QStringList lines;
    ListviewToArray(opListview, lines, spSeparator, numbers);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    // Beside the plain lines, a table that a spreadsheet pastes as one cell per field.
    auto* data = new QMimeData;
    // Both forms travel in one object, so the pasting program picks the one it understands.
    data->setText(ArrayToString(lines));
    data->setHtml(ListviewToHtml(opListview, numbers));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard takes ownership of the data, so it must not be deleted here.
    clipboard->setMimeData(data);
}

}  // namespace brantolo::exporting
