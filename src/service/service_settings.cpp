#include "service/service_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace brantolo::service {

namespace {

// Scheme and host, with an optional port, and nothing else: no user, path, query or fragment.
bool isBaseAddress(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(^https?://([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(?::(\d{1,5}))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    const QString port = match.captured(2);
    if (port.isEmpty()) return true;
    const int number = port.toInt();
    return number >= 1 && number <= 65535;
}

}  // namespace

QString ServiceSettingsPath() {
    const QString named = qEnvironmentVariable("BRANTOLO_CONFIG");
    if (!named.isEmpty()) return named;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("brantolo.ini"));
}

Result<ServiceSettings> LoadServiceSettings(const QString& path) {
    using Loaded = Result<ServiceSettings>;
    const QFileInfo file(path);
    const QString fileName = file.fileName();
    if (!file.isFile()) return Loaded::failure(QStringLiteral("Settings file %1 not found.").arg(fileName));
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return Loaded::failure(QStringLiteral("Settings file %1 could not be read.").arg(fileName));
    ini.beginGroup(QStringLiteral("service"));
    ServiceSettings settings;
    const struct {
        const char* key;
        QString* value;
    } entries[] = {
        {"base_address", &settings.baseAddress},
        {"application_id", &settings.applicationId},
        {"application_key", &settings.applicationKey},
    };
    for (const auto& entry : entries) {
        *entry.value = ini.value(QLatin1String(entry.key)).toString().trimmed();
        if (entry.value->isEmpty())
            return Loaded::failure(
                QStringLiteral("Setting %1 is missing in %2.").arg(QLatin1String(entry.key), fileName));
    }
    if (!isBaseAddress(settings.baseAddress))
        return Loaded::failure(
            QStringLiteral("Setting base_address in %1 is not an http(s)://host[:port] address.")
                .arg(fileName));
    return settings;
}

}  // namespace brantolo::service
