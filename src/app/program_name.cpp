/*
 * Supplies the version text and the title built on it.
 */
#include "app/program_name.h"

namespace brantolo::app {

QString ProgramVersion() {
    // The macro must expand to a string literal.
    return QStringLiteral(BRANTOLO_VERSION);
}

QString WindowTitle() {
    return QLatin1String(kProgramName) + QLatin1Char(' ') + ProgramVersion();
}

}  // namespace brantolo::app
