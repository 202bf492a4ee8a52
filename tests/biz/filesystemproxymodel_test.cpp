/*
 * Tests two proxy models over source rows that each test writes out by hand: one gives the entries
 * of a media folder friendly names, the other filters and orders race rows. The fixture gives the
 * file proxy a temporary home folder and a settings store of its own. Each proxy test over rows
 * sets the source, calls componentComplete and then puts a rules check on the proxy. From there
 * the tests compare whole columns, so a wrong order fails as well as a wrong row. The display
 * names are also tested by direct calls, without a source.
 */
#include "biz/filesystemproxymodel.h"
#include "biz/raceslistsproxymodel.h"
#include "proxysourcemodel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using UI::FileSystemProxyModel;
using UI::RacesListsProxyModel;

namespace {

constexpr int FileName = FileSystemProxyModel::FileNameRole;
constexpr int FilePath = FileSystemProxyModel::FilePathRole;

// A home folder and a settings store of the test's own, so that the program
// folders and the media root setting are those of the test.
class FileProxyTest : public ::testing::Test
{
protected:
    // The old home and organization name are saved in the initializer list, before the body
    // replaces them. A proxy must be created after this, since creating one also creates the
    // program folders. The random organization name gives each test an empty QSettings store.
    FileProxyTest()
        : m_previousHome(qgetenv("HOME")), m_previousOrganization(QCoreApplication::organizationName())
    {
        qputenv("HOME", m_home.path().toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("QivProTest-")
                                              + QUuid::createUuid().toString(QUuid::WithoutBraces));
    }

    ~FileProxyTest() override
    {
        // The settings file goes first: QSettings() finds its file by the current organization
        // name, so after the name is restored this line would delete the settings of the previous
        // organization.
        QFile::remove(QSettings().fileName());
        QCoreApplication::setOrganizationName(m_previousOrganization);
        qputenv("HOME", m_previousHome);
    }

    static QString appData() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

    static ProxySourceModel::Row entry(const QString& name, const QString& path)
    {
        return {{FileName, name}, {FilePath, path}};
    }

    // The roles need their names here because setFilterRoleName picks the role by name.
    ProxySourceModel folder{{{FileName, "fileName"}, {FilePath, "filePath"}}};
    QTemporaryDir m_home;

private:
    QByteArray m_previousHome;
    QString m_previousOrganization;
};

TEST_F(FileProxyTest, TheProgramFoldersAreCreatedAndGivenAsFileAddresses)
{
    // Stops the test before a proxy is made if the data location does not follow the temporary
    // home; otherwise the folders would be created outside it.
    ASSERT_TRUE(appData().startsWith(m_home.path()));
    FileSystemProxyModel proxy;
    EXPECT_TRUE(QDir(appData() + "/Presets").exists());
    EXPECT_TRUE(QDir(appData() + "/USB").exists());

    for (const QString& address : {proxy.getPathInternalPresets(), proxy.getPathUSB()}) {
        EXPECT_TRUE(address.startsWith("file:///")) << address.toStdString();
        EXPECT_FALSE(address.startsWith("file:////")) << address.toStdString();
        EXPECT_TRUE(QDir(QUrl(address).toLocalFile()).exists()) << address.toStdString();
    }
    EXPECT_EQ(proxy.getPathUSB(), QUrl::fromLocalFile(appData() + "/USB").toString());
    EXPECT_EQ(proxy.getPathInternalPresets(), QUrl::fromLocalFile(appData() + "/Presets").toString());
    EXPECT_TRUE(proxy.getPathUSB().endsWith("/USB"));
}

TEST_F(FileProxyTest, SystemEntriesAreHiddenAndMediaShownUnderFriendlyNames)
{
    // Seven rows go in and five come out: "lost+found" and the bare "usbhd" are hidden. The second
    // "config" and "usbhd-2" lie outside /tmp/media and keep their own names.
    folder.reset({entry("lost+found", "/tmp/media/lost+found"), entry("usbhd", "/tmp/media/usbhd"),
                  entry("usbhd-1", "/tmp/media/usbhd-1"), entry("config", "/tmp/media/config"),
                  entry("config", "/home/user/config"), entry("usbhd-2", "/mnt/usbhd-2"),
                  entry("race.qdb", "/tmp/media/race.qdb")});
    FileSystemProxyModel proxy;
    proxy.setSource(&folder);
    proxy.componentComplete();
    ModelRulesCheck rules(&proxy);

    EXPECT_EQ(columnOf(proxy, FileName),
              (QVariantList{"USB Flash Drive", "QivPro Configurations Folder", "config", "usbhd-2", "race.qdb"}));
    // Only the shown name is replaced; the path role still gives the real path.
    EXPECT_EQ(proxy.index(0, 0).data(FilePath), QVariant("/tmp/media/usbhd-1"));

    // The filter text reads the source's own names.
    proxy.setFilterRoleName("fileName");
    // The pattern matches three source names, but "usbhd" stays hidden. "USB Flash Drive" remains
    // because its source name is "usbhd-1"; a match on the shown name would drop it.
    proxy.setFilterString("^usbhd");
    EXPECT_EQ(columnOf(proxy, FileName), (QVariantList{"USB Flash Drive", "usbhd-2"}));
}

TEST_F(FileProxyTest, DisplayNamesFollowNameAndPath)
{
    FileSystemProxyModel proxy;
    struct Case
    {
        QVariant value;
        QVariant path;
        QVariant shown;
    };
    // Name and path must both fit. "configuration" is accepted with the path of the config folder,
    // while "Config" fails on its case and "config2" on its path. A missing path leaves the name
    // as it is, and a null name stays null.
    const Case cases[] = {
        {"config", "/tmp/media/config", "QivPro Configurations Folder"},
        {"configuration", "/tmp/media/config", "QivPro Configurations Folder"},
        {"config", "/tmp/media/config2", "config"},
        {"Config", "/tmp/media/config", "Config"},
        {"usbhd-1", "/tmp/media/usbhd-1", "USB Flash Drive"},
        {"usbhd-1", "/tmp/media/usbhd", "usbhd-1"},
        {"usbhd-1", QVariant(), "usbhd-1"},
        {QVariant(), "/tmp/media/config", QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proxy.convertPathString(c.value, c.path), c.shown) << c.value.toString().toStdString();
}

TEST_F(FileProxyTest, TheMediaRootComesFromTheSettings)
{
    // The root is stored with a slash at its end, and entries directly below it must still match.
    // Once it is set, /tmp/media no longer counts as the media root, as the last check shows.
    QSettings().setValue(FileSystemProxyModel::MediaRootSetting, m_home.path() + "/media/");
    FileSystemProxyModel proxy;
    EXPECT_EQ(proxy.convertPathString("usbhd-1", m_home.path() + "/media/usbhd-1"), QVariant("USB Flash Drive"));
    EXPECT_EQ(proxy.convertPathString("config", m_home.path() + "/media/config"),
              QVariant("QivPro Configurations Folder"));
    EXPECT_EQ(proxy.convertPathString("usbhd-1", "/tmp/media/usbhd-1"), QVariant("usbhd-1"));
}

constexpr int RaceDate = RacesListsProxyModel::RaceDateRole;
constexpr int IdProgram = RacesListsProxyModel::IdProgramRole;
constexpr int Path = RacesListsProxyModel::PathRole;

TEST(RacesProxy, RacesOfOneProgramByDateThenPath)
{
    const auto race = [](const QString& path, const QString& program, const QDateTime& date) {
        return ProxySourceModel::Row{{Path, path}, {IdProgram, program}, {RaceDate, date}};
    };
    const QDateTime day1(QDate(2024, 5, 1), QTime(9, 0));
    const QDateTime day2(QDate(2024, 5, 2), QTime(9, 0));
    // The rows are out of order on purpose: two dates, two paths within each date and one race
    // with a null date. That way neither the source order nor a sort by one key alone gives the
    // expected lists.
    ProxySourceModel races({{RaceDate, "RaceDate"}, {IdProgram, "idProgram"}, {Path, "Path"}},
                           {race("/d/c.qdb", "SI", day2), race("/d/b.qdb", "SI", day1), race("/d/x.qdb", "SW", day1),
                            race("/d/a.qdb", "SI", day2), race("/d/n.qdb", "SI", QDateTime())});
    RacesListsProxyModel proxy;
    proxy.setSource(&races);
    // The named sort role does not change the order.
    proxy.setSortRoleName("Path");
    proxy.componentComplete();
    ModelRulesCheck rules(&proxy);
    QSignalSpy programChanged(&proxy, &RacesListsProxyModel::idProgramChanged);

    proxy.setSortOrder(Qt::AscendingOrder);
    // The null date comes first, then b and x of the first day, then a and c of the second. By
    // path alone, a would lead.
    EXPECT_EQ(columnOf(proxy, Path), (QVariantList{"/d/n.qdb", "/d/b.qdb", "/d/x.qdb", "/d/a.qdb", "/d/c.qdb"}));

    proxy.setIdProgram("SI");
    // Setting the same program again must not signal, so the count below stays at 1.
    proxy.setIdProgram("SI");
    EXPECT_EQ(programChanged.count(), 1);
    EXPECT_EQ(columnOf(proxy, Path), (QVariantList{"/d/n.qdb", "/d/b.qdb", "/d/a.qdb", "/d/c.qdb"}));

    proxy.setSortOrder(Qt::DescendingOrder);
    // Descending order turns both keys around: c now stands before a within the same day, and the
    // null date goes last.
    EXPECT_EQ(columnOf(proxy, Path), (QVariantList{"/d/c.qdb", "/d/a.qdb", "/d/b.qdb", "/d/n.qdb"}));

    // A null program lifts the filter, and the "SW" race is counted again.
    proxy.setIdProgram(QVariant());
    EXPECT_EQ(proxy.count(), 5);
}

} // namespace
