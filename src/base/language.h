// The language of the texts a user reads: chosen from the environment as other programs of the
// desktop choose it, and put in force with the program's translations and Qt's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QCoreApplication;

namespace brantolo::language {

// English, the language the program is written in: its texts need no translation file but
// the one that gives their plural forms.
inline constexpr const char* kEnglish = "en";

// The languages the program speaks besides English, by their ISO 639-1 codes.
QStringList Translated();

// The language for an environment, read through `variable` (a name to its value, empty when
// unset): the first entry of the colon-separated LANGUAGE list that the program speaks, else the
// language of the locale in force (LC_ALL, else LC_MESSAGES, else LANG), else English. A locale
// of "C" or "POSIX" (with or without a code set) means the program's English texts exactly, and
// LANGUAGE is then not read. "en" in LANGUAGE chooses English before any later entry.
QString ChooseLanguage(const std::function<QByteArray(const char*)>& variable);
// The same for this process's environment.
QString ChooseLanguage();

// Where the program's .qm files are looked for, in this order: "translations" beside the
// program (a build), then the installed share folder beside the program's bin folder.
QStringList TranslationFolders();

// Puts the language in force for the application: the plural forms of the English texts
// always, then the program's translation and Qt's own for the language. Answers whether every
// file the language needs was found (Qt's own translation apart, which a system may lack).
// The translations put in force by an earlier call are taken out first.
bool InstallTranslations(QCoreApplication& application, const QString& language);

}  // namespace brantolo::language
