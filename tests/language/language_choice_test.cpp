// The language of the texts: chosen from the environment's variables in the usual order, and
// put in force with the plural forms of each language.
#include "base/language.h"
#include "collect/import_tally.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// Puts a language in force for one test and the English texts back after it.
class InLanguage {
public:
    explicit InLanguage(const QString& language) {
        ok_ = language::InstallTranslations(*QCoreApplication::instance(), language);
    }
    ~InLanguage() {
        language::InstallTranslations(*QCoreApplication::instance(), QLatin1String(language::kEnglish));
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
    bool found() const { return ok_; }

private:
    bool ok_ = false;
};

TEST(LanguageChoice, FollowsTheVariablesInTheUsualOrder) {
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* chosen;
    } cases[] = {
        {"", "", "", "", "en"},             // nothing set
        {"", "", "", "de_DE.UTF-8", "de"},  // LANG alone
        {"", "", "", "sv_SE", "sv"},
        {"", "", "", "de_AT.UTF-8@euro", "de"},                   // territory, code set, modifier
        {"", "", "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},             // LC_MESSAGES before LANG
        {"", "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "it"},  // LC_ALL before both
        {"es", "", "", "", "es"},                                 // LANGUAGE alone
        {"es:de", "", "", "de_DE.UTF-8", "es"},                   // LANGUAGE before the locale
        {"nl:pt_BR:sv", "", "", "de_DE.UTF-8", "sv"},             // its first entry spoken
        {"nl", "", "", "fr_FR.UTF-8", "fr"},                      // none spoken: the locale's
        {"en:de", "", "", "de_DE.UTF-8", "en"},                   // English asked first
        {"en_GB", "", "", "sv_SE.UTF-8", "en"},
        {"", "", "", "pt_BR.UTF-8", "en"},  // a language not spoken
        {"", "", "", "C", "en"},
        {"", "", "", "C.UTF-8", "en"},
        {"de", "", "", "C", "en"},  // C: LANGUAGE is not read
        {"de", "POSIX", "", "de_DE.UTF-8", "en"},
        {"sv", "C.utf8", "", "", "en"},
        {"", "", "C", "de_DE.UTF-8", "en"},  // LC_MESSAGES=C before LANG
    };
    for (const auto& c : cases) {
        const QMap<QByteArray, QByteArray> environment{
            {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        const QString chosen =
            language::ChooseLanguage([&](const char* name) { return environment.value(QByteArray(name)); });
        EXPECT_EQ(chosen, QLatin1String(c.chosen)) << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll
                                                   << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
    }
}

TEST(LanguageChoice, SpeaksFiveLanguagesBesidesEnglish) {
    EXPECT_EQ(language::Translated(),
              (QStringList{QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr"),
                           QStringLiteral("it"), QStringLiteral("sv")}));
    for (const QString& spoken : language::Translated()) {
        InLanguage in(spoken);
        EXPECT_TRUE(in.found()) << spoken.toStdString() << ": a translation file is missing";
    }
}

// The status line of an import with 1, 2 and 5 teams added and as many failed, in each language:
// each count takes its language's own plural form.
TEST(LanguagePlurals, StatusLineCountsTeamsInEachLanguage) {
    const struct {
        const char* language;
        const char* one;
        const char* two;
        const char* five;
    } cases[] = {
        {"en", "Added 1 team; 1 team could not be imported.", "Added 2 teams; 2 teams could not be imported.",
         "Added 5 teams; 5 teams could not be imported."},
        {"de", "1 Team hinzugefügt; 1 Team konnte nicht importiert werden.",
         "2 Teams hinzugefügt; 2 Teams konnten nicht importiert werden.",
         "5 Teams hinzugefügt; 5 Teams konnten nicht importiert werden."},
        {"sv", "Lade till 1 lag; 1 lag kunde inte importeras.",
         "Lade till 2 lag; 2 lag kunde inte importeras.", "Lade till 5 lag; 5 lag kunde inte importeras."},
        {"it", "Aggiunta 1 squadra; 1 squadra non è stata importata.",
         "Aggiunte 2 squadre; 2 squadre non sono state importate.",
         "Aggiunte 5 squadre; 5 squadre non sono state importate."},
        {"es", "Añadido 1 equipo; 1 equipo no se pudo importar.",
         "Añadidos 2 equipos; 2 equipos no se pudieron importar.",
         "Añadidos 5 equipos; 5 equipos no se pudieron importar."},
        {"fr", "1 équipe ajoutée; 1 équipe n'a pas pu être importée.",
         "2 équipes ajoutées; 2 équipes n'ont pas pu être importées.",
         "5 équipes ajoutées; 5 équipes n'ont pas pu être importées."},
    };
    for (const auto& c : cases) {
        InLanguage in(QString::fromLatin1(c.language));
        ASSERT_TRUE(in.found()) << c.language;
        const std::pair<int, const char*> counts[] = {{1, c.one}, {2, c.two}, {5, c.five}};
        for (const auto& [n, line] : counts) {
            collect::ImportTally tally;
            tally.teamsAdded = n;
            tally.teamsFailed = n;
            EXPECT_EQ(collect::ImportSummary(tally), QString::fromUtf8(line)) << c.language << " " << n;
        }
    }
}

// The program itself: LANG=C gives its English texts exactly, a German locale its German ones,
// Qt's own texts (the usage line) included.
TEST(LanguageChoice, TheProgramAnswersInTheLanguageOfItsEnvironment) {
    const auto help = [](const QString& lang) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), lang);
        program.setProcessEnvironment(environment);
        program.start(test::binDir() + QStringLiteral("/brantolo"), {QStringLiteral("--help")});
        program.waitForFinished(30000);
        return QString::fromUtf8(program.readAllStandardOutput());
    };
    const QString english = help(QStringLiteral("C"));
    EXPECT_TRUE(english.contains(
        QLatin1String("Pulls whole divisions of the football-management game into one player grid.")))
        << english.toStdString();
    EXPECT_TRUE(english.startsWith(QLatin1String("Usage: "))) << english.toStdString();
    const QString german = help(QStringLiteral("de_DE.UTF-8"));
    EXPECT_TRUE(german.contains(QString::fromUtf8("Lädt ganze Ligen des Fußballmanager-Spiels")))
        << german.toStdString();
    EXPECT_TRUE(german.startsWith(QLatin1String("Aufruf: "))) << german.toStdString();
}

}  // namespace
}  // namespace brantolo
