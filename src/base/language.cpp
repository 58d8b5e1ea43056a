#include "base/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace brantolo::language {
namespace {

// The translators this file installs carry this name, so that another language replaces them.
constexpr const char* kTranslatorName = "brantolo-language";

// "de_DE.UTF-8@euro" -> "de"; the language part of a locale name or of a LANGUAGE entry.
QString languagePart(const QByteArray& name) {
    qsizetype end = 0;
    while (end < name.size() && name[end] != '_' && name[end] != '.' && name[end] != '@' && name[end] != '-')
        ++end;
    return QString::fromLatin1(name.left(end)).toLower();
}

bool plainLocale(const QByteArray& name) {
    const QString language = languagePart(name);
    return language == QLatin1String("c") || language == QLatin1String("posix");
}

QTranslator* load(QCoreApplication& application, const QString& name, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>(&application);
    translator->setObjectName(QLatin1String(kTranslatorName));
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            QTranslator* installed = translator.release();
            QCoreApplication::installTranslator(installed);
            return installed;
        }
    }
    return nullptr;
}

}  // namespace

QStringList Translated() {
    return {QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("it"),
            QStringLiteral("sv")};
}

QString ChooseLanguage(const std::function<QByteArray(const char*)>& variable) {
    const QString english = QLatin1String(kEnglish);
    QByteArray locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty()) break;
    }
    if (plainLocale(locale)) return english;
    const QStringList spoken = Translated();
    for (const QByteArray& entry : variable("LANGUAGE").split(':')) {
        const QString language = languagePart(entry);
        if (language == english) return english;
        if (spoken.contains(language)) return language;
    }
    const QString language = languagePart(locale);
    return spoken.contains(language) ? language : english;
}

QString ChooseLanguage() {
    return ChooseLanguage([](const char* name) { return qgetenv(name); });
}

QStringList TranslationFolders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral("translations")),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/brantolo/translations")))};
}

bool InstallTranslations(QCoreApplication& application, const QString& language) {
    for (QTranslator* earlier :
         application.findChildren<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly))
        delete earlier;  // which takes it out of the application
    const QStringList folders = TranslationFolders();
    // Installed last, asked first: the language's own texts before the English plural forms.
    bool found = load(application, QStringLiteral("brantolo_en"), folders) != nullptr;
    if (language == QLatin1String(kEnglish)) return found;
    found = load(application, QStringLiteral("brantolo_") + language, folders) != nullptr && found;
    // Qt's own texts (the file dialog, the standard buttons): its base module where the system
    // has a file for it, else the older catalogue that holds all of Qt's texts.
    const QStringList qtFolders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    if (!load(application, QStringLiteral("qtbase_") + language, qtFolders))
        load(application, QStringLiteral("qt_") + language, qtFolders);
    return found;
}

}  // namespace brantolo::language
