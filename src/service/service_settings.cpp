#include "service/service_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <utility>

namespace brantolo {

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

// An http(s) URL with a host and nothing a signed request must not carry: no user, query or fragment.
bool isServiceUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           !text.contains(QLatin1Char(' '));
}

LoadedSettings loadOAuth(QSettings& ini, const QString& fileName) {
    LoadedSettings loaded;
    loaded.protocol = ServiceProtocol::OAuth;
    ServiceSettings settings;
    settings.protocol = ServiceProtocol::OAuth;
    OAuthSettings& oauth = settings.oauth;
    oauth.consumerKey = ini.value(QStringLiteral("consumer_key")).toString().trimmed();
    oauth.consumerSecret = ini.value(QStringLiteral("consumer_secret")).toString().trimmed();
    oauth.oauthAddress =
        ini.value(QStringLiteral("oauth_address"), QLatin1String(kDefaultOAuthAddress)).toString().trimmed();
    oauth.dataAddress =
        ini.value(QStringLiteral("data_address"), QLatin1String(kDefaultDataAddress)).toString().trimmed();
    while (oauth.oauthAddress.endsWith(QLatin1Char('/'))) oauth.oauthAddress.chop(1);
    if (oauth.consumerKey.isEmpty() || oauth.consumerSecret.isEmpty()) {
        loaded.problem =
            QStringLiteral("Setting %1 is missing in %2: the application's key and secret are needed.")
                .arg(QLatin1String(oauth.consumerKey.isEmpty() ? "consumer_key" : "consumer_secret"),
                     fileName);
        return loaded;
    }
    for (const auto& [key, value] :
         {std::pair{"oauth_address", &oauth.oauthAddress}, std::pair{"data_address", &oauth.dataAddress}}) {
        if (!isServiceUrl(*value)) {
            loaded.problem = QStringLiteral("Setting %1 in %2 is not an http(s) address.")
                                 .arg(QLatin1String(key), fileName);
            return loaded;
        }
    }
    loaded.settings = std::move(settings);
    return loaded;
}

}  // namespace

QString ServiceSettingsPath() {
    const QString named = qEnvironmentVariable("BRANTOLO_CONFIG");
    if (!named.isEmpty()) return named;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("brantolo.ini"));
}

LoadedSettings LoadServiceSettings(const QString& path) {
    LoadedSettings loaded;
    const QFileInfo file(path);
    const QString fileName = file.fileName();
    if (!file.isFile()) {
        loaded.problem = QStringLiteral("Settings file %1 not found.").arg(fileName);
        return loaded;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        loaded.problem = QStringLiteral("Settings file %1 could not be read.").arg(fileName);
        return loaded;
    }
    ini.beginGroup(QStringLiteral("service"));
    const QString protocol = ini.value(QStringLiteral("protocol")).toString().trimmed().toLower();
    if (protocol == QLatin1String("oauth")) return loadOAuth(ini, fileName);
    if (!protocol.isEmpty() && protocol != QLatin1String("password")) {
        loaded.problem =
            QStringLiteral("Setting protocol in %1 is neither password nor oauth.").arg(fileName);
        return loaded;
    }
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
        if (entry.value->isEmpty()) {
            loaded.problem =
                QStringLiteral("Setting %1 is missing in %2.").arg(QLatin1String(entry.key), fileName);
            return loaded;
        }
    }
    if (!isBaseAddress(settings.baseAddress)) {
        loaded.problem = QStringLiteral("Setting base_address in %1 is not an http(s)://host[:port] address.")
                             .arg(fileName);
        return loaded;
    }
    loaded.settings = std::move(settings);
    return loaded;
}

}  // namespace brantolo
