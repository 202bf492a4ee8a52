// Settings kept in an XML file or in the caller's JSON object instead of the
// race database.

#include "core/entities/setting.h"
#include "core/kxexception.h"
#include "dal/jsonsettingsdal.h"
#include "dal/xmlsettingsdal.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Dal_QxORM::JsonSettingsDal;
using Dal_QxORM::XmlSettingsDal;
using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Setting;

namespace {

EntityPtr<Setting> setting(const QString& name, const QString& value)
{
    const auto setting = QSharedPointer<Setting>::create(QVariant(QStringLiteral("ignored key")));
    setting->setParameterName(name);
    setting->setDataValue(value);
    return setting;
}

// "name=value" of every setting listed, in list order.
QStringList pairsOf(const EntityList<Setting>& settings)
{
    QStringList pairs;
    for (const EntityPtr<Setting>& setting : settings) {
        EXPECT_FALSE(setting->idSetting().isValid());
        EXPECT_FALSE(setting->idRace());
        pairs.append(setting->ParameterName() + QLatin1Char('=') + setting->DataValue());
    }
    return pairs;
}

const QByteArray WrittenLayout = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<SettingsMap>\n"
                                 "    <A>\n"
                                 "        <B>5</B>\n"
                                 "    </A>\n"
                                 "    <C>7</C>\n"
                                 "</SettingsMap>\n";

class XmlSettings : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name = QStringLiteral("settings.xml")) const { return m_dir.filePath(name); }

    QByteArray content(const QString& name = QStringLiteral("settings.xml")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    void write(const QByteArray& text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The message of the KxException the store's construction throws.
    QString constructionFailure(const QString& file) const
    {
        try {
            XmlSettingsDal store(file);
        } catch (const Exceptions::KxException& error) {
            return error.message;
        }
        return QStringLiteral("(no exception)");
    }

    QTemporaryDir m_dir;
};

TEST_F(XmlSettings, ANewFileIsCreatedEmptyAndWrittenInTheLayoutAtTheEnd)
{
    {
        XmlSettingsDal store(path());
        EXPECT_TRUE(QFile::exists(path()));
        EXPECT_EQ(content(), QByteArray());
        store.add(setting(QStringLiteral("C"), QStringLiteral("7")));
        EXPECT_EQ(store.add(setting(QStringLiteral("A/B"), QStringLiteral("5")))->DataValue(), QStringLiteral("5"));
    }
    EXPECT_EQ(content(), WrittenLayout);

    XmlSettingsDal reread(path());
    EXPECT_EQ(pairsOf(reread.list(false)), (QStringList{QStringLiteral("A/B=5"), QStringLiteral("C=7")}));
    EXPECT_EQ(reread.get(QVariant(QStringLiteral("any race")), QStringLiteral("A/B")), QVariant(QStringLiteral("5")));
    EXPECT_FALSE(reread.get(QVariant(), QStringLiteral("A")).isValid());
}

TEST_F(XmlSettings, AFileThatIsOnlyReadIsLeftAsItWas)
{
    const QByteArray handWritten = "<?xml version=\"1.0\"?><!-- kept --><SettingsMap><A><B>5</B></A>"
                                   "<Port>4001</Port></SettingsMap>";
    write(handWritten);
    {
        XmlSettingsDal store(path());
        EXPECT_EQ(pairsOf(store.listFilter(QVariant(QStringLiteral("race")))),
                  (QStringList{QStringLiteral("A/B=5"), QStringLiteral("Port=4001")}));
        EXPECT_EQ(store.get(QVariant(), QStringLiteral("Port")), QVariant(QStringLiteral("4001")));
    }
    EXPECT_EQ(content(), handWritten);
}

// Saving settings into an existing file writes them, through a whole new
// file that replaces the old one.
TEST_F(XmlSettings, SettingsSavedToAnExistingFileAreWritten)
{
    write(WrittenLayout);
    {
        XmlSettingsDal store(path());
        store.add(setting(QStringLiteral("C"), QStringLiteral("8")));
        store.add(setting(QStringLiteral("D"), QStringLiteral("9")));
        store.remove(setting(QStringLiteral("A/B"), QString()));
    }
    XmlSettingsDal reread(path());
    EXPECT_EQ(pairsOf(reread.list(false)), (QStringList{QStringLiteral("C=8"), QStringLiteral("D=9")}));

    reread.clear();
    reread.save();
    EXPECT_EQ(content(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SettingsMap/>\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("settings.xml")});
}

TEST_F(XmlSettings, AFailedWriteIsReported)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    const QString file = path(QStringLiteral("sub/settings.xml"));
    auto store = std::make_unique<XmlSettingsDal>(file);
    store->add(setting(QStringLiteral("A"), QStringLiteral("1")));
    ASSERT_TRUE(QDir(path(QStringLiteral("sub"))).removeRecursively());
    try {
        store->save();
        ADD_FAILURE() << "no exception";
    } catch (const Exceptions::KxException& error) {
        EXPECT_TRUE(error.message.startsWith(QStringLiteral("unable to write settings file:")))
            << error.message.toStdString();
    }
    // A store released without a caller to tell logs the failure.
    LogCapture log;
    store.reset();
    ASSERT_FALSE(log.messages().isEmpty());
    EXPECT_TRUE(log.messages()[0].contains(QStringLiteral("unable to write settings file:")))
        << log.messages()[0].toStdString();
    EXPECT_EQ(log.types()[0], QtCriticalMsg);
}

TEST_F(XmlSettings, AMalformedFileIsRefusedAndLeftAsItWas)
{
    for (const QByteArray& broken : {QByteArray("<SettingsMap><A>5</B></SettingsMap>"),
                                     QByteArray("<SettingsMap><A>5</A>"), QByteArray()}) {
        SCOPED_TRACE(broken.toStdString());
        write(broken);
        const QString message = constructionFailure(path());
        EXPECT_TRUE(message.startsWith(QStringLiteral("unable to read settings file:"))) << message.toStdString();
        EXPECT_GT(message.size(), QStringLiteral("unable to read settings file:").size());
        EXPECT_EQ(content(), broken);
    }
}

TEST_F(XmlSettings, AFileThatCanBeNeitherReadNorCreatedIsRefused)
{
    EXPECT_EQ(constructionFailure(path(QStringLiteral("missing/settings.xml"))),
              QStringLiteral("unable to open settings file"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing"))));
}

TEST_F(XmlSettings, KeysValuesAndReplacementsRoundTrip)
{
    {
        XmlSettingsDal store(path());
        store.add(setting(QStringLiteral("Race/Start"), QStringLiteral("1")));
        store.update(setting(QStringLiteral("Race/Laps"), QStringLiteral("3")));
        store.update(EntityList<Setting>{setting(QStringLiteral("Race/Start"), QStringLiteral("2")),
                                         setting(QStringLiteral("Name"), QStringLiteral("Süd & <Nord>"))});
        store.add(setting(QStringLiteral("Empty"), QString()));
        store.add(setting(QStringLiteral("Blank"), QStringLiteral("   ")));
        EXPECT_EQ(pairsOf(store.list(1, 1, false)),
                  (QStringList{QStringLiteral("Blank=   "), QStringLiteral("Empty="),
                               QStringLiteral("Name=Süd & <Nord>"), QStringLiteral("Race/Laps=3"),
                               QStringLiteral("Race/Start=2")}));
    }
    // Entries of one first part are sibling elements of the same name; an
    // empty or blank value is written but not read back.
    EXPECT_EQ(content().count("<Race>"), 2);
    EXPECT_TRUE(content().contains("<Blank>"));
    XmlSettingsDal reread(path());
    EXPECT_EQ(pairsOf(reread.list(false)),
              (QStringList{QStringLiteral("Name=Süd & <Nord>"), QStringLiteral("Race/Laps=3"),
                           QStringLiteral("Race/Start=2")}));
}

TEST_F(XmlSettings, OperationsWithoutMeaningAreLoggedAndDoNothing)
{
    XmlSettingsDal store(path());
    LogCapture log;
    EXPECT_FALSE(store.getSingle(QVariant(QStringLiteral("k")), false));
    store.copyFromRace(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")));
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtCriticalMsg, QtCriticalMsg}));
    EXPECT_TRUE(store.list(false).isEmpty());
}

TEST(JsonSettings, ChangesGoStraightIntoTheCallersObject)
{
    QJsonObject object{{QStringLiteral("Port"), QStringLiteral("4001")}};
    JsonSettingsDal store(&object);
    const EntityPtr<Setting> added = setting(QStringLiteral("Laps"), QStringLiteral("3"));
    EXPECT_EQ(store.add(added), added);
    store.update(setting(QStringLiteral("Port"), QStringLiteral("4002")));
    store.update(EntityList<Setting>{setting(QStringLiteral("A/B"), QStringLiteral("x"))});
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("Port"), QStringLiteral("4002")},
                                   {QStringLiteral("Laps"), QStringLiteral("3")},
                                   {QStringLiteral("A/B"), QStringLiteral("x")}}));
    EXPECT_EQ(pairsOf(store.list(false)),
              (QStringList{QStringLiteral("A/B=x"), QStringLiteral("Laps=3"), QStringLiteral("Port=4002")}));

    EXPECT_FALSE(store.remove(setting(QStringLiteral("Laps"), QString())));
    EXPECT_FALSE(object.contains(QStringLiteral("Laps")));
    store.clear();
    EXPECT_TRUE(object.isEmpty());
    EXPECT_TRUE(store.listFilter(QVariant(QStringLiteral("race"))).isEmpty());
}

TEST(JsonSettings, ValuesKeepTheirJsonType)
{
    QJsonObject object{{QStringLiteral("Text"), QStringLiteral("a")},
                       {QStringLiteral("Number"), 12},
                       {QStringLiteral("Flag"), true}};
    JsonSettingsDal store(&object);
    EXPECT_EQ(store.get(QVariant(), QStringLiteral("Text")), QVariant(QStringLiteral("a")));
    EXPECT_EQ(store.get(QVariant(), QStringLiteral("Number")).toInt(), 12);
    EXPECT_EQ(store.get(QVariant(), QStringLiteral("Flag")), QVariant(true));
    EXPECT_FALSE(store.get(QVariant(), QStringLiteral("Missing")).isValid());
    // A value that is no string lists as an empty value.
    EXPECT_EQ(pairsOf(store.list(false)),
              (QStringList{QStringLiteral("Flag="), QStringLiteral("Number="), QStringLiteral("Text=a")}));
    LogCapture log;
    EXPECT_FALSE(store.getSingle(QVariant(QStringLiteral("k")), false));
    store.copyFromRace(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")));
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtCriticalMsg, QtCriticalMsg}));
}

} // namespace
