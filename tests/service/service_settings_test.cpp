// The three service settings from an INI file: what loads, and what is refused with a reason
// that never repeats the application key.
#include "service/service_settings.h"

#include "common/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace brantolo {
namespace {

// Default key that ini() puts into a file. RefusesWhatCannotServe searches every error text for
// it, so it has to be a string that no message would contain by chance.
const QString kKey = QStringLiteral("3F2A9C1E-7B4D-4E8F-A1C3-5D6E7F8091A2");

// Googletest builds a new fixture object for each test, so each test starts with an empty
// temporary folder, which is removed with its files when the test ends.
class ServiceSettingsReading : public ::testing::Test {
protected:
    // Replaces the one brantolo.ini of the fixture and returns its path. The QFile is destroyed on
    // return, which flushes and closes it, so the content is on disk before the caller hands the
    // path to the loader. The check is an EXPECT because ASSERT macros do not compile in a
    // function that returns a value.
    QString write(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("brantolo.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    // Builds a complete [service] group, with the values put in unescaped. The text ends in a
    // newline, so a test can append further lines and they still belong to the same group.
    static QByteArray ini(const QByteArray& base, const QByteArray& id = "4711",
                          const QByteArray& key = kKey.toLatin1()) {
        return "[service]\nbase_address=" + base + "\napplication_id=" + id + "\napplication_key=" + key +
               "\n";
    }

    QTemporaryDir dir;
};

TEST_F(ServiceSettingsReading, ReadsTheThreeSettings) {
    // The edges of what is accepted: a scheme in capitals, a host with a hyphen, the lowest and
    // highest port (1 and 65535), a bracketed IPv6 address and an address without a port.
    for (const QByteArray base : {"http://127.0.0.1:8377", "https://chpp.example.org",
                                  "HTTP://Host-1.example:1", "http://[::1]:65535", "http://localhost"}) {
        SCOPED_TRACE(base.toStdString());
        const Result<service::ServiceSettings> loaded = service::LoadServiceSettings(write(ini(base)));
        ASSERT_TRUE(loaded.has_value()) << loaded.error().toStdString();
        EXPECT_EQ(loaded->baseAddress, QString::fromLatin1(base));
        EXPECT_EQ(loaded->applicationId, "4711");
        EXPECT_EQ(loaded->applicationKey, kKey);
        EXPECT_TRUE(loaded.error().isEmpty());
    }
}

TEST_F(ServiceSettingsReading, RefusesWhatCannotServe) {
    // Each case breaks one thing, and problemMentions is the setting its error has to name. The
    // ports continue the accepted list from the other side: 1 and 65535 load, 0 and 65536 do not.
    // The empty file and the foreign group lack all three settings, and there the error has to
    // name at least base_address.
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
        EXPECT_FALSE(loaded.has_value());
        EXPECT_THAT(loaded.error().toStdString(), ::testing::HasSubstr(c.problemMentions));
        // This has force in the cases whose file holds the key, such as the bad addresses built by
        // ini(): the loader has the key at hand there and must still keep it out of the message.
        EXPECT_FALSE(loaded.error().contains(kKey));
    }
}

TEST_F(ServiceSettingsReading, DownloadsInFlightAndRetriesAreInTheirRangeElseTheDefaultWithANotice) {
    // Both notices are compared whole, so they must match the loader's wording to the letter,
    // including the range and the default they state.
    const QString parallelNotice = QStringLiteral(
        "Setting max_parallel_requests in brantolo.ini must be a whole number from 1 to 8; 4 is used.");
    const QString retriesNotice =
        QStringLiteral("Setting retries in brantolo.ini must be a whole number from 0 to 5; 2 is used.");
    // A value out of range does not fail the load; it is replaced by the default and reported in
    // notice. An empty value counts as not set and gives no notice, and blanks around a number are
    // ignored, so " 8 " is 8. In the last case 0 and 9 are both out of range: the result is 4 and
    // 2, with the two notices joined by one space, the one for parallel requests first.
    const struct {
        const char* lines;
        int parallel;
        int retries;
        QString notice;
    } cases[] = {
        {"", 4, 2, {}},
        {"max_parallel_requests=\n", 4, 2, {}},
        {"max_parallel_requests=1\n", 1, 2, {}},
        {"max_parallel_requests= 8 \n", 8, 2, {}},
        {"max_parallel_requests=3\n", 3, 2, {}},
        {"max_parallel_requests=0\n", 4, 2, parallelNotice},
        {"max_parallel_requests=9\n", 4, 2, parallelNotice},
        {"max_parallel_requests=-2\n", 4, 2, parallelNotice},
        {"max_parallel_requests=2.5\n", 4, 2, parallelNotice},
        {"max_parallel_requests=many\n", 4, 2, parallelNotice},
        {"retries=0\n", 4, 0, {}},
        {"retries=5\n", 4, 5, {}},
        {"retries=6\n", 4, 2, retriesNotice},
        {"retries=-1\n", 4, 2, retriesNotice},
        {"retries=often\n", 4, 2, retriesNotice},
        {"max_parallel_requests=0\nretries=9\n", 4, 2, parallelNotice + QLatin1Char(' ') + retriesNotice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // A file of its own for each case: QSettings keeps what it read of a path for a while.
        QTemporaryDir own;
        const QString path = own.filePath(QStringLiteral("brantolo.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini("http://a") + c.lines);
        // The file object lives until the end of the iteration, so without this close the loader
        // could read the path while the text is still in the write buffer.
        file.close();
        const Result<service::ServiceSettings> loaded = service::LoadServiceSettings(path);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().toStdString();
        EXPECT_EQ(loaded->maxParallelRequests, c.parallel);
        EXPECT_EQ(loaded->retries, c.retries);
        EXPECT_EQ(loaded->notice, c.notice);
    }
}

TEST_F(ServiceSettingsReading, AMissingFileIsAProblem) {
    const Result<service::ServiceSettings> loaded =
        service::LoadServiceSettings(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_FALSE(loaded.has_value());
    EXPECT_THAT(loaded.error().toStdString(), ::testing::HasSubstr("absent.ini"));
    // A path that exists but is a folder is refused as well.
    EXPECT_FALSE(service::LoadServiceSettings(dir.path()).has_value());
}

using test::ScopedEnvironment;

// BRANTOLO_CONFIG alone when set; else beside the program, then in the config folder, then in
// each of the machine's config folders in order. Each file holds its own application id, so the
// id read tells which file was taken.
TEST_F(ServiceSettingsReading, TheFileIsTheNamedOneElseBesideTheProgramElseTheUsersElseTheMachines) {
    // The five flags say which files are created, idRead which of them must win. The ids are
    // labels, not ranks: 1 beside the program, 2 config folder, 3 the named file, 4 and 5 the
    // machine's folders. With files 2, 4 and 5 present, for example, 2 must be read.
    struct Case {
        const char* name;
        const char* named;  // BRANTOLO_CONFIG, relative to the folder; nullptr: unset
        bool namedExists, besideProgram, inConfig, inFirstSystem, inSecondSystem;
        const char* idRead;   // nullptr: no settings
        const char* problem;  // with %1 the folder
    };
    const Case cases[] = {
        {"all places", nullptr, false, true, true, true, true, "1", ""},
        {"config folder before the machine's", nullptr, false, false, true, true, true, "2", ""},
        {"first machine folder", nullptr, false, false, false, true, true, "4", ""},
        {"second machine folder", nullptr, false, false, false, false, true, "5", ""},
        {"neither", nullptr, false, false, false, false, false, nullptr,
         "No settings file found at %1/program/brantolo.ini or %1/config/brantolo.ini or "
         "%1/etc/brantolo/brantolo.ini or %1/usr/etc/brantolo/brantolo.ini."},
        {"named file before all places", "mine.ini", true, true, true, true, true, "3", ""},
        {"named file missing: no other place", "mine.ini", false, true, true, true, true, nullptr,
         "No settings file found at %1/mine.ini."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const service::FilePlaces places{folder.filePath(QStringLiteral("program")),
                                         folder.filePath(QStringLiteral("config")),
                                         {folder.filePath(QStringLiteral("etc/brantolo")),
                                          folder.filePath(QStringLiteral("usr/etc/brantolo"))}};
        // Creates the parent folders first, since only the temporary folder itself exists. The
        // ASSERT inside leaves just this lambda, not the test; the load further down would then
        // fail the case.
        const auto put = [&](const QString& path, const QByteArray& id) {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini("http://127.0.0.1:1", id));
        };
        if (c.besideProgram) put(places.programFolder + QStringLiteral("/brantolo.ini"), "1");
        if (c.inConfig) put(places.configFolder + QStringLiteral("/brantolo.ini"), "2");
        if (c.inFirstSystem) put(places.systemConfigFolders[0] + QStringLiteral("/brantolo.ini"), "4");
        if (c.inSecondSystem) put(places.systemConfigFolders[1] + QStringLiteral("/brantolo.ini"), "5");
        const QString named = c.named ? folder.filePath(QLatin1String(c.named)) : QString();
        // A case may set namedExists only together with named; otherwise the path here is empty
        // and cannot be opened.
        if (c.namedExists) put(named, "3");
        // Set in every case, also to unset it, so that a BRANTOLO_CONFIG from the shell that runs
        // the tests cannot decide the result. It has to stay in scope until the settings are
        // loaded.
        ScopedEnvironment env("BRANTOLO_CONFIG", c.named ? std::optional<QString>(named) : std::nullopt);

        const Result<service::ServiceSettings> loaded = service::LoadServiceSettings(places);
        if (c.idRead) {
            ASSERT_TRUE(loaded.has_value()) << loaded.error().toStdString();
            EXPECT_EQ(loaded->applicationId, QLatin1String(c.idRead));
        } else {
            EXPECT_FALSE(loaded.has_value());
            // A single arg() fills in every %1, so the folder appears in all four paths of the
            // "neither" message. The whole text is compared, which also fixes that the places are
            // listed in search order.
            EXPECT_EQ(loaded.error(), QString::fromLatin1(c.problem).arg(folder.path()));
        }
    }
}

// The machine's folders are brantolo in each absolute folder of XDG_CONFIG_DIRS, in order, and
// /etc/xdg/brantolo when it names none.
TEST(StandardFilePlaces, MachineConfigFoldersFollowXdgConfigDirs) {
    // Unset and empty both give the default. In "::/a::relative:/b:" the empty parts and the
    // relative one are dropped, which leaves /a and /b in their order. The slash at the end of
    // /etc/xdg/ must not be doubled in the result.
    const struct {
        std::optional<QString> value;
        QStringList folders;
    } cases[] = {
        {std::nullopt, {"/etc/xdg/brantolo"}},
        {QString(), {"/etc/xdg/brantolo"}},
        {"/opt/site", {"/opt/site/brantolo"}},
        {"/opt/site:/etc/xdg/", {"/opt/site/brantolo", "/etc/xdg/brantolo"}},
        {"::/a::relative:/b:", {"/a/brantolo", "/b/brantolo"}},
        {"relative:also/relative", {"/etc/xdg/brantolo"}},
    };
    for (const auto& c : cases) {
        ScopedEnvironment dirs("XDG_CONFIG_DIRS", c.value);
        // The places are asked for anew in each case, so the function has to read the variable on
        // every call; a value cached from the first would fail the later cases.
        EXPECT_EQ(service::StandardFilePlaces().systemConfigFolders, c.folders)
            << c.value.value_or(QStringLiteral("(unset)")).toStdString();
    }
}

// The layout is kept in XDG_STATE_HOME, and ~/.local/state when it is unset or relative.
TEST(StandardFilePlaces, StateFolderFollowsXdgStateHome) {
    QTemporaryDir home;
    // HOME points to a temporary folder, so the expected fallback path is known and does not
    // depend on the account running the tests.
    ScopedEnvironment homeEnv("HOME", home.path());
    {
        ScopedEnvironment xdg("XDG_STATE_HOME", home.filePath(QStringLiteral("kept")));
        EXPECT_EQ(service::StandardFilePlaces().stateFolder, home.path() + QStringLiteral("/kept/brantolo"));
    }
    // The first value is an empty optional, meaning unset; the second holds an empty string,
    // meaning set to nothing. Both, and the relative path, must lead to the same fallback.
    for (const std::optional<QString>& value : {std::optional<QString>(), std::optional<QString>(QString()),
                                                std::optional<QString>("relative/dir")}) {
        ScopedEnvironment xdg("XDG_STATE_HOME", value);
        EXPECT_EQ(service::StandardFilePlaces().stateFolder,
                  home.path() + QStringLiteral("/.local/state/brantolo"))
            << value.value_or(QStringLiteral("(unset)")).toStdString();
    }
}

// The config folder follows XDG_CONFIG_HOME, and ~/.config when it is unset or relative.
TEST(StandardFilePlaces, ProgramFolderAndXdgConfigFolder) {
    QTemporaryDir home;
    ScopedEnvironment homeEnv("HOME", home.path());
    {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", home.filePath(QStringLiteral("elsewhere")));
        const service::FilePlaces places = service::StandardFilePlaces();
        // The program folder comes from the running executable, not from the environment.
        // applicationDirPath() needs an existing QCoreApplication, so the test program must have
        // created one.
        EXPECT_EQ(places.programFolder, QCoreApplication::applicationDirPath());
        EXPECT_EQ(places.configFolder, home.path() + QStringLiteral("/elsewhere/brantolo"));
    }
    // The same three unusable values as for the state folder; here the fallback is .config under
    // the temporary HOME.
    for (const std::optional<QString>& value : {std::optional<QString>(), std::optional<QString>(QString()),
                                                std::optional<QString>("relative/dir")}) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", value);
        EXPECT_EQ(service::StandardFilePlaces().configFolder,
                  home.path() + QStringLiteral("/.config/brantolo"))
            << value.value_or(QStringLiteral("(unset)")).toStdString();
    }
}

}  // namespace
}  // namespace brantolo
