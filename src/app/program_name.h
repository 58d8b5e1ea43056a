// The program's name and the build's version, as the window and the command line show them.
#pragma once

#include <QString>

namespace brantolo::app {

inline constexpr char kProgramName[] = "Brantolo";

// The build's version, the project's ("0.31").
QString ProgramVersion();

// The window's title: the name and the version ("Brantolo 0.31").
QString WindowTitle();

}  // namespace brantolo::app
