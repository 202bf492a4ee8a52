/*
 * Checks what entity setters store and announce, how keys read as text, and what a copy of an
 * entity carries over. The first part sends typed tables through checkWrites, which writes to one
 * fresh entity per case and compares values by the text that describe gives. The later part walks
 * the Qt meta-object of each registered entity kind and reads and writes its columns by name, with
 * samples chosen by property type. addKind registers the factory of a kind together with its
 * sample handles, so entityKinds must have run before sampleValue is asked for a handle type.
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

#include <QMetaProperty>
#include <QPoint>
#include <QSequentialIterable>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

using namespace Kx::Qiv3::Entities;

namespace {

// NaN is unequal even to itself, so an expected NaN could not be checked with ==. As text both
// sides read the same.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Values as text, so that a stored value can be compared with an expected one
// whatever its type: "NULL" for an unset optional, quoted texts, "invalid"
// for an invalid variant or date-time, object addresses for handles.

QString describe(const QVariant& value);

// Unwraps the optional and hands the inner value back to describe, so a set but empty text reads
// as two quotes and an unset one as NULL. T must be the exact type in the variant: for another
// type value() may give an unset optional, which would read as NULL.
template <typename T>
QString describeOptional(const QVariant& value)
{
    const auto optional = value.value<boost::optional<T>>();
    return optional ? describe(QVariant::fromValue(*optional)) : QStringLiteral("NULL");
}

// The address makes two handles to one object read alike and two objects with equal content read
// differently. The reference and list cases rely on this.
QString describeHandle(const QVariant& handle)
{
    const QObject* object = handle.value<QObject*>();
    return object ? QStringLiteral("@%1").arg(quintptr(object), 0, 16) : QStringLiteral("null");
}

QString describe(const QVariant& value)
{
    const int type = value.userType();
    // Goes first so that an invalid variant reaches none of the type checks below.
    if (!value.isValid())
        return QStringLiteral("invalid");
    if (type == qMetaTypeId<boost::optional<QString>>())
        return describeOptional<QString>(value);
    if (type == qMetaTypeId<boost::optional<qint64>>())
        return describeOptional<qint64>(value);
    if (type == qMetaTypeId<boost::optional<double>>())
        return describeOptional<double>(value);
    if (type == qMetaTypeId<boost::optional<bool>>())
        return describeOptional<bool>(value);
    if (type == qMetaTypeId<boost::optional<QDateTime>>())
        return describeOptional<QDateTime>(value);
    // Qt sets this flag for shared pointers to QObject classes, so one branch serves the handles
    // of different entity classes without naming them.
    if (QMetaType::typeFlags(type) & QMetaType::SharedPointerToQObject)
        return describeHandle(value);
    // Takes registered containers of handles and keeps their order, so [a,b] and [b,a] read
    // differently. Texts are kept out and reach their quoted form below.
    if (value.canConvert<QVariantList>() && type != QMetaType::QString) {
        QStringList items;
        for (const QVariant& item : value.value<QSequentialIterable>())
            items << describeHandle(item);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    switch (type) {
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::QDateTime:
        // In UTC, 12:00 and 13:00 at an offset of one hour read the same, while the milliseconds
        // keep two times apart that differ by one.
        return value.toDateTime().isValid() ? value.toDateTime().toUTC().toString(Qt::ISODateWithMs)
                                            : QStringLiteral("invalid");
    case QMetaType::Double:
        // Seventeen significant digits are enough to tell two different doubles apart; the default
        // of six would hide small differences.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        // Integers land here, so a plain 7 and an optional holding 7 both read 7. The comparison
        // of twins with their optionals depends on it.
        return value.toString();
    }
}

// A std::string is printed readably by GoogleTest when a comparison fails, which a QString is not.
std::string shown(const QVariant& value)
{
    return describe(value).toStdString();
}

// For a QVariant, fromValue returns the variant itself instead of wrapping it again, so key
// columns of that type are described by what they hold.
template <typename T>
std::string describeValue(const T& value)
{
    return shown(QVariant::fromValue(value));
}

// ---------------------------------------------------------------------------
// One table per kind of property: the value held before, the value written,
// whether the change signal must come (once) and the value held afterwards.

template <typename Stored, typename Written = Stored>
struct WriteCase {
    const char* label;
    // Stored before the signal is watched, so its own change signal does not count.
    Stored initial;
    // Has its own type because a plain twin is written with, say, a qlonglong while the column
    // stores an optional.
    Written written;
    bool emits;
    Stored expected;
};

template <typename E, typename Stored, typename Written = Stored>
struct Accessors {
    Stored (E::*read)() const;
    // Takes the stored type even where write takes the plain one, so that a case can start from
    // NULL. Call sites pass the same overloaded setter name twice, and the parameter types of
    // these two members select the overloads.
    void (E::*prepare)(const Stored&);
    void (E::*write)(const Written&);
    void (E::*changed)();
};

// Callers spell out the template arguments, since the braced lists they pass have no type to
// deduce them from. A fresh entity per case keeps one row from affecting the next.
template <typename E, typename Stored, typename Written>
void checkWrites(const std::vector<WriteCase<Stored, Written>>& cases, Accessors<E, Stored, Written> access)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        E entity;
        (entity.*access.prepare)(c.initial);
        // Must come after prepare: otherwise the signal for the initial value would be counted
        // too, and a row such as 5 over 5 would see one signal instead of none.
        QSignalSpy spy(&entity, access.changed);
        (entity.*access.write)(c.written);
        // The exact count also catches a setter that announces one write twice.
        EXPECT_EQ(spy.count(), c.emits ? 1 : 0);
        EXPECT_EQ(describeValue((entity.*access.read)()), describeValue(c.expected));
    }
}

// Two valid times. The epoch has the millisecond count 0, which a setter must not mistake for an
// invalid date-time.
const QDateTime noon = QDateTime(QDate(2024, 3, 9), QTime(12, 0), Qt::UTC);
const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);

} // namespace

TEST(EntityChangeRules, Integers)
{
    // The last row goes from max-1 to max. Both round to the same double, so a comparison by way
    // of double would miss this change.
    const qlonglong big = std::numeric_limits<qlonglong>::max();
    checkWrites<Event, qlonglong, qlonglong>(
        {
            {"0 over 0", 0, 0, false, 0},
            {"5 over 0", 0, 5, true, 5},
            {"5 over 5", 5, 5, false, 5},
            {"-5 over 5", 5, -5, true, -5},
            {"0 over 5", 5, 0, true, 0},
            {"max over max-1", big - 1, big, true, big},
        },
        {&Event::Run, &Event::setRun, &Event::setRun, &Event::RunChanged});
}

// Covers the four pairs of old and new value; only the two that differ send a signal.
TEST(EntityChangeRules, Booleans)
{
    checkWrites<DualTimerItem, bool, bool>(
        {
            {"false over false", false, false, false, false},
            {"true over false", false, true, true, true},
            {"true over true", true, true, false, true},
            {"false over true", true, false, true, false},
        },
        {&DualTimerItem::IsArrived, &DualTimerItem::setIsArrived, &DualTimerItem::setIsArrived,
         &DualTimerItem::IsArrivedChanged});
}

// The rows follow the == of doubles: -0 equals 0 and stays silent, infinity equals itself, and NaN
// over NaN counts as a change. A comparison of bit patterns would fail both the -0 and the NaN
// over NaN row.
TEST(EntityChangeRules, Doubles)
{
    checkWrites<Ranking, double, double>(
        {
            {"0 over 0", 0.0, 0.0, false, 0.0},
            {"1.5 over 1.5", 1.5, 1.5, false, 1.5},
            {"2.5 over 1.5", 1.5, 2.5, true, 2.5},
            {"-0 over 0 is equal", 0.0, -0.0, false, 0.0},
            {"NaN over NaN", NaN, NaN, true, NaN},
            {"NaN over 1.5", 1.5, NaN, true, NaN},
            {"1.5 over NaN", NaN, 1.5, true, 1.5},
            {"inf over inf", Inf, Inf, false, Inf},
        },
        {&Ranking::Penalty, &Ranking::setPenalty, &Ranking::setPenalty, &Ranking::PenaltyChanged});
}

// A text signals when it differs, case included, and also whenever the written text is empty, even
// over an empty one. Null and empty QStrings read alike in describe, so the expected values do not
// tell them apart.
TEST(EntityChangeRules, NonNullTextsAnnounceEveryEmptyWrite)
{
    checkWrites<Race, QString, QString>(
        {
            {"empty over empty", QString(), QString(), true, QString()},
            {"empty over empty, non-null", QStringLiteral(""), QStringLiteral(""), true, QString()},
            {"same text", QStringLiteral("Cup"), QStringLiteral("Cup"), false, QStringLiteral("Cup")},
            {"other text", QStringLiteral("Cup"), QStringLiteral("Final"), true, QStringLiteral("Final")},
            {"case differs", QStringLiteral("Cup"), QStringLiteral("CUP"), true, QStringLiteral("CUP")},
            {"empty over text", QStringLiteral("Cup"), QString(), true, QString()},
            {"text over empty", QString(), QStringLiteral("Cup"), true, QStringLiteral("Cup")},
        },
        {&Race::RaceName, &Race::setRaceName, &Race::setRaceName, &Race::RaceNameChanged});
}

// This key is a QString, so empty over empty signals here, while a key held as QVariant stays
// silent when invalid is written over invalid.
TEST(EntityChangeRules, TextKeysFollowTheTextRule)
{
    checkWrites<Program, QString, QString>(
        {
            {"same code", QStringLiteral("SI"), QStringLiteral("SI"), false, QStringLiteral("SI")},
            {"other code", QStringLiteral("SI"), QStringLiteral("SW"), true, QStringLiteral("SW")},
            {"empty over empty", QString(), QString(), true, QString()},
        },
        {&Program::idProgram, &Program::setidProgram, &Program::setidProgram, &Program::idProgramChanged});
}

TEST(EntityChangeRules, DateTimes)
{
    // This is 13:00 at an offset of one hour, the same instant as noon, and QDateTime compares
    // instants. The row proves that no signal comes; it does not show which offset is kept,
    // because describe converts both to UTC.
    const QDateTime sameInstantElsewhere = noon.toOffsetFromUtc(3600);
    checkWrites<HistoricalEvent, QDateTime, QDateTime>(
        {
            {"invalid over invalid", QDateTime(), QDateTime(), false, QDateTime()},
            {"time over invalid", QDateTime(), noon, true, noon},
            {"epoch over invalid", QDateTime(), epoch, true, epoch},
            {"same time", noon, noon, false, noon},
            {"one ms later", noon, noon.addMSecs(1), true, noon.addMSecs(1)},
            {"same instant, other offset", noon, sameInstantElsewhere, false, noon},
            {"invalid over time", noon, QDateTime(), true, QDateTime()},
        },
        {&HistoricalEvent::Timestamp, &HistoricalEvent::setTimestamp, &HistoricalEvent::setTimestamp,
         &HistoricalEvent::TimestampChanged});
}

// An invalid variant stands for a missing key. Setting and clearing the key both signal, while
// clearing a key that is already missing does not.
TEST(EntityChangeRules, Variants)
{
    const QVariant uuid(QStringLiteral("0b1e3f3a-6d0c-4d0e-9a4f-2f1c5e7d9b21"));
    const QVariant other(QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7"));
    checkWrites<Race, QVariant, QVariant>(
        {
            {"invalid over invalid", QVariant(), QVariant(), false, QVariant()},
            {"key over invalid", QVariant(), uuid, true, uuid},
            {"same key", uuid, uuid, false, uuid},
            {"other key", uuid, other, true, other},
            {"invalid over key", uuid, QVariant(), true, QVariant()},
        },
        {&Race::idRace, &Race::setidRace, &Race::setidRace, &Race::idRaceChanged});
}

// NULL and 0 are different values, so going from one to the other signals in both directions.
TEST(EntityChangeRules, OptionalIntegers)
{
    using Opt = boost::optional<qint64>;
    checkWrites<Event, Opt, Opt>(
        {
            {"NULL over NULL", Opt(), Opt(), false, Opt()},
            {"0 over NULL", Opt(), Opt(0), true, Opt(0)},
            {"0 over 0", Opt(0), Opt(0), false, Opt(0)},
            {"NULL over 0", Opt(0), Opt(), true, Opt()},
            {"6 over 5", Opt(5), Opt(6), true, Opt(6)},
        },
        {&Event::Ticks, &Event::setTicks, &Event::setTicks, &Event::TicksChanged});
}

// The same empty write that signals for a race name is silent here when an empty text is already
// held. NULL and a set but empty text remain distinct, so a step between them does signal.
TEST(EntityChangeRules, OptionalTextsCompareWithoutTheEmptyTextRule)
{
    using Opt = boost::optional<QString>;
    checkWrites<Athlete, Opt, Opt>(
        {
            {"NULL over NULL", Opt(), Opt(), false, Opt()},
            {"empty over NULL", Opt(), Opt(QString()), true, Opt(QString())},
            {"empty over empty", Opt(QString()), Opt(QString()), false, Opt(QString())},
            {"same text", Opt(QStringLiteral("Rossi")), Opt(QStringLiteral("Rossi")), false,
             Opt(QStringLiteral("Rossi"))},
            {"NULL over text", Opt(QStringLiteral("Rossi")), Opt(), true, Opt()},
            {"NULL over empty", Opt(QString()), Opt(), true, Opt()},
        },
        {&Athlete::Surname, &Athlete::setSurname, &Athlete::setSurname, &Athlete::SurnameChanged});
}

// Two set optionals compare by their doubles, so NaN over NaN signals here as well, while a
// repeated 46.5 does not.
TEST(EntityChangeRules, OptionalDoubles)
{
    using Opt = boost::optional<double>;
    checkWrites<Event, Opt, Opt>(
        {
            {"0 over NULL", Opt(), Opt(0.0), true, Opt(0.0)},
            {"same value", Opt(46.5), Opt(46.5), false, Opt(46.5)},
            {"NaN over NaN", Opt(NaN), Opt(NaN), true, Opt(NaN)},
            {"NULL over NaN", Opt(NaN), Opt(), true, Opt()},
        },
        {&Event::X, &Event::setX, &Event::setX, &Event::XChanged});
}

// There are three states here, and storing false over NULL is a change although both count as
// false in a careless test.
TEST(EntityChangeRules, OptionalBooleans)
{
    using Opt = boost::optional<bool>;
    checkWrites<RunDefinition, Opt, Opt>(
        {
            {"false over NULL", Opt(), Opt(false), true, Opt(false)},
            {"false over false", Opt(false), Opt(false), false, Opt(false)},
            {"true over false", Opt(false), Opt(true), true, Opt(true)},
            {"NULL over true", Opt(true), Opt(), true, Opt()},
        },
        {&RunDefinition::IsRelay, &RunDefinition::setIsRelay, &RunDefinition::setIsRelay,
         &RunDefinition::IsRelayChanged});
}

// A set optional can hold an invalid date-time, and that is not NULL: writing it over NULL
// signals, writing it again does not.
TEST(EntityChangeRules, OptionalDateTimes)
{
    using Opt = boost::optional<QDateTime>;
    checkWrites<StartingList, Opt, Opt>(
        {
            {"invalid over NULL", Opt(), Opt(QDateTime()), true, Opt(QDateTime())},
            {"invalid over invalid", Opt(QDateTime()), Opt(QDateTime()), false, Opt(QDateTime())},
            {"zero gap over NULL", Opt(), Opt(epoch), true, Opt(epoch)},
            {"same time", Opt(noon), Opt(noon), false, Opt(noon)},
            {"NULL over time", Opt(noon), Opt(), true, Opt()},
        },
        {&StartingList::Gap, &StartingList::setGap, &StartingList::setGap, &StartingList::GapChanged});
}

// Writing the plain twin stores a set value, never NULL, and is decided by
// the optional's rule.
TEST(EntityChangeRules, PlainTwinsStoreSetValues)
{
    using OptInt = boost::optional<qint64>;
    // Stored is the optional and Written the plain type, so each case prepares with one overload
    // and writes with the other. The plain 0 over NULL must end as a set 0.
    checkWrites<Event, OptInt, qlonglong>(
        {
            {"0 over NULL", OptInt(), 0, true, OptInt(0)},
            {"0 over 0", OptInt(0), 0, false, OptInt(0)},
            {"0 over 5", OptInt(5), 0, true, OptInt(0)},
        },
        {&Event::Ticks, &Event::setTicks, &Event::setTicks, &Event::TicksChanged});

    using OptText = boost::optional<QString>;
    // An empty text over a held empty text is silent, which shows that the optional's comparison
    // decides and not the rule for plain texts.
    checkWrites<Athlete, OptText, QString>(
        {
            {"empty over NULL", OptText(), QString(), true, OptText(QString())},
            {"empty over empty", OptText(QString()), QString(), false, OptText(QString())},
            {"text over empty", OptText(QString()), QStringLiteral("ITA"), true, OptText(QStringLiteral("ITA"))},
        },
        {&Athlete::Nation, &Athlete::setNation, &Athlete::setNation, &Athlete::NationChanged});

    using OptReal = boost::optional<double>;
    // The NaN rule holds by way of the plain setter too: the value is stored again and announced.
    checkWrites<Point, OptReal, double>(
        {
            {"0 over NULL", OptReal(), 0.0, true, OptReal(0.0)},
            {"NaN over NaN", OptReal(NaN), NaN, true, OptReal(NaN)},
        },
        {&Point::Value, &Point::setValue, &Point::setValue, &Point::ValueChanged});

    using OptBool = boost::optional<bool>;
    checkWrites<Group, OptBool, bool>(
        {
            {"false over NULL", OptBool(), false, true, OptBool(false)},
            {"false over false", OptBool(false), false, false, OptBool(false)},
        },
        {&Group::IsStartGroup, &Group::setIsStartGroup, &Group::setIsStartGroup, &Group::IsStartGroupChanged});

    using OptTime = boost::optional<QDateTime>;
    // An invalid date-time written through the plain setter is stored as a set value; it does not
    // turn the column into NULL.
    checkWrites<Race, OptTime, QDateTime>(
        {
            {"invalid over NULL", OptTime(), QDateTime(), true, OptTime(QDateTime())},
            {"time over invalid", OptTime(QDateTime()), noon, true, OptTime(noon)},
        },
        {&Race::RaceDate, &Race::setRaceDate, &Race::setRaceDate, &Race::RaceDateChanged});
}

TEST(EntityChangeRules, PlainTwinReadsTheDefaultWhileNull)
{
    Synchronizatione sync;
    EXPECT_FALSE(sync.Offset());
    // The twin reads 0 both for NULL and for a stored 0, so only the optional can tell the two
    // apart.
    EXPECT_EQ(sync.Offset_(), 0);
    sync.setOffset(qlonglong(-250));
    EXPECT_EQ(sync.Offset_(), -250);
    // The explicit optional type selects the overload that can bring NULL back; the plain one
    // stores a set value whatever it is given.
    sync.setOffset(boost::optional<qint64>());
    EXPECT_FALSE(sync.Offset());
    EXPECT_EQ(sync.Offset_(), 0);
}

TEST(EntityChangeRules, ReferencesCompareTheObjects)
{
    const auto first = EntityPtr<Event>::create();
    const auto second = EntityPtr<Event>::create();
    const EntityPtr<Event> firstAgain = first; // another handle, same object
    const EntityPtr<Event> none;
    // Equality means the same object. The expected values are compared by address, so the rows
    // also check which object the entity refers to afterwards.
    checkWrites<NextTo, EntityPtr<Event>, EntityPtr<Event>>(
        {
            {"null over null", none, none, false, none},
            {"handle over null", none, first, true, first},
            {"other handle to the same object", first, firstAgain, false, first},
            {"other object", first, second, true, second},
            {"null over handle", first, none, true, none},
        },
        {&NextTo::idEvent, &NextTo::setidEvent, &NextTo::setidEvent, &NextTo::idEventChanged});
}

TEST(EntityChangeRules, ListsCompareTheHandlesInOrder)
{
    const auto a = EntityPtr<Event>::create(QStringLiteral("a"));
    const auto b = EntityPtr<Event>::create(QStringLiteral("b"));
    // Made from the same text as a but a separate object. Replacing a with it must signal, which a
    // comparison by content would miss.
    const auto aLookalike = EntityPtr<Event>::create(QStringLiteral("a"));
    const EntityList<Event> ab{a, b};
    // Lists are equal when they have the same length and the same handle at each position; being a
    // separate list object does not matter.
    checkWrites<Race, EntityList<Event>, EntityList<Event>>(
        {
            {"empty over empty", {}, {}, false, {}},
            {"same list", ab, ab, false, ab},
            {"separate list, same handles", ab, EntityList<Event>{a, b}, false, ab},
            {"same handles, other order", ab, EntityList<Event>{b, a}, true, {b, a}},
            {"shorter", ab, EntityList<Event>{a}, true, {a}},
            {"equal-looking other object", EntityList<Event>{a}, EntityList<Event>{aLookalike}, true, {aLookalike}},
            {"empty over filled", ab, {}, true, {}},
        },
        {&Race::Events, &Race::setEvents, &Race::setEvents, &Race::EventsChanged});
}

TEST(EntityChangeRules, StoredListIsNotAffectedByLaterEditsOfTheWrittenOne)
{
    const auto a = EntityPtr<Athlete>::create();
    EntityList<Athlete> athletes{a};
    Race race;
    race.setAthletes(athletes);
    // Changes only the caller's list. The race must still hold the single athlete it was given, so
    // the setter may not keep a reference to its argument.
    athletes.append(EntityPtr<Athlete>::create());
    EXPECT_EQ(race.Athletes(), EntityList<Athlete>{a});
}

TEST(EntityChangeRules, ChangeSignalComesAfterTheValueIsStored)
{
    Event event;
    boost::optional<qint64> seen;
    // The lambda runs inside setTicks and reads the value back through the getter. If the signal
    // came before the value was stored, seen would stay unset.
    QObject::connect(&event, &Event::TicksChanged, [&] { seen = event.Ticks(); });
    event.setTicks(qlonglong(1234));
    EXPECT_EQ(describeValue(seen), describeValue(boost::optional<qint64>(1234)));
}

// ---------------------------------------------------------------------------

TEST(EntityKey, GivesTheKeyAsText)
{
    const QString uuid = QStringLiteral("0b1e3f3a-6d0c-4d0e-9a4f-2f1c5e7d9b21");
    struct Case {
        const char* label;
        // A factory rather than an object, so each entity is created inside the loop. The base
        // handle lets different entity classes share one table.
        std::function<QSharedPointer<BaseEntity>()> make;
        QString key;
    };
    // Text and variant keys come back as their text, and a missing one as an empty text. Kinds
    // numbered by row give "0" until a number is set. A variant that converts to text is accepted,
    // so 5 gives "5", while a QPoint has no text form and gives an empty key.
    const std::vector<Case> cases = {
        {"text UUID, no key", [] { return EntityPtr<Race>::create(); }, QString()},
        {"text UUID", [&] { return EntityPtr<Race>::create(QVariant(uuid)); }, uuid},
        {"text UUID of a point", [&] { return EntityPtr<Point>::create(QVariant(uuid)); }, uuid},
        {"log", [&] { return EntityPtr<Log>::create(QVariant(uuid)); }, uuid},
        {"software, no key", [] { return EntityPtr<Software>::create(); }, QString()},
        {"program code", [] { return EntityPtr<Program>::create(QStringLiteral("SI")); }, QStringLiteral("SI")},
        {"program code as variant", [] { return EntityPtr<Program>::create(QVariant(QStringLiteral("SW"))); },
         QStringLiteral("SW")},
        {"program code from a number", [] { return EntityPtr<Program>::create(QVariant(5)); }, QStringLiteral("5")},
        {"program code from a point", [] { return EntityPtr<Program>::create(QVariant(QPoint(1, 2))); }, QString()},
        {"configuration code",
         [] { return EntityPtr<Configuration>::create(QVariant(QStringLiteral("SW_MA"))); },
         QStringLiteral("SW_MA")},
        {"configuration code from a point",
         [] { return EntityPtr<Configuration>::create(QVariant(QPoint(1, 2))); }, QString()},
        {"row number not yet stored", [] { return EntityPtr<HistoricalEvent>::create(); }, QStringLiteral("0")},
        {"synchronisation not yet stored", [] { return EntityPtr<Synchronizatione>::create(); }, QStringLiteral("0")},
        {"change log not yet stored", [] { return EntityPtr<ChangeLog>::create(); }, QStringLiteral("0")},
        {"historical point not yet stored", [] { return EntityPtr<HistoricalPoint>::create(); }, QStringLiteral("0")},
        {"stored row number",
         [] {
             auto event = EntityPtr<HistoricalEvent>::create();
             // This number does not fit into 32 bits, so the row fails if the key passes through
             // an int on its way to text.
             event->setid(9000000000LL);
             return event;
         },
         QStringLiteral("9000000000")},
        {"key written later",
         [&] {
             auto athlete = EntityPtr<Athlete>::create();
             athlete->setidAthlete(uuid);
             return athlete;
         },
         uuid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QSharedPointer<BaseEntity> entity = c.make();
        EXPECT_EQ(entity->Key().toStdString(), c.key.toStdString());
        // The same key must also be readable by property name.
        EXPECT_EQ(entity->property("Key").toString().toStdString(), c.key.toStdString());
        // The shared pointer owns the entity. A QObject parent would delete it as well, so there
        // must be none.
        EXPECT_EQ(entity->parent(), nullptr);
    }
}

// ---------------------------------------------------------------------------
// Every property of every entity, reached by name as the user interface and
// the generic layers reach them.

namespace {

// Holds only a factory, so a test can ask for a fresh entity as often as it needs one.
struct EntityKind {
    std::function<QSharedPointer<BaseEntity>()> make;
};

// Converts to the base handle, which gives the factories of the different classes one common
// signature.
template <typename E>
QSharedPointer<BaseEntity> makeEntity()
{
    return EntityPtr<E>::create();
}

// Sample handles for the reference and list properties, by type name.
std::map<QByteArray, std::function<QVariant()>>& handleSamples()
{
    // Filled by addKind, hence empty until entityKinds has been called for the first time. As a
    // local static it is built on first use, whatever the order in which globals are initialized.
    static std::map<QByteArray, std::function<QVariant()>> samples;
    return samples;
}

template <typename E>
void addKind(std::map<QByteArray, EntityKind>& kinds, const QByteArray& name)
{
    kinds[name] = {&makeEntity<E>};
    // The key must be spelled as the property's type name, such as EntityPtr<Event>; with another
    // spelling sampleValue finds nothing. A function is stored rather than a handle, so each
    // request gives a new object.
    handleSamples()["EntityPtr<" + name + ">"] = [] { return QVariant::fromValue(EntityPtr<E>::create()); };
    // Two separate entities make a list that differs from the empty one and in which a lost or
    // swapped element shows.
    handleSamples()["EntityList<" + name + ">"] = [] {
        EntityList<E> list;
        list.append(EntityPtr<E>::create());
        list.append(EntityPtr<E>::create());
        return QVariant::fromValue(list);
    };
}

const std::map<QByteArray, EntityKind>& entityKinds()
{
    // Built once, on the first call. A new entity class has to be added here: the property tests
    // walk only the kinds in this map, and a reference to a class that is not in it has no sample.
    static const std::map<QByteArray, EntityKind> kinds = [] {
        std::map<QByteArray, EntityKind> k;
        addKind<Athlete>(k, "Athlete");
        addKind<ChangeLog>(k, "ChangeLog");
        addKind<Configuration>(k, "Configuration");
        addKind<Displayboard>(k, "Displayboard");
        addKind<DualTimerItem>(k, "DualTimerItem");
        addKind<Event>(k, "Event");
        addKind<Group>(k, "Group");
        addKind<GroupBib>(k, "GroupBib");
        addKind<HistoricalEvent>(k, "HistoricalEvent");
        addKind<HistoricalPoint>(k, "HistoricalPoint");
        addKind<Log>(k, "Log");
        addKind<NextTo>(k, "NextTo");
        addKind<Point>(k, "Point");
        addKind<Program>(k, "Program");
        addKind<Race>(k, "Race");
        addKind<Ranking>(k, "Ranking");
        addKind<RunDefinition>(k, "RunDefinition");
        addKind<Setting>(k, "Setting");
        addKind<Software>(k, "Software");
        addKind<StartingList>(k, "StartingList");
        addKind<StartingListRelay>(k, "StartingListRelay");
        addKind<Synchronizatione>(k, "Synchronizatione");
        return k;
    }();
    return kinds;
}

// A value other than the empty one, for a property of the given type.
QVariant sampleValue(const QByteArray& type)
{
    // Each sample must differ from what a fresh entity holds, or the setter would rightly stay
    // silent and the signal check would fail. For the optionals false and an empty text will do,
    // because the column starts as NULL; they also show that such values are not taken for NULL.
    static const std::map<QByteArray, QVariant> plain = {
        {"qlonglong", QVariant(qlonglong(7))},
        {"double", QVariant(1.5)},
        {"bool", QVariant(true)},
        {"QString", QVariant(QStringLiteral("x"))},
        {"QDateTime", QVariant(noon)},
        {"QVariant", QVariant(QStringLiteral("k"))},
        {"boost::optional<qint64>", QVariant::fromValue(boost::optional<qint64>(7))},
        {"boost::optional<double>", QVariant::fromValue(boost::optional<double>(1.5))},
        {"boost::optional<bool>", QVariant::fromValue(boost::optional<bool>(false))},
        {"boost::optional<QString>", QVariant::fromValue(boost::optional<QString>(QString()))},
        {"boost::optional<QDateTime>", QVariant::fromValue(boost::optional<QDateTime>(noon))},
    };
    const auto found = plain.find(type);
    if (found != plain.end())
        return found->second;
    const auto handle = handleSamples().find(type);
    // An unknown type gives an invalid variant, which the write test reports together with the
    // type name.
    return handle != handleSamples().end() ? handle->second() : QVariant();
}

// What a fresh entity holds, by property type.
std::string emptyText(const QByteArray& type)
{
    // The prefix is enough here, as an unset optional reads NULL whatever type it would hold.
    if (type.startsWith("boost::optional<"))
        return "NULL";
    if (type.startsWith("EntityPtr<"))
        return "null";
    if (type.startsWith("EntityList<"))
        return "[]";
    static const std::map<QByteArray, std::string> plain = {
        {"qlonglong", "0"},     {"double", "0"},         {"bool", "false"},
        {"QString", "\"\""},    {"QDateTime", "invalid"}, {"QVariant", "invalid"},
    };
    // at() throws for a type that is not listed, so a column of a new type makes the test fail
    // until its empty value is added here.
    return plain.at(type);
}

std::vector<QMetaProperty> columnProperties(const QMetaObject* meta)
{
    std::vector<QMetaProperty> properties;
    // Starting at propertyOffset leaves out inherited properties such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        // Key only shows the identifying column as text, so it is not counted as a column.
        if (QByteArray(meta->property(i).name()) != "Key")
            properties.push_back(meta->property(i));
    }
    return properties;
}

// Counts every change signal of one entity.
class AllSignalsSpy
{
public:
    explicit AllSignalsSpy(QObject* entity)
    {
        const QMetaObject* meta = entity->metaObject();
        // Watches what the entity's own class declares; inherited signals such as destroyed and
        // objectNameChanged lie before methodOffset.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QByteArray signature = meta->method(i).methodSignature();
            const QByteArray signal = "2" + signature; // as SIGNAL() writes it
            // A QSignalSpy can be neither copied nor moved, so the growing vector holds pointers
            // to the spies.
            m_spies.emplace_back(signature, std::make_unique<QSignalSpy>(entity, signal.constData()));
        }
    }

    // "signature:count" of every signal that came.
    std::string emitted() const
    {
        // Silent signals are left out, so one text comparison proves both that the right signal
        // came and that no other did. One write to the ticks of an event gives TicksChanged():1.
        QStringList result;
        for (const auto& spy : m_spies) {
            if (spy.second->count() > 0)
                result << QStringLiteral("%1:%2").arg(QString::fromLatin1(spy.first)).arg(spy.second->count());
        }
        return result.join(QLatin1Char(' ')).toStdString();
    }

private:
    // In the order of the meta-object, which also fixes the order of the signals in emitted().
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

// A twin has the name of its column plus an underscore: Offset_ gives Offset, and a name without
// the underscore stays as it is. Both therefore lead to the signal OffsetChanged.
QByteArray columnOf(const QMetaProperty& property)
{
    QByteArray name = property.name();
    if (name.endsWith('_'))
        name.chop(1);
    return name;
}

} // namespace

TEST(EntityProperties, EveryColumnIsEmptyAfterConstruction)
{
    for (const auto& [className, kind] : entityKinds()) {
        const QSharedPointer<BaseEntity> entity = kind.make();
        for (const QMetaProperty& property : columnProperties(entity->metaObject())) {
            SCOPED_TRACE((className + "::" + property.name()).constData());
            // The expected text follows from the property type alone. For a nullable integer the
            // optional must read NULL and its twin 0.
            EXPECT_EQ(shown(entity->property(property.name())), emptyText(property.typeName()));
        }
    }
}

TEST(EntityProperties, EveryColumnIsWrittenAndAnnouncedThroughItsName)
{
    for (const auto& [className, kind] : entityKinds()) {
        for (const QMetaProperty& property : columnProperties(kind.make()->metaObject())) {
            SCOPED_TRACE((className + "::" + property.name()).constData());
            // A new entity for each property, so that an earlier write cannot affect the value or
            // the signals of this one.
            const QSharedPointer<BaseEntity> entity = kind.make();
            // Taken once and kept, because handle samples are new objects on each call and would
            // not match by address in the comparison below.
            const QVariant value = sampleValue(property.typeName());
            ASSERT_TRUE(value.isValid()) << "no sample for " << property.typeName();
            AllSignalsSpy spy(entity.data());

            // setProperty returns false when the name is not a declared property or the value
            // cannot be converted, so this also checks that the column is writable by name.
            ASSERT_TRUE(entity->setProperty(property.name(), value));

            // Exactly one signal, named after the column. Writing through a twin must send the
            // column's signal, and no other signal of the class may come.
            EXPECT_EQ(spy.emitted(), (columnOf(property) + "Changed():1").toStdString());
            EXPECT_EQ(shown(entity->property(property.name())), shown(value));
        }
    }
}

// The twin and its optional are two views of one column.
TEST(EntityProperties, TwinAndOptionalShowTheSameColumn)
{
    for (const auto& [className, kind] : entityKinds()) {
        for (const QMetaProperty& twin : columnProperties(kind.make()->metaObject())) {
            if (!QByteArray(twin.name()).endsWith('_'))
                continue;
            SCOPED_TRACE((className + "::" + twin.name()).constData());
            const QByteArray column = columnOf(twin);

            const QSharedPointer<BaseEntity> viaTwin = kind.make();
            const QVariant plain = sampleValue(twin.typeName());
            viaTwin->setProperty(twin.name(), plain);
            // A set optional is described by its inner value, so the plain sample and the optional
            // column can be compared as they are.
            EXPECT_EQ(shown(viaTwin->property(column)), shown(plain));

            const QMetaObject* meta = twin.enclosingMetaObject();
            // The sample is chosen by type name, so the type of the optional is first looked up
            // through the column's name in the class that declares the twin.
            const QVariant optional = sampleValue(meta->property(meta->indexOfProperty(column)).typeName());
            const QSharedPointer<BaseEntity> viaOptional = kind.make();
            viaOptional->setProperty(column, optional);
            EXPECT_EQ(shown(viaOptional->property(twin.name())), shown(optional));
        }
    }
}

TEST(EntityProperties, DynamicPropertiesSitBesideTheColumns)
{
    Race race;
    // Race declares no such property, so Qt keeps the value as a dynamic one. setProperty returns
    // false in that case, which is no failure, so the result is not checked.
    race.setProperty("Path", QStringLiteral("/races/cup.db"));
    Ranking ranking;
    ranking.setProperty("Rank", 3);
    EXPECT_EQ(race.property("Path").toString().toStdString(), "/races/cup.db");
    EXPECT_EQ(ranking.property("Rank").toInt(), 3);
    // Exactly this one name must be listed: declared columns do not appear among the dynamic
    // properties.
    EXPECT_EQ(race.dynamicPropertyNames(), QList<QByteArray>{"Path"});
}

// A listed entity is changed on a copy: the copy must hold every value, and
// a NULL column must stay NULL rather than take its twin's default.
TEST(EntityCopy, CarriesEveryColumnAndDynamicPropertyAndLeavesNullsNull)
{
    for (const auto& [className, kind] : entityKinds()) {
        SCOPED_TRACE(className.constData());
        const QSharedPointer<BaseEntity> entity = kind.make();
        // Alternates over the columns, twins not counted: the first and third get a sample, the
        // second and fourth stay empty. Both kinds are thus checked within one entity.
        bool write = true;
        for (const QMetaProperty& property : columnProperties(entity->metaObject())) {
            // Writing a twin stores a set value in its column, so a column meant to stay NULL
            // would no longer be NULL.
            if (QByteArray(property.name()).endsWith('_'))
                continue;
            // Every other column is left empty (NULL when nullable).
            if (write) {
                ASSERT_TRUE(entity->setProperty(property.name(), sampleValue(property.typeName())))
                    << property.name();
            }
            write = !write;
        }
        entity->setProperty("Path", QStringLiteral("/races/cup.db"));

        // A fresh entity of the same kind, so each value found in it beyond the empty ones was
        // brought over by copyColumns.
        const QSharedPointer<BaseEntity> copy = kind.make();
        copyColumns(*entity, *copy);

        ASSERT_NE(copy.data(), entity.data());
        EXPECT_EQ(copy->metaObject(), entity->metaObject());
        // Twins are read here too. Had the copy written a twin's default into its column, the twin
        // would still match, but the optional would read 0 instead of NULL.
        for (const QMetaProperty& property : columnProperties(entity->metaObject())) {
            SCOPED_TRACE(property.name());
            // Handles are compared by address, so the copy must refer to the same objects as the
            // original and not to duplicates of them.
            EXPECT_EQ(shown(copy->property(property.name())), shown(entity->property(property.name())));
        }
        EXPECT_EQ(copy->Key(), entity->Key());
        // Dynamic properties are not part of the meta-object, so the loop above does not reach
        // them and this one is checked by itself.
        EXPECT_EQ(copy->property("Path").toString().toStdString(), "/races/cup.db");
    }
}

TEST(EntityCopy, ChangingTheCopyLeavesTheOriginalAlone)
{
    Event event(QStringLiteral("e-1"));
    event.setBibNumber(12);
    event.setTicks(qint64(500));
    const EntityPtr<Event> copy = copyOf(event);

    copy->setBibNumber(13);
    // Selects the optional overload and stores NULL, so the check below covers a cleared column as
    // well as an overwritten one.
    copy->setTicks(boost::none);

    EXPECT_EQ(event.BibNumber(), 12);
    EXPECT_TRUE(event.Ticks() == boost::optional<qint64>(500));
    // The copy keeps the key, so it can still be matched with the entity it was made from.
    EXPECT_EQ(copy->Key(), event.Key());
}
