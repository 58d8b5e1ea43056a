/*
 * Finds the program's ini file and turns its service group into ServiceSettings, or into a failure
 * with a translated text for the user. StandardFilePlaces() gathers the folders,
 * ServiceSettingsPlaces() orders them into paths, and FirstFile() picks the one that
 * LoadServiceSettings() reads. The protocol setting then decides which keys are required: a
 * missing or malformed one fails the load, while a bad number among the optional settings only
 * adds to the notice and leaves the default in place.
 */
#include "service/service_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <utility>

namespace brantolo::service {

namespace {

// Scheme and host, with an optional port, and nothing else: no user, path, query or fragment.
bool isBaseAddress(const QString& text) {
    // A slash at the end does not match, so the address must stop after the host or port; the
    // bracketed form is for IPv6 hosts.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(^https?://([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(?::(\d{1,5}))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    const QString port = match.captured(2);
    if (port.isEmpty()) return true;
    // The pattern lets through up to five digits, so 0 and 99999 are turned away only here.
    const int number = port.toInt();
    return number >= 1 && number <= 65535;
}

// An http(s) URL with a host and nothing a signed request must not carry: no user, query or fragment.
bool isServiceUrl(const QString& text) {
    // StrictMode keeps QUrl from repairing malformed text, which would let a mistyped address pass
    // as valid.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           !text.contains(QLatin1Char(' '));
}

// The keys are read without a prefix, so the caller must have opened the service group on ini
// first.
Result<ServiceSettings> loadOAuth(QSettings& ini, const QString& fileName) {
    using Loaded = Result<ServiceSettings>;
    ServiceSettings settings;
    settings.protocol = ServiceProtocol::OAuth;
    OAuthSettings& oauth = settings.oauth;
    oauth.consumerKey = ini.value(QStringLiteral("consumer_key")).toString().trimmed();
    oauth.consumerSecret = ini.value(QStringLiteral("consumer_secret")).toString().trimmed();
    // The default stands in only for an absent key; one written with an empty value stays empty
    // and is refused by isServiceUrl() below.
    oauth.oauthAddress =
        ini.value(QStringLiteral("oauth_address"), QLatin1String(kDefaultOAuthAddress)).toString().trimmed();
    oauth.dataAddress =
        ini.value(QStringLiteral("data_address"), QLatin1String(kDefaultDataAddress)).toString().trimmed();
    while (oauth.oauthAddress.endsWith(QLatin1Char('/'))) oauth.oauthAddress.chop(1);
    // When both are missing, the message names consumer_key; the secret is told of once the key is
    // there.
    if (oauth.consumerKey.isEmpty() || oauth.consumerSecret.isEmpty())
        return Loaded::failure(
            QCoreApplication::translate(
                "ServiceSettings",
                "Setting %1 is missing in %2: the application's key and secret are needed.")
                .arg(QLatin1String(oauth.consumerKey.isEmpty() ? "consumer_key" : "consumer_secret"),
                     fileName));
    // Slashes at the end were cut from oauth_address alone; data_address is checked and kept as
    // written.
    for (const auto& [key, value] :
         {std::pair{"oauth_address", &oauth.oauthAddress}, std::pair{"data_address", &oauth.dataAddress}}) {
        if (!isServiceUrl(*value))
            return Loaded::failure(
                QCoreApplication::translate("ServiceSettings", "Setting %1 in %2 is not an http(s) address.")
                    .arg(QLatin1String(key), fileName));
    }
    return settings;
}

QString protocolText(QSettings& ini) {
    // Uses the full key, so it must run before the service group is opened: inside the group the
    // same call would look for service/service/protocol.
    return ini.value(QStringLiteral("service/protocol")).toString().trimmed().toLower();
}

}  // namespace

// The variable's folder, or the one below home when it is unset or relative: a relative
// XDG_*_HOME counts as unset, as the XDG rules say, so that the folder the program was started
// from never decides what it reads or writes.
static QString homeFolder(const char* variable, const char* belowHome) {
    QString folder = qEnvironmentVariable(variable);
    // An unset variable reads as empty text, which is not an absolute path either, so one test
    // covers both cases.
    if (!QDir::isAbsolutePath(folder)) folder = QDir::home().filePath(QLatin1String(belowHome));
    return QDir(folder).filePath(QStringLiteral("brantolo"));
}

// The order of the variable is kept, and empty or relative entries drop out: "/a:rel::/b" gives
// /a/brantolo and /b/brantolo, and "rel" alone gives the default folder.
QStringList SystemConfigFolders() {
    QStringList folders;
    const QStringList named =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : named)
        if (QDir::isAbsolutePath(folder)) folders << QDir(folder).filePath(QStringLiteral("brantolo"));
    if (folders.isEmpty()) folders << QStringLiteral("/etc/xdg/brantolo");
    return folders;
}

FilePlaces StandardFilePlaces() {
    // The values fill FilePlaces by position, so their order must follow its members. The first
    // needs the QCoreApplication object to exist already.
    return {QCoreApplication::applicationDirPath(), homeFolder("XDG_CONFIG_HOME", ".config"),
            SystemConfigFolders(), homeFolder("XDG_STATE_HOME", ".local/state"),
            homeFolder("XDG_DATA_HOME", ".local/share")};
}

QStringList PlacesOf(const FilePlaces& places, const QString& fileName) {
    // The order is the precedence: with FirstFile(), a file beside the program hides one in the
    // user's folder.
    return {QDir(places.programFolder).filePath(fileName), QDir(places.configFolder).filePath(fileName)};
}

QString FirstFile(const QStringList& paths) {
    for (const QString& path : paths)
        if (QFileInfo(path).isFile()) return path;
    // An empty path means none was found; LoadServiceSettings() tests for that.
    return {};
}

QStringList ServiceSettingsPlaces(const FilePlaces& places) {
    const QString named = qEnvironmentVariable("BRANTOLO_CONFIG");
    // The variable replaces the whole search: when its file does not exist, no other place is
    // tried. A relative path counts from the current folder.
    if (!named.isEmpty()) return {named};
    const QString fileName = QStringLiteral("brantolo.ini");
    QStringList paths = PlacesOf(places, fileName);
    // The system folders come last, so a user's own file goes before them.
    for (const QString& folder : places.systemConfigFolders) paths << QDir(folder).filePath(fileName);
    return paths;
}

Result<ServiceSettings> LoadServiceSettings(const FilePlaces& places) {
    const QStringList looked = ServiceSettingsPlaces(places);
    const QString found = FirstFile(looked);
    if (!found.isEmpty()) return LoadServiceSettings(found);
    return Result<ServiceSettings>::failure(
        QCoreApplication::translate("ServiceSettings", "No settings file found at %1.")
            .arg(looked.join(QCoreApplication::translate("ServiceSettings", " or "))));
}

// Cannot fail: a missing file and an unknown protocol both count as Password here, whereas
// LoadServiceSettings() refuses them.
ServiceProtocol ReadServiceProtocol(const QString& path) {
    if (!QFileInfo(path).isFile()) return ServiceProtocol::Password;
    QSettings ini(path, QSettings::IniFormat);
    return protocolText(ini) == QLatin1String("oauth") ? ServiceProtocol::OAuth : ServiceProtocol::Password;
}

// A whole-number setting for either protocol: a value outside lo..hi is refused with a notice
// and the default kept.
static void readWholeSetting(QSettings& ini, const QString& fileName, const char* key, int lo, int hi,
                             int& value, QString& notice) {
    // value holds the default on entry and changes only when a valid number is read. An absent or
    // empty setting keeps it without a notice.
    const QString text = ini.value(QLatin1String(key)).toString().trimmed();
    if (text.isEmpty()) return;
    bool whole = false;
    // Text such as "2.5" or "4x", or a number too large for int, leaves whole false and ends in
    // the notice.
    const int read = text.toInt(&whole);
    if (whole && read >= lo && read <= hi) {
        value = read;
        return;
    }
    const QString told =
        QCoreApplication::translate("ServiceSettings",
                                    "Setting %1 in %2 must be a whole number from %3 to %4; %5 is used.")
            .arg(QLatin1String(key), fileName)
            .arg(lo)
            .arg(hi)
            .arg(value);
    // Appended, so that a second bad setting does not wipe out what was said of the first.
    notice = notice.isEmpty() ? told : notice + QLatin1Char(' ') + told;
}

static void readParallelRequests(QSettings& ini, const QString& fileName, ServiceSettings& settings) {
    readWholeSetting(ini, fileName, "max_parallel_requests", 1, ServiceSettings::kMostParallelRequests,
                     settings.maxParallelRequests, settings.notice);
    // Unlike the parallel requests, 0 is allowed here: NextStep() with no retries lets the first
    // outcome stand.
    readWholeSetting(ini, fileName, "retries", 0, ServiceSettings::kMostRetries, settings.retries,
                     settings.notice);
}

Result<ServiceSettings> LoadServiceSettings(const QString& path) {
    using Loaded = Result<ServiceSettings>;
    const QFileInfo file(path);
    const QString fileName = file.fileName();
    // QSettings opens a missing file as an empty one without an error, so this has to be checked
    // beforehand.
    if (!file.isFile())
        return Loaded::failure(
            QCoreApplication::translate("ServiceSettings", "Settings file %1 not found.").arg(fileName));
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return Loaded::failure(
            QCoreApplication::translate("ServiceSettings", "Settings file %1 could not be read.")
                .arg(fileName));
    const QString protocol = protocolText(ini);
    ini.beginGroup(QStringLiteral("service"));
    if (protocol == QLatin1String("oauth")) {
        Loaded loaded = loadOAuth(ini, fileName);
        // Only a successful load has a value to add the optional numbers to; a failure is passed
        // on as it is.
        if (loaded) readParallelRequests(ini, fileName, loaded.value());
        return loaded;
    }
    // No protocol at all means password, so a file without that setting still loads.
    if (!protocol.isEmpty() && protocol != QLatin1String("password"))
        return Loaded::failure(QCoreApplication::translate(
                                   "ServiceSettings", "Setting protocol in %1 is neither password nor oauth.")
                                   .arg(fileName));
    ServiceSettings settings;
    const struct {
        const char* key;
        QString* value;
    } entries[] = {
        {"base_address", &settings.baseAddress},
        {"application_id", &settings.applicationId},
        {"application_key", &settings.applicationKey},
    };
    // Stops at the first empty entry, so the message names one key at a time, in the order of the
    // table.
    for (const auto& entry : entries) {
        *entry.value = ini.value(QLatin1String(entry.key)).toString().trimmed();
        if (entry.value->isEmpty())
            return Loaded::failure(
                QCoreApplication::translate("ServiceSettings", "Setting %1 is missing in %2.")
                    .arg(QLatin1String(entry.key), fileName));
    }
    // Checked after the loop, so an empty address is reported as missing and not as malformed.
    if (!isBaseAddress(settings.baseAddress))
        return Loaded::failure(
            QCoreApplication::translate("ServiceSettings",
                                        "Setting base_address in %1 is not an http(s)://host[:port] address.")
                .arg(fileName));
    readParallelRequests(ini, fileName, settings);
    return settings;
}

}  // namespace brantolo::service
