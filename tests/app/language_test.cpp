#include "applicationfixture.h"

#include "core/utils.h"
#include "displayboard/devicedisplayboard.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Application;
using UI::Utils;

// The language as the program runs it: the application object installs the
// translation, the main window it built shows it at once, and the name
// tables of the core library come out translated. The translator goes with
// the application object at the end of each test.
using LanguageTest = ApplicationFixture;

TEST_F(LanguageTest, ConfigurationAndProgramNamesAreTranslated)
{
    Application& app = create();
    struct Case {
        const char* language;
        const char* code;
        const char* name;
    };
    const Case configurations[] = {
        {"de_DE", "SW_MA", "Manuell"},
        {"de_DE", "PC_AS", "Oldtimer - Mehrere Eingänge"},
        {"es_ES", "SI_AS", "Esquí alpino"},
        {"it_IT", "GS_RE", "Staffetta"},
        {"zh_CN", "SW_A2", "自动 双侧"},
        // A fixed name stays as it is in every language.
        {"de_DE", "SI_TW", "Speed/Vovida"},
        {"en_EN", "PC_AS", "Vintage cars - Multi lines"},
    };
    for (const Case& c : configurations) {
        app.setCurrentLanguage(QLatin1String(c.language));
        EXPECT_EQ(Utils::getConfigurationName(QLatin1String(c.code)), QString::fromUtf8(c.name))
            << c.language << " " << c.code;
    }
    app.setCurrentLanguage(QStringLiteral("de_DE"));
    EXPECT_EQ(app.getRaceName(QStringLiteral("SW_MA")), QStringLiteral("Schwimmen"));
    EXPECT_EQ(Utils::getProgramName(QStringLiteral("ST")), QStringLiteral("Stoppuhr"));
}

// The boards' name images are drawn on other threads: they learn the
// language from the application as it changes.
TEST_F(LanguageTest, TheBoardsLearnEachLanguageTheApplicationLoads)
{
    Application& app = create();
    for (const char* language : {"ar", "de_DE", "ar", ""}) {
        app.setCurrentLanguage(QLatin1String(language));
        EXPECT_EQ(UI::DeviceDisplayboard::userInterfaceLanguage(), QLatin1String(language));
    }
}

// The language page offers a language when its file can be loaded: from the
// working directory or built in.
TEST_F(LanguageTest, TranslationFilesAreFoundWhereTheyAreLoadedFrom)
{
    const Application& app = create();
    const std::pair<const char*, bool> cases[] = {
        {"QivPro_zh_CN.qm", true},
        {"QivPro_it_IT.qm", true},
        {":/resources/languages/QivPro_de_DE.qm", true},
        {"QivPro_fr_FR.qm", false},
        {"QivPro_zh_CN", false},
        {"", false},
        {"languages/QivPro_zh_CN.qm", false},
    };
    for (const auto& [file, exists] : cases)
        EXPECT_EQ(app.existTranslationFile(QLatin1String(file)), exists) << file;
}

// A file in the working directory comes first; it is the only way to French.
TEST_F(LanguageTest, AFileInTheWorkingDirectoryIsLoadedFirst)
{
    Application& app = create();
    QTemporaryDir directory;
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/resources/languages/QivPro_de_DE.qm"),
                            directory.filePath(QStringLiteral("QivPro_fr_FR.qm"))));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(directory.path()));
    EXPECT_TRUE(app.existTranslationFile(QStringLiteral("QivPro_fr_FR.qm")));
    app.setCurrentLanguage(QStringLiteral("fr_FR"));
    const QString swimming = app.getRaceName(QStringLiteral("SW"));
    QDir::setCurrent(previous);
    EXPECT_EQ(swimming, QStringLiteral("Schwimmen"));
}

// The program's own engine evaluates the texts of the main window again: the
// title of the first page changes with the language and back.
TEST_F(LanguageTest, TheMainWindowShowsTheChosenLanguage)
{
    Application& app = init();
    app.setCurrentLanguage(QStringLiteral("en_EN"));
    ASSERT_NE(app.mainWindow(), nullptr);
    auto* page = app.mainWindow()->findChild<QQuickItem*>(QStringLiteral("initialPage"));
    ASSERT_NE(page, nullptr);
    auto* title = page->findChild<QQuickItem*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("SELECT AN OPTION"));

    const std::pair<const char*, const char*> cases[] = {
        {"it_IT", "SELEZIONA UN'OPZIONE"}, {"de_DE", "OPTION WÄHLEN"}, {"en_EN", "SELECT AN OPTION"}};
    for (const auto& [language, shown] : cases) {
        app.setCurrentLanguage(QLatin1String(language));
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(shown)) << language;
    }
}

} // namespace
} // namespace Kx::Qiv3::Test
