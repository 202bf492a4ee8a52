/*
 * Checks the Qt meta-objects of 22 entity classes against a hand-written table of their columns.
 * entityTables holds one row per class; expectedProperties expands a row into the text lines its
 * properties should give, and describeProperty turns each real QMetaProperty into a line of the
 * same form. The tests compare whole vectors of lines, so a missing, extra, renamed, retyped or
 * reordered property or signal shows up as a mismatch. A change to an entity's columns therefore
 * needs the same change in its row, at the same position.
 */
#include "core/entities/athlete.h"
#include "core/entities/changelog.h"
#include "core/entities/configuration.h"
#include "core/entities/displayboard.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/event.h"
#include "core/entities/group.h"
#include "core/entities/groupbib.h"
#include "core/entities/historicalevent.h"
#include "core/entities/historicalpoint.h"
#include "core/entities/log.h"
#include "core/entities/nextto.h"
#include "core/entities/point.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/entities/ranking.h"
#include "core/entities/rundefinition.h"
#include "core/entities/setting.h"
#include "core/entities/software.h"
#include "core/entities/startinglist.h"
#include "core/entities/startinglistrelay.h"
#include "core/entities/synchronizatione.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>

#include <string>
#include <vector>

using namespace Kx::Qiv3::Entities;

namespace {

// The columns of an entity in declaration order, with their declared types.
// A nullable column is given by its optional type; its plain twin follows it.
struct Column {
    // Serves as the property name and, with Changed() appended, as the name of the notify signal.
    const char* name;
    // Compared as text with QMetaProperty::typeName(), so the spelling counts: an equivalent
    // typedef under another name does not match.
    const char* type;
};

// One row of the table. The order of its columns matters, since both the property test and the
// signal test compare position by position.
struct EntityColumns {
    // Points at the class's staticMetaObject, which lives as long as the program, so nothing here
    // owns or frees it.
    const QMetaObject* meta;
    // Written without the namespace, which the class name test puts in front. It also labels
    // failures through SCOPED_TRACE.
    const char* className;
    std::vector<Column> columns;
};

// Shorthands for the type names in the table. The first six mark columns that yield a single
// property, while the O forms yield two.
const char* const S = "QString";
// Integers are spelled qlonglong when plain but qint64 inside an optional (see OI); plainTypeOf
// maps the second spelling to the first.
const char* const I = "qlonglong";
const char* const D = "double";
const char* const B = "bool";
const char* const T = "QDateTime";
const char* const V = "QVariant";
const char* const OS = "boost::optional<QString>";
const char* const OI = "boost::optional<qint64>";
const char* const OD = "boost::optional<double>";
const char* const OB = "boost::optional<bool>";
const char* const OT = "boost::optional<QDateTime>";

// Builds the table on the first call and hands out the same vector by reference afterwards. Rows
// may stand in any order, as each is checked on its own; columns may not. Relation types such as
// EntityPtr<Race> are written out in full and count as plain types, so they get no twin.
const std::vector<EntityColumns>& entityTables()
{
    static const std::vector<EntityColumns> tables = {
        {&Race::staticMetaObject, "Race",
         {{"idRace", V}, {"Category", OS}, {"RaceName", S}, {"Sex", OS}, {"RaceDate", OT}, {"Place", OS},
          {"SessionId", OS}, {"Operator", OS}, {"idConfiguration", "EntityPtr<Configuration>"},
          {"Athletes", "EntityList<Athlete>"}, {"Points", "EntityList<Point>"}, {"Groups", "EntityList<Group>"},
          {"Settings", "EntityList<Setting>"}, {"NextTos", "EntityList<NextTo>"},
          {"RunDefinitions", "EntityList<RunDefinition>"}, {"Displayboards", "EntityList<Displayboard>"},
          {"DualTimerItems", "EntityList<DualTimerItem>"}, {"StartingLists", "EntityList<StartingList>"},
          {"Events", "EntityList<Event>"}}},
        {&Program::staticMetaObject, "Program",
         {{"idProgram", S}, {"RowIndex", OI}, {"ProgramName", S}, {"Configurations", "EntityList<Configuration>"}}},
        {&Configuration::staticMetaObject, "Configuration",
         {{"idConfiguration", S}, {"RowIndex", I}, {"ConfigurationName", S}, {"VersionType", I},
          {"idProgram", "EntityPtr<Program>"}, {"Races", "EntityList<Race>"}}},
        {&Setting::staticMetaObject, "Setting",
         {{"idSetting", V}, {"ParameterName", S}, {"DataValue", S}, {"idRace", "EntityPtr<Race>"}}},
        {&Software::staticMetaObject, "Software",
         {{"idSoftware", V}, {"SoftwareName", S}, {"MajorVersion", I}, {"MinorVersion", I}, {"RevisionVersion", I},
          {"BuildVersion", I}}},
        {&Synchronizatione::staticMetaObject, "Synchronizatione",
         {{"idSynchronization", I}, {"Origin", I}, {"Timestamp", I}, {"Offset", OI}, {"SourceOrigin", OI}}},
        {&Athlete::staticMetaObject, "Athlete",
         {{"idAthlete", V}, {"BibNumber", OI}, {"Surname", OS}, {"Name", OS}, {"AuxiliaryName", OS}, {"Nation", OS},
          {"Sex", OS}, {"BirthDate", OS}, {"Category", OS}, {"GroupName", OS}, {"Club", OS}, {"Code", OS},
          {"Notes", OS}, {"StartingListRelays", "EntityList<StartingListRelay>"}, {"idRace", "EntityPtr<Race>"},
          {"StartingLists", "EntityList<StartingList>"}}},
        {&StartingList::staticMetaObject, "StartingList",
         {{"idStartingList", V}, {"BibNumber", OI}, {"Run", OI}, {"Heat", OI}, {"Lane", OI}, {"RowIndex", OI},
          {"Notes", OS}, {"StartTime", OT}, {"Gap", OT}, {"Aux", OI}, {"Reference", OI},
          {"StartingListRelays", "EntityList<StartingListRelay>"}, {"idRace", "EntityPtr<Race>"},
          {"idAthlete", "EntityPtr<Athlete>"}}},
        {&StartingListRelay::staticMetaObject, "StartingListRelay",
         {{"idStartingListRelay", V}, {"idStartingList", "EntityPtr<StartingList>"},
          {"idAthlete", "EntityPtr<Athlete>"}}},
        {&Group::staticMetaObject, "Group",
         {{"idGroup", V}, {"Run", I}, {"GroupIndex", I}, {"GroupName", OS}, {"StartTime", OT}, {"IsStartGroup", OB},
          {"TotalLaps", OI}, {"Header", OI}, {"GroupBibs", "EntityList<GroupBib>"}, {"idRace", "EntityPtr<Race>"}}},
        {&GroupBib::staticMetaObject, "GroupBib",
         {{"idGroupBib", V}, {"BibFrom", I}, {"BibTo", I}, {"idGroup", "EntityPtr<Group>"}}},
        {&Event::staticMetaObject, "Event",
         {{"idEvent", V}, {"LastModifiedDate", I}, {"RowIndex", I}, {"BibNumber", I}, {"Run", I}, {"Ticks", OI},
          {"TicksAux", OI}, {"PhysicalChannel", I}, {"LogicalChannel", I}, {"Penalty", OD}, {"RadioSpeed", OI},
          {"Aux", OI}, {"Flag", I}, {"TimeCorrection", OI}, {"Extra", OS}, {"Aux2", OI}, {"DeviceId", OI},
          {"X", OD}, {"Y", OD}, {"Z", OD}, {"idSync", OI}, {"SyncOrigin", OI}, {"DeviceType", OS},
          {"DeviceSerialNumber", OS}, {"DeviceVersionNumber", OS}, {"NextTos", "EntityList<NextTo>"},
          {"idRace", "EntityPtr<Race>"}}},
        {&HistoricalEvent::staticMetaObject, "HistoricalEvent",
         {{"id", I}, {"Timestamp", T}, {"idEvent", V}, {"idRace", V}, {"LastModifiedDate", I}, {"RowIndex", I},
          {"BibNumber", I}, {"Run", I}, {"Ticks", OI}, {"TicksAux", OI}, {"PhysicalChannel", I},
          {"LogicalChannel", I}, {"Penalty", OD}, {"RadioSpeed", OI}, {"Aux", OI}, {"Flag", I},
          {"TimeCorrection", OI}, {"Extra", OS}, {"Aux2", OI}, {"DeviceId", OI}, {"X", OD}, {"Y", OD}, {"Z", OD},
          {"idSync", OI}, {"SyncOrigin", OI}, {"DeviceType", OS}, {"DeviceSerialNumber", OS},
          {"DeviceVersionNumber", OS}}},
        {&NextTo::staticMetaObject, "NextTo",
         {{"idNextTo", V}, {"RowIndex", I}, {"BibNumber", I}, {"Run", I}, {"LogicalChannel", I}, {"Flag", OI},
          {"Ticks", OI}, {"idRace", "EntityPtr<Race>"}, {"idEvent", "EntityPtr<Event>"}}},
        {&Point::staticMetaObject, "Point",
         {{"idPoint", V}, {"RowIndex", I}, {"BibNumber", OI}, {"Run", OI}, {"LogicCh", OI}, {"Judge", OI},
          {"Flag", OI}, {"Value", OD}, {"Extra", OS}, {"idRace", "EntityPtr<Race>"}}},
        {&HistoricalPoint::staticMetaObject, "HistoricalPoint",
         {{"id", I}, {"Timestamp", T}, {"idPoint", V}, {"idRace", V}, {"RowIndex", I}, {"BibNumber", OI},
          {"Run", OI}, {"LogicCh", OI}, {"Judge", OI}, {"Flag", OI}, {"Value", OD}, {"Extra", OS}}},
        {&Ranking::staticMetaObject, "Ranking",
         {{"idRanking", V}, {"idRankingSet", V}, {"BibNumber", I}, {"Run", I}, {"LogicalChannel", I}, {"Heat", OI},
          {"Sex", OS}, {"Category", OS}, {"Challenge", OI}, {"RankingGroup", OI}, {"Lap", I}, {"Penalty", D},
          {"NetTime", I}, {"EventTime", I}, {"EventIndex", OI}, {"RankingFlag", I}, {"Flag", I},
          {"RankingPenalty", D}, {"RankingNetTime", I}}},
        {&RunDefinition::staticMetaObject, "RunDefinition",
         {{"idRunDefinition", V}, {"Run", I}, {"Heat", OI}, {"RaceLength", OI}, {"EventName", OS}, {"Sex", OS},
          {"Style", OS}, {"Category", OS}, {"IsRelay", OB}, {"Lane1", OI}, {"Lane2", OI}, {"Lane3", OI},
          {"Lane4", OI}, {"Lane5", OI}, {"Lane6", OI}, {"Lane7", OI}, {"Lane8", OI}, {"Lane9", OI}, {"Lane10", OI},
          {"StartTime", OS}, {"Note", OS}, {"Extra", OS}, {"idRace", "EntityPtr<Race>"}}},
        {&Displayboard::staticMetaObject, "Displayboard",
         {{"idDisplayboard", V}, {"RowIndex", I}, {"DisplayboardIndex", I}, {"IPAddress", OS}, {"Data", OI},
          {"idRace", "EntityPtr<Race>"}}},
        {&DualTimerItem::staticMetaObject, "DualTimerItem",
         {{"idDualTimerItem", V}, {"QueueIndex", I}, {"RowIndex", I}, {"ItemIndex", I}, {"StartTimerValue", I},
          {"TimerValue", I}, {"IsArrived", B}, {"idRace", "EntityPtr<Race>"}}},
        {&ChangeLog::staticMetaObject, "ChangeLog",
         {{"id", I}, {"Timestamp", T}, {"idEntity", V}, {"TableName", S}, {"ColumnName", S}, {"OldValue", OS},
          {"NewValue", OS}}},
        {&Log::staticMetaObject, "Log",
         {{"idLog", V}, {"Severity", OI}, {"Username", S}, {"Operation", S}, {"LogDate", T}, {"EntityType", OS},
          {"Message", OS}}},
    };
    return tables;
}

// Strips the wrapper from an optional type name: 16 is the length of "boost::optional<" and 17
// adds the closing bracket. For "boost::optional<qint64>", 23 characters long, this takes 6
// characters from position 16, giving qint64, which is returned as qlonglong. The argument must
// start with that prefix; a string shorter than 16 characters makes substr throw.
std::string plainTypeOf(const std::string& optionalType)
{
    const std::string inner = optionalType.substr(16, optionalType.size() - 17);
    // The plain twin of an optional integer is expected to report qlonglong; other inner types,
    // such as QString or double, keep their name.
    return inner == "qint64" ? "qlonglong" : inner;
}

// "name type notify" per property, or "name type read-only" for Key.
std::string describeProperty(const QMetaProperty& property)
{
    std::string text = std::string(property.name()) + " " + property.typeName();
    // No expected line contains this word, so a property without a getter fails the comparison.
    if (!property.isReadable())
        text += " unreadable";
    // Only the Key line expects this mark; a column that lost its setter would no longer match.
    if (!property.isWritable())
        text += " read-only";
    // A property with no notify signal adds nothing here, which fits Key but makes a column's line
    // differ from the expected one.
    if (property.hasNotifySignal())
        text += " " + property.notifySignal().methodSignature().toStdString();
    return text;
}

// Expands one row into lines in the format of describeProperty. An optional column is followed at
// once by its twin, named with a trailing underscore. Program's four columns thus give six lines:
// Key, idProgram, RowIndex, RowIndex_, ProgramName and Configurations.
std::vector<std::string> expectedProperties(const EntityColumns& entity)
{
    std::vector<std::string> expected = {"Key QString read-only"};
    for (const Column& column : entity.columns) {
        const std::string name = column.name;
        const std::string type = column.type;
        // The twin reuses this text: both properties of a nullable column announce changes through
        // one signal, so RowIndex_ also expects RowIndexChanged().
        const std::string notify = " " + name + "Changed()";
        expected.push_back(name + " " + type + notify);
        // With position 0, rfind can match only at the start of the string, so this is a plain
        // prefix test.
        if (type.rfind("boost::optional<", 0) == 0)
            expected.push_back(name + "_ " + plainTypeOf(type) + notify);
    }
    return expected;
}

} // namespace

TEST(EntityMetaObject, ClassesAreQtObjectsNamedInTheirNamespace)
{
    // Guards the table itself: a dropped row would otherwise just leave its class untested. Adding
    // an entity to the table means raising this number too.
    ASSERT_EQ(entityTables().size(), 22u);
    for (const EntityColumns& entity : entityTables()) {
        SCOPED_TRACE(entity.className);
        EXPECT_EQ(std::string(entity.meta->className()), std::string("Kx::Qiv3::Entities::") + entity.className);
        // Compares addresses, so QObject must be the direct base. Members of a base class in
        // between would also fall outside the offset ranges used by the other tests.
        EXPECT_EQ(entity.meta->superClass(), &QObject::staticMetaObject);
        // The offset counts inherited enumerators, so the difference is what the class itself
        // registers.
        EXPECT_EQ(entity.meta->enumeratorCount() - entity.meta->enumeratorOffset(), 0);
    }
}

TEST(EntityMetaObject, PropertiesFollowTheColumns)
{
    for (const EntityColumns& entity : entityTables()) {
        SCOPED_TRACE(entity.className);
        std::vector<std::string> actual;
        // Starting at propertyOffset skips what QObject declares, such as objectName. Key must
        // therefore be declared by each entity class itself.
        for (int i = entity.meta->propertyOffset(); i < entity.meta->propertyCount(); ++i)
            actual.push_back(describeProperty(entity.meta->property(i)));
        EXPECT_EQ(actual, expectedProperties(entity));
    }
}

// Only change signals, without arguments, one per column in column order:
// no slots and no invokable methods.
TEST(EntityMetaObject, MethodsAreTheChangeSignalsInColumnOrder)
{
    for (const EntityColumns& entity : entityTables()) {
        SCOPED_TRACE(entity.className);
        std::vector<std::string> actual;
        std::vector<std::string> expected;
        // Starting at methodOffset skips QObject's own signals and slots, such as destroyed and
        // deleteLater.
        for (int i = entity.meta->methodOffset(); i < entity.meta->methodCount(); ++i) {
            const QMetaMethod method = entity.meta->method(i);
            // Anything but a signal gets a prefix that no expected line has, so a slot fails even
            // if its name fits. The signature includes parameter types, so a signal with an
            // argument fails as well.
            actual.push_back((method.methodType() == QMetaMethod::Signal ? "signal " : "other ")
                             + method.methodSignature().toStdString());
        }
        // Twins add no entry, because they have no signal of their own: Program expects four
        // signals for its six properties.
        for (const Column& column : entity.columns)
            expected.push_back(std::string("signal ") + column.name + "Changed()");
        EXPECT_EQ(actual, expected);
    }
}
