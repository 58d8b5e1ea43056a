// The three service settings from an INI file: what loads, and what is refused with a reason
// that never repeats the application key.
#include "service/service_settings.h"

#include "common/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace brantolo {
namespace {

const QString kKey = QStringLiteral("3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A2");

class ServiceSettingsTest : public ::testing::Test {
protected:
    QString write(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("brantolo.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    static QByteArray ini(const QByteArray& base, const QByteArray& id = "4711",
                          const QByteArray& key = kKey.toLatin1()) {
        return "[service]\nbase_address=" + base + "\napplication_id=" + id + "\napplication_key=" + key +
               "\n";
    }

    QTemporaryDir dir;
};

TEST_F(ServiceSettingsTest, ReadsTheThreeSettings) {
    for (const QByteArray base : {"http://127.0.0.1:8377", "https://chpp.example.org",
                                  "HTTP://Host-1.example:1", "http://[::1]:65535", "http://localhost"}) {
        SCOPED_TRACE(base.toStdString());
        const Result<service::ServiceSettings> loaded = service::LoadServiceSettings(write(ini(base)));
        ASSERT_TRUE(loaded.ok()) << loaded.reason().toStdString();
        EXPECT_EQ(loaded->baseAddress, QString::fromLatin1(base));
        EXPECT_EQ(loaded->applicationId, "4711");
        EXPECT_EQ(loaded->applicationKey, kKey);
        EXPECT_TRUE(loaded.reason().isEmpty());
    }
}

TEST_F(ServiceSettingsTest, RefusesWhatCannotServe) {
    struct Case {
        const char* name;
        QByteArray content;
        const char* problemMentions;
    } cases[] = {
        {"empty file", "", "base_address"},
        {"other group", "[other]\nbase_address=http://a\napplication_id=1\napplication_key=k\n",
         "base_address"},
        {"no id", "[service]\nbase_address=http://a\napplication_key=" + kKey.toLatin1() + "\n",
         "application_id"},
        {"no key", "[service]\nbase_address=http://a\napplication_id=4711\n", "application_key"},
        {"empty key", ini("http://a", "4711", ""), "application_key"},
        {"trailing slash", ini("http://a/"), "base_address"},
        {"path", ini("http://a/Common"), "base_address"},
        {"query", ini("http://a?x=1"), "base_address"},
        {"user info", ini("http://user:pw@a"), "base_address"},
        {"file scheme", ini("file:///etc"), "base_address"},
        {"ftp scheme", ini("ftp://a"), "base_address"},
        {"no scheme", ini("127.0.0.1:8377"), "base_address"},
        {"port zero", ini("http://a:0"), "base_address"},
        {"port too large", ini("http://a:65536"), "base_address"},
        {"empty port", ini("http://a:"), "base_address"},
        {"space inside", ini("http://a b"), "base_address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<service::ServiceSettings> loaded = service::LoadServiceSettings(write(c.content));
        EXPECT_FALSE(loaded.ok());
        EXPECT_THAT(loaded.reason().toStdString(), ::testing::HasSubstr(c.problemMentions));
        EXPECT_FALSE(loaded.reason().contains(kKey));
    }
}

TEST_F(ServiceSettingsTest, AMissingFileIsAProblem) {
    const Result<service::ServiceSettings> loaded =
        service::LoadServiceSettings(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_FALSE(loaded.ok());
    EXPECT_THAT(loaded.reason().toStdString(), ::testing::HasSubstr("absent.ini"));
    EXPECT_FALSE(service::LoadServiceSettings(dir.path()).ok());
}

TEST_F(ServiceSettingsTest, ThePathComesFromTheEnvironmentElseBesideTheProgram) {
    const QByteArray saved = qgetenv("BRANTOLO_CONFIG");
    const bool wasSet = qEnvironmentVariableIsSet("BRANTOLO_CONFIG");
    qputenv("BRANTOLO_CONFIG", dir.filePath(QStringLiteral("mine.ini")).toUtf8());
    EXPECT_EQ(service::ServiceSettingsPath(), dir.filePath(QStringLiteral("mine.ini")));
    qunsetenv("BRANTOLO_CONFIG");
    EXPECT_EQ(service::ServiceSettingsPath(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/brantolo.ini"));
    if (wasSet) qputenv("BRANTOLO_CONFIG", saved);
}

}  // namespace
}  // namespace brantolo
