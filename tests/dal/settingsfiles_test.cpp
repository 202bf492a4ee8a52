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
#include <random>

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;
using Dal_QxORM::JsonSettingsDal;
using Dal_QxORM::XmlSettingsDal;
using Entities::EntityList;
using Entities::EntityPtr;
using Entities::Setting;

namespace {

// Settings are put through two stores and read back, one keeping them in an XML file and one in a
// JSON object owned by the caller. The XML store reads its file when constructed, holds changes in
// memory and writes them on save or at the latest when it is destroyed, so tests close it in an
// inner scope before they look at the file. The JSON store changes the caller's object at once.
// Files, names and values the XML store cannot handle raise a KxException, whose message the tests
// compare. Both stores are checked through the same "name=value" lists.
EntityPtr<Setting> setting(const QString& name, const QString& value)
{
    // The stores go by the parameter name. This key must not turn up again, which pairsOf checks
    // by expecting settings without an id.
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

// Entries are ordered by name, not by when they were added: the test that writes this text adds C
// before A/B. It also serves as an existing file to load.
const QByteArray WrittenLayout = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<SettingsMap>\n"
                                 "    <A>\n"
                                 "        <B>5</B>\n"
                                 "    </A>\n"
                                 "    <C>7</C>\n"
                                 "</SettingsMap>\n";

// Each test gets a temporary directory of its own, so files of the same name never meet.
class XmlSettings : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name = QStringLiteral("settings.xml")) const { return m_dir.filePath(name); }

    // A missing file gives a marker text, so it can be told from an existing empty file, which
    // gives an empty array.
    QByteArray content(const QString& name = QStringLiteral("settings.xml")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // WriteOnly truncates, so the text replaces whatever the file held. The QFile closes on
    // return, which flushes it before a store opens the same path.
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

    // Removes the directory and its files when the fixture goes. Stores local to a test body are
    // destroyed earlier, so their last write still finds the directory.
    QTemporaryDir m_dir;
};

TEST_F(XmlSettings, ANewFileIsCreatedEmptyAndWrittenInTheLayoutAtTheEnd)
{
    {
        // The inner scope matters: construction only creates the file, and the text appears when
        // the store is destroyed.
        XmlSettingsDal store(path());
        EXPECT_TRUE(QFile::exists(path()));
        EXPECT_EQ(content(), QByteArray());
        store.add(setting(QStringLiteral("C"), QStringLiteral("7")));
        EXPECT_EQ(store.add(setting(QStringLiteral("A/B"), QStringLiteral("5")))->DataValue(), QStringLiteral("5"));
    }
    EXPECT_EQ(content(), WrittenLayout);

    XmlSettingsDal reread(path());
    EXPECT_EQ(pairsOf(reread.list(false)), (QStringList{QStringLiteral("A/B=5"), QStringLiteral("C=7")}));
    // The race makes no difference here, as the file holds one set of settings for all.
    EXPECT_EQ(reread.get(QVariant(QStringLiteral("any race")), QStringLiteral("A/B")), QVariant(QStringLiteral("5")));
    // A is only the parent element of B, not a setting, so it has no value.
    EXPECT_FALSE(reread.get(QVariant(), QStringLiteral("A")).isValid());
}

TEST_F(XmlSettings, AFileThatIsOnlyReadIsLeftAsItWas)
{
    // The comment and the missing line breaks differ from the layout the store writes, so any
    // rewrite would show in the comparison.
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
        // Adding a name that exists replaces its value, so C goes from 7 to 8.
        store.add(setting(QStringLiteral("C"), QStringLiteral("8")));
        store.add(setting(QStringLiteral("D"), QStringLiteral("9")));
        // Removal goes by name alone; the empty value does not have to match the stored 5.
        store.remove(setting(QStringLiteral("A/B"), QString()));
    }
    XmlSettingsDal reread(path());
    EXPECT_EQ(pairsOf(reread.list(false)), (QStringList{QStringLiteral("C=8"), QStringLiteral("D=9")}));

    reread.clear();
    // A cleared store still writes its root element. A file of no bytes would be refused when it
    // is next opened.
    reread.save();
    EXPECT_EQ(content(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SettingsMap/>\n"));
    // Nothing but the settings file may remain: the new file that replaces the old one must not
    // leave a second name behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("settings.xml")});
}

TEST_F(XmlSettings, AFailedWriteIsReported)
{
    // The directory has to exist at first, because the constructor creates the file in it.
    // Removing it afterwards makes the write fail, not the construction.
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
    // A wrong end tag, a root that is never closed, and a file of no bytes.
    for (const QByteArray& broken : {QByteArray("<SettingsMap><A>5</B></SettingsMap>"),
                                     QByteArray("<SettingsMap><A>5</A>"), QByteArray()}) {
        SCOPED_TRACE(broken.toStdString());
        write(broken);
        const QString message = constructionFailure(path());
        EXPECT_TRUE(message.startsWith(QStringLiteral("unable to read settings file:"))) << message.toStdString();
        // A longer text than the prefix means that a reason follows it.
        EXPECT_GT(message.size(), QStringLiteral("unable to read settings file:").size());
        EXPECT_EQ(content(), broken);
    }
}

TEST_F(XmlSettings, AFileThatCanBeNeitherReadNorCreatedIsRefused)
{
    EXPECT_EQ(constructionFailure(path(QStringLiteral("missing/settings.xml"))),
              QStringLiteral("unable to open settings file"));
    // The store creates a missing file but not a missing directory.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing"))));
}

TEST_F(XmlSettings, KeysValuesAndReplacementsRoundTrip)
{
    {
        XmlSettingsDal store(path());
        store.add(setting(QStringLiteral("Race/Start"), QStringLiteral("1")));
        // Updating a name that is not stored yet adds it, so Race/Laps appears without an earlier
        // add.
        store.update(setting(QStringLiteral("Race/Laps"), QStringLiteral("3")));
        store.update(EntityList<Setting>{setting(QStringLiteral("Race/Start"), QStringLiteral("2")),
                                         setting(QStringLiteral("Name"), QStringLiteral("Süd & <Nord>"))});
        store.add(setting(QStringLiteral("Empty"), QString()));
        store.add(setting(QStringLiteral("Blank"), QStringLiteral("   ")));
        // The two numbers do not shorten the list: all five settings come back, in order of name.
        EXPECT_EQ(pairsOf(store.list(1, 1, false)),
                  (QStringList{QStringLiteral("Blank=   "), QStringLiteral("Empty="),
                               QStringLiteral("Name=Süd & <Nord>"), QStringLiteral("Race/Laps=3"),
                               QStringLiteral("Race/Start=2")}));
    }
    // Entries of one first part are sibling elements of the same name; an
    // empty or blank value reads back as it was written.
    EXPECT_EQ(content().count("<Race>"), 2);
    // No indentation may be put inside an element that holds a value, since it would become part
    // of the value.
    EXPECT_TRUE(content().contains("<Blank>   </Blank>"));
    XmlSettingsDal reread(path());
    EXPECT_EQ(pairsOf(reread.list(false)),
              (QStringList{QStringLiteral("Blank=   "), QStringLiteral("Empty="), QStringLiteral("Name=Süd & <Nord>"),
                           QStringLiteral("Race/Laps=3"), QStringLiteral("Race/Start=2")}));
}

TEST_F(XmlSettings, OperationsWithoutMeaningAreLoggedAndDoNothing)
{
    XmlSettingsDal store(path());
    // Capturing begins once the store exists, so the two critical messages below come from the two
    // calls, one each.
    LogCapture log;
    EXPECT_FALSE(store.getSingle(QVariant(QStringLiteral("k")), false));
    store.copyFromRace(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")));
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtCriticalMsg, QtCriticalMsg}));
    EXPECT_TRUE(store.list(false).isEmpty());
}

// --- What the store writes, it reads back ---

namespace {

// A map compares by name and value without regard to the order of the list, which suits random
// keys.
QMap<QString, QString> mapOf(XmlSettingsDal& store)
{
    QMap<QString, QString> settings;
    for (const EntityPtr<Setting>& setting : store.list(false))
        settings.insert(setting->ParameterName(), setting->DataValue());
    return settings;
}

// The message of the KxException a call throws.
template <typename Call>
QString failureOf(Call call)
{
    // The fallback text begins like none of the expected messages, so a call that fails to throw
    // shows up in the comparison.
    try {
        call();
    } catch (const Exceptions::KxException& error) {
        return error.message;
    }
    return QStringLiteral("(no exception)");
}

// Random settings as an operator's files and a careless program could make
// them: keys deep and shallow, many under one parent, names of several
// scripts, values with markup, line ends, blanks and characters beyond the
// basic plane.
class RandomSettings
{
public:
    // The same seed gives the same settings on every run, so a failure can be repeated.
    explicit RandomSettings(unsigned seed) : m_random(seed) {}

    QString key()
    {
        // About one key in ten is 20 to 300 parts deep, the others 1 to 4.
        const int depth = chance(10) ? pick(20, 300) : pick(1, 4);
        QStringList parts;
        // A wide first level, narrow ones below: siblings share parents.
        parts << name(40);
        while (parts.size() < depth)
            parts << name(4);
        return parts.join(QLatin1Char('/'));
    }

    QString value()
    {
        // Some pieces are awkward for XML. A parser turns a raw carriage return into a line feed,
        // so it survives only as a character reference, and "&amp;" must come back as these five
        // characters, not as a single "&".
        static const QStringList pieces = {"x", " ", "\t", "\n", "\r", "\r\n", "<", ">", "&", "]]>", "\"", "'",
                                           "&amp;", "€", "😀", "\u00a0", "SettingsMap", "/", "<?xml", "-->"};
        QString value;
        // The count may be 0, so empty values occur too.
        for (int count = pick(0, 8); count > 0; --count)
            value += pieces[pick(0, pieces.size() - 1)];
        return value;
    }

private:
    // Both ends are included, so an index into a list has to stop at size() - 1.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // One of `variety` names of a level, drawn from letters that may start
    // an XML name and characters that may follow.
    QString name(int variety)
    {
        static const QStringList starts = {"a", "Z", "_", "é", "Ω", "ж", "中", "ア", "SettingsMap"};
        // Digits, the hyphen, the full stop, the middle dot and the combining accent are allowed
        // inside an XML name but not at its beginning, so they are missing from the first list.
        static const QStringList rest = {"b", "9", "-", ".", "_", "é", "·", "\u0300", "中"};
        const int which = pick(0, variety - 1);
        // Seeded from the index and the variety alone, so the same index always spells the same
        // name: index 3 of 4 uses seed 3 * 7919 + 4 = 23761. That is how different keys come to
        // share parents.
        std::mt19937 shape(unsigned(which) * 7919u + unsigned(variety));
        QString text = starts[shape() % starts.size()];
        // Zero to three more pieces follow the first.
        for (int length = int(shape() % 4); length > 0; --length)
            text += rest[shape() % rest.size()];
        return text;
    }

    // Shared by key() and value(), so the order of the calls decides the sequence: swapping them
    // in a test gives other settings for the same seed.
    std::mt19937 m_random;
};

} // namespace

TEST_F(XmlSettings, RandomSettingsReadBackAsTheyWereWritten)
{
    RandomSettings random(20260214);
    QMap<QString, QString> written;
    {
        XmlSettingsDal store(path());
        for (int count = 0; count < 400; ++count) {
            const QString key = random.key();
            const QString value = random.value();
            // A key may come up twice, and then store and map both keep the later value. One key
            // may also be the parent path of another, which takes separate elements, since an
            // element with child elements holds no value.
            store.add(setting(key, value));
            written.insert(key, value);
        }
        // Compared in memory first, so a difference after rereading can only come from writing or
        // parsing.
        ASSERT_EQ(mapOf(store), written);
    }
    // Read only after the inner scope has ended, when the store has written its file.
    const QByteArray first = content();
    XmlSettingsDal reread(path());
    EXPECT_EQ(mapOf(reread), written);
    // Written again, the text is the same.
    reread.save();
    // Equal bytes show that order and escaping depend on the settings alone, not on the order in
    // which they were added.
    EXPECT_EQ(content(), first);
}

TEST_F(XmlSettings, NamesAndValuesAFileCannotCarryAreRefusedAndStoreNothing)
{
    struct Case {
        QString name;
        QString value;
        const char* reason;
    };
    // The names fail for an empty part or for a part that is no plain element name; a colon is
    // refused as well. The values hold characters XML 1.0 does not allow: control characters,
    // U+FFFE and halves of surrogate pairs, such as 0xD800 followed by an ordinary "x".
    const Case cases[] = {
        {"", "1", "the name is empty"},
        {"A//B", "1", "the name has an empty part"},
        {"/A", "1", "the name has an empty part"},
        {"A/", "1", "the name has an empty part"},
        {"A/1B", "1", "\"1B\" is not an XML element name"},
        {"Lane 1", "1", "\"Lane 1\" is not an XML element name"},
        {"a:b", "1", "\"a:b\" is not an XML element name"},
        {"A<B", "1", "\"A<B\" is not an XML element name"},
        {"A x=\"1\"", "1", "\"A x=\"1\"\" is not an XML element name"},
        {"·A", "1", "\"·A\" is not an XML element name"},
        {"A", QString(QChar(1)), "the value holds the character U+0001"},
        {"A", QStringLiteral("ok") + QChar(0x1f), "the value holds the character U+001F"},
        {"A", QString(QChar(0xD800)) + "x", "the value holds the character U+D800"},
        {"A", QString(QChar(0xDC00)), "the value holds the character U+DC00"},
        {"A", QString(QChar(0xFFFE)), "the value holds the character U+FFFE"},
        {"A", QString(QChar(0)), "the value holds the character U+0000"},
    };
    XmlSettingsDal store(path());
    // A setting stored beforehand shows that a refusal neither adds anything nor loses what was
    // there.
    store.add(setting(QStringLiteral("Kept"), QStringLiteral("1")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " = " + c.value.toStdString());
        const QString added = failureOf([&] { store.add(setting(c.name, c.value)); });
        EXPECT_TRUE(added.startsWith(QStringLiteral("unable to store setting:"))) << added.toStdString();
        EXPECT_TRUE(added.contains(QString::fromUtf8(c.reason))) << added.toStdString();
        // A list with one such setting changes nothing, not even the
        // settings before it.
        const QString updated = failureOf([&] {
            store.update(EntityList<Setting>{setting(QStringLiteral("Before"), QStringLiteral("2")),
                                             setting(c.name, c.value)});
        });
        EXPECT_TRUE(updated.startsWith(QStringLiteral("unable to store setting:"))) << updated.toStdString();
        // Checked after both the add and the update, so neither may leave a trace.
        EXPECT_EQ(pairsOf(store.list(false)), QStringList{QStringLiteral("Kept=1")});
    }
}

TEST_F(XmlSettings, OnlyElementsWithoutElementsAreSettingsAndTextBesideThemIsIgnored)
{
    struct Case {
        const char* name;
        QByteArray text;
        QStringList settings;
    };
    // An element with child elements is only part of a name, and its own text is dropped, as with
    // x and y around B. In an element without children, character data, references and text join
    // into one value around comments, and blanks are kept.
    const Case cases[] = {
        {"text in the root", "<SettingsMap>junk<A>1</A>more</SettingsMap>", {"A=1"}},
        {"text beside elements", "<SettingsMap><A>x<B>1</B>y</A></SettingsMap>", {"A/B=1"}},
        {"empty and blank elements", "<SettingsMap><A/><B>  </B><C></C></SettingsMap>", {"A=", "B=  ", "C="}},
        {"a part named as the root", "<SettingsMap><A><SettingsMap><B>1</B></SettingsMap></A></SettingsMap>",
         {"A/SettingsMap/B=1"}},
        {"character data, references and comments",
         "<SettingsMap><A><![CDATA[<x>]]>&#13;&lt;<!-- no --></A></SettingsMap>", {"A=<x>\r<"}},
        {"an empty root", "<SettingsMap/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        XmlSettingsDal store(path());
        EXPECT_EQ(pairsOf(store.list(false)), c.settings);
    }
}

TEST_F(XmlSettings, FilesThatAreNoSettingsFileAreRefusedWithTheirReason)
{
    // Many settings below one deep chain of elements: each would store the
    // whole chain as its name, far more text than the file holds.
    const int depth = 20000;
    // The file is about 220,000 bytes, but each of its 20,000 settings would be named by 20,000
    // times "a/" and a "b", 40,001 characters. Together that is about 800 million characters, so
    // the store has to give up while reading.
    QByteArray multiplying = "<SettingsMap>" + QByteArray("<a>").repeated(depth) + QByteArray("<b/>").repeated(depth)
                             + QByteArray("</a>").repeated(depth) + "</SettingsMap>";
    struct Case {
        const char* name;
        QByteArray text;
        const char* reason;
    };
    const Case cases[] = {
        {"another root", "<Settings><A>1</A></Settings>", "the root element is not SettingsMap"},
        {"names that multiply", multiplying, "the settings in the file exceed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        const QString message = constructionFailure(path());
        EXPECT_TRUE(message.startsWith(QStringLiteral("unable to read settings file:"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        // A refused file must not be overwritten, not even by the store whose construction failed.
        EXPECT_EQ(content(), c.text);
    }
}

TEST_F(XmlSettings, AKeyAHundredThousandPartsDeepIsWrittenAndReadBack)
{
    // Even levels are "b" and odd ones "a", so a key begins "b/a/b/a". The setting b/c therefore
    // shares its first part with the deep one.
    const auto deepKey = [](int depth) {
        QStringList parts;
        for (int level = 0; level < depth; ++level)
            parts << (level % 2 ? QStringLiteral("a") : QStringLiteral("b"));
        return parts.join(QLatin1Char('/'));
    };
    // Returns the size only after the inner scope has closed the store, as the file is not
    // complete before.
    const auto written = [&](const QString& key, const QString& name) {
        {
            XmlSettingsDal store(path(name));
            store.add(setting(key, QStringLiteral("bottom")));
            store.add(setting(QStringLiteral("b/c"), QStringLiteral("beside")));
        }
        return content(name).size();
    };
    const QString deep = deepKey(100000);
    // Deep levels keep one indentation: the text grows with the depth, not
    // with its square.
    const qsizetype half = written(deepKey(50000), QStringLiteral("half.xml"));
    // Twice the depth may give at most 2.1 times the text. Indentation that grew with each level
    // would make it about four times as long.
    EXPECT_LT(written(deep, QStringLiteral("settings.xml")), half * 21 / 10);
    XmlSettingsDal reread(path());
    EXPECT_EQ(reread.get(QVariant(), deep), QVariant(QStringLiteral("bottom")));
    EXPECT_EQ(reread.get(QVariant(), QStringLiteral("b/c")), QVariant(QStringLiteral("beside")));
    EXPECT_EQ(reread.list(false).size(), 2);
}

TEST(JsonSettings, ChangesGoStraightIntoTheCallersObject)
{
    QJsonObject object{{QStringLiteral("Port"), QStringLiteral("4001")}};
    // The store works on the object through this pointer, so the object has to outlive it.
    JsonSettingsDal store(&object);
    const EntityPtr<Setting> added = setting(QStringLiteral("Laps"), QStringLiteral("3"));
    // The very same pointer comes back, not a copy.
    EXPECT_EQ(store.add(added), added);
    store.update(setting(QStringLiteral("Port"), QStringLiteral("4002")));
    // The slash has no meaning here: A/B is one flat key of the object, not an object A holding B.
    store.update(EntityList<Setting>{setting(QStringLiteral("A/B"), QStringLiteral("x"))});
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("Port"), QStringLiteral("4002")},
                                   {QStringLiteral("Laps"), QStringLiteral("3")},
                                   {QStringLiteral("A/B"), QStringLiteral("x")}}));
    EXPECT_EQ(pairsOf(store.list(false)),
              (QStringList{QStringLiteral("A/B=x"), QStringLiteral("Laps=3"), QStringLiteral("Port=4002")}));

    // The result is false although the key is removed, as the next line shows, so it does not tell
    // whether anything was deleted.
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
    // Read through toInt(), so the test does not depend on which numeric type the variant holds.
    EXPECT_EQ(store.get(QVariant(), QStringLiteral("Number")).toInt(), 12);
    EXPECT_EQ(store.get(QVariant(), QStringLiteral("Flag")), QVariant(true));
    EXPECT_FALSE(store.get(QVariant(), QStringLiteral("Missing")).isValid());
    // A value that is no string lists as an empty value.
    EXPECT_EQ(pairsOf(store.list(false)),
              (QStringList{QStringLiteral("Flag="), QStringLiteral("Number="), QStringLiteral("Text=a")}));
    // As with the XML store, each of the two calls logs one critical message and has no other
    // effect that the test looks for.
    LogCapture log;
    EXPECT_FALSE(store.getSingle(QVariant(QStringLiteral("k")), false));
    store.copyFromRace(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")));
    EXPECT_EQ(log.types(), (QList<QtMsgType>{QtCriticalMsg, QtCriticalMsg}));
}

} // namespace
