/*
 * Makes a fixed set of C++ types known to Qt's meta-type system, so that values of these types can
 * be found by a textual name at run time. One constant table drives everything: each row pairs a
 * spelled name with a function instantiated for one type. Registration walks the table and calls
 * each row's function with that row's own name, while the listing function walks the same table
 * and only reads the names. Nothing is registered merely by loading the program; the registering
 * function has to be called. The enum and entity headers are included because the templates need
 * the real types, not just their names.
 */
#include "app/applicationmetatypes.h"

#include "core/btdevicesenum.h"
#include "core/dtenum.h"
#include "core/entities/ranking.h"
#include "core/entities/startinglist.h"
#include "core/gpsenum.h"
#include "core/mailboxcommand.h"
#include "core/modemenum.h"
#include "core/poenum.h"
#include "core/psenum.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/serialenum.h"
#include "core/sienum.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/swenum.h"
#include "core/tlenum.h"
#include "events/result.h"
#include "ranking/resultslistmodel.h"

#include <QMetaType>
#include <QVector>

namespace Kx::Qiv3::UI {

namespace {

// One row of the table. The compiler does not tie the two members together: a row that names
// "SIEnum::UiStatus" but points to registerAs<SIEnum::EditStatus> would still build, and would put
// the wrong type behind that name. When adding or editing a row, change both halves together.
struct MetaTypeRegistration
{
    // Points to a string literal, so it stays valid for the whole run and is never freed. The text
    // has to match the spelling by which the type is looked up, which can be shorter than the full
    // C++ name.
    const char* name;
    // A plain function pointer lets rows for unrelated types share one array, since every
    // instantiation of registerAs has this same signature whatever its T is.
    int (*registerType)(const char* name);
};

// Turns a compile-time type into an ordinary function that can be stored in a row; taking its
// address there is what instantiates it for T.
template <typename T>
int registerAs(const char* name)
{
    // Passing the name explicitly binds T to that text. For the row "EntityList<StartingList>", T
    // is EntityList<Entities::StartingList>, so a lookup by the short text, without the Entities
    // prefix, reaches the right type. The result is the id Qt gives the type; registering the same
    // pair again yields the same id.
    return qRegisterMetaType<T>(name);
}

using Entities::EntityList;

// The timing unit's event message ("protoTimingd::EventInput") is registered
// by the events layer itself (events/timingunitmessages.cpp).
const MetaTypeRegistration registrations[] = {
    {"QVector<int>", &registerAs<QVector<int>>},
    {"QVector<Result>", &registerAs<QVector<Result>>},
    {"ResultsListModel::ResultsListMode", &registerAs<ResultsListModel::ResultsListMode>},
    {"SIEnum::EditStatus", &registerAs<SIEnum::EditStatus>},
    {"SIEnum::UiStatus", &registerAs<SIEnum::UiStatus>},
    {"SIEnum::SkipMode", &registerAs<SIEnum::SkipMode>},
    {"SIEnum::LapMode", &registerAs<SIEnum::LapMode>},
    {"SSEnum::Status", &registerAs<SSEnum::Status>},
    {"SSEnum::UiStatus", &registerAs<SSEnum::UiStatus>},
    {"SSEnum::Configuration", &registerAs<SSEnum::Configuration>},
    {"POEnum::Configuration", &registerAs<POEnum::Configuration>},
    {"POEnum::BibMode", &registerAs<POEnum::BibMode>},
    {"SJEnum::Status", &registerAs<SJEnum::Status>},
    {"SJEnum::UiStatus", &registerAs<SJEnum::UiStatus>},
    {"SJEnum::PhaseRankType", &registerAs<SJEnum::PhaseRankType>},
    {"SJEnum::ConcourseType", &registerAs<SJEnum::ConcourseType>},
    {"SJEnum::WhenAddTime", &registerAs<SJEnum::WhenAddTime>},
    {"SJEnum::TableRankType", &registerAs<SJEnum::TableRankType>},
    {"SJEnum::WhenAddPenTabC", &registerAs<SJEnum::WhenAddPenTabC>},
    {"SWEnum::Configuration", &registerAs<SWEnum::Configuration>},
    {"SWEnum::StatusLane", &registerAs<SWEnum::StatusLane>},
    {"SWEnum::UiStatus", &registerAs<SWEnum::UiStatus>},
    {"SWEnum::Event", &registerAs<SWEnum::Event>},
    {"SWEnum::Sex", &registerAs<SWEnum::Sex>},
    {"SWEnum::Style", &registerAs<SWEnum::Style>},
    {"SWEnum::FlagRace", &registerAs<SWEnum::FlagRace>},
    {"SWEnum::FlagLane", &registerAs<SWEnum::FlagLane>},
    {"SWEnum::Limits", &registerAs<SWEnum::Limits>},
    {"SWEnum::PrintoutType", &registerAs<SWEnum::PrintoutType>},
    {"SWEnum::ArmedStart", &registerAs<SWEnum::ArmedStart>},
    {"Qiv3Enum::VersionType", &registerAs<Qiv3Enum::VersionType>},
    {"Qiv3Enum::RaceStatus", &registerAs<Qiv3Enum::RaceStatus>},
    {"Qiv3Enum::Qiv3Limits", &registerAs<Qiv3Enum::Qiv3Limits>},
    {"Qiv3Enum::QPhysicalChannel", &registerAs<Qiv3Enum::QPhysicalChannel>},
    {"Qiv3Enum::QLogicalChannel", &registerAs<Qiv3Enum::QLogicalChannel>},
    {"Qiv3Enum::PenaltyMode", &registerAs<Qiv3Enum::PenaltyMode>},
    {"Qiv3Enum::RankDisplayMode", &registerAs<Qiv3Enum::RankDisplayMode>},
    {"Qiv3Enum::SpeedUnit", &registerAs<Qiv3Enum::SpeedUnit>},
    {"Qiv3Enum::SpeedMaxRange", &registerAs<Qiv3Enum::SpeedMaxRange>},
    {"Qiv3Enum::RankingType", &registerAs<Qiv3Enum::RankingType>},
    {"Qiv3Enum::RankingSubTypeTime", &registerAs<Qiv3Enum::RankingSubTypeTime>},
    {"Qiv3Enum::RankingSubTypeIntermediate", &registerAs<Qiv3Enum::RankingSubTypeIntermediate>},
    {"Qiv3Enum::RankingSubTypeSpeed", &registerAs<Qiv3Enum::RankingSubTypeSpeed>},
    {"Qiv3Enum::RankingColor", &registerAs<Qiv3Enum::RankingColor>},
    {"Qiv3Enum::DateFormat", &registerAs<Qiv3Enum::DateFormat>},
    {"Qiv3Enum::TimeFormat", &registerAs<Qiv3Enum::TimeFormat>},
    {"Qiv3Enum::RankType", &registerAs<Qiv3Enum::RankType>},
    {"Qiv3Enum::TieMode", &registerAs<Qiv3Enum::TieMode>},
    {"Qiv3Enum::TimePrecision", &registerAs<Qiv3Enum::TimePrecision>},
    {"Qiv3Enum::PointPrecision", &registerAs<Qiv3Enum::PointPrecision>},
    {"Qiv3Enum::ReferenceTimeType", &registerAs<Qiv3Enum::ReferenceTimeType>},
    {"Qiv3Enum::DisplayMode", &registerAs<Qiv3Enum::DisplayMode>},
    {"Qiv3Enum::LastLapsMode", &registerAs<Qiv3Enum::LastLapsMode>},
    {"Qiv3Enum::PenaltyPointVisualizationMode", &registerAs<Qiv3Enum::PenaltyPointVisualizationMode>},
    {"Qiv3Enum::QKeys", &registerAs<Qiv3Enum::QKeys>},
    {"Qiv3Enum::EventFlag", &registerAs<Qiv3Enum::EventFlag>},
    {"Qiv3Enum::RankFlag", &registerAs<Qiv3Enum::RankFlag>},
    {"Qiv3Enum::RadioType", &registerAs<Qiv3Enum::RadioType>},
    {"Qiv3Enum::QuessaTrigger", &registerAs<Qiv3Enum::QuessaTrigger>},
    {"Qiv3Enum::TavicorDisplayboardMode", &registerAs<Qiv3Enum::TavicorDisplayboardMode>},
    {"Qiv3Enum::EmulatorDisplayboardType", &registerAs<Qiv3Enum::EmulatorDisplayboardType>},
    {"Qiv3Enum::EmulatorQuellinType", &registerAs<Qiv3Enum::EmulatorQuellinType>},
    {"GPSEnum::GPSSyncMode", &registerAs<GPSEnum::GPSSyncMode>},
    {"ModemEnum::ModemType", &registerAs<ModemEnum::ModemType>},
    {"ModemEnum::ModemSerialType", &registerAs<ModemEnum::ModemSerialType>},
    {"ModemEnum::ModemStatus", &registerAs<ModemEnum::ModemStatus>},
    {"SerialEnum::SerialTickType", &registerAs<SerialEnum::SerialTickType>},
    {"SerialEnum::ProtocolType", &registerAs<SerialEnum::ProtocolType>},
    {"SerialEnum::SerialSpeedType", &registerAs<SerialEnum::SerialSpeedType>},
    {"SerialEnum::SerialType", &registerAs<SerialEnum::SerialType>},
    {"SerialEnum::SerialDataType", &registerAs<SerialEnum::SerialDataType>},
    {"SerialEnum::SerialChannelType", &registerAs<SerialEnum::SerialChannelType>},
    {"SemaEnum::SemaColor", &registerAs<SemaEnum::SemaColor>},
    {"SemaEnum::SemaSound", &registerAs<SemaEnum::SemaSound>},
    {"SemaEnum::SemaOffMode", &registerAs<SemaEnum::SemaOffMode>},
    {"SemaEnum::SemaSequenceType", &registerAs<SemaEnum::SemaSequenceType>},
    {"SemaEnum::SemaSequenceMode", &registerAs<SemaEnum::SemaSequenceMode>},
    {"SemaEnum::SemaTabType", &registerAs<SemaEnum::SemaTabType>},
    {"SemaEnum::SemaDisplayboardMode", &registerAs<SemaEnum::SemaDisplayboardMode>},
    {"SemaEnum::SemaVisualizationMode", &registerAs<SemaEnum::SemaVisualizationMode>},
    {"SemaEnum::SemaBrightnessMode", &registerAs<SemaEnum::SemaBrightnessMode>},
    {"SemaEnum::SemaDisplayboardColor", &registerAs<SemaEnum::SemaDisplayboardColor>},
    {"BTDevicesEnum::BTDevicesGPSSyncMode", &registerAs<BTDevicesEnum::BTDevicesGPSSyncMode>},
    {"BTDevicesEnum::BTDevicesGPSSyncStatus", &registerAs<BTDevicesEnum::BTDevicesGPSSyncStatus>},
    {"PSEnum::Configuration", &registerAs<PSEnum::Configuration>},
    {"PSEnum::StartMode", &registerAs<PSEnum::StartMode>},
    {"PSEnum::DragsterMode", &registerAs<PSEnum::DragsterMode>},
    {"PSEnum::Limits", &registerAs<PSEnum::Limits>},
    {"PSEnum::RunPhaseBracket", &registerAs<PSEnum::RunPhaseBracket>},
    {"PSEnum::Status", &registerAs<PSEnum::Status>},
    {"PSEnum::UiStatus", &registerAs<PSEnum::UiStatus>},
    {"DTEnum::Configuration", &registerAs<DTEnum::Configuration>},
    {"DTEnum::Limits", &registerAs<DTEnum::Limits>},
    {"DTEnum::RunPhaseBracket", &registerAs<DTEnum::RunPhaseBracket>},
    {"DTEnum::Status", &registerAs<DTEnum::Status>},
    {"DTEnum::UiStatus", &registerAs<DTEnum::UiStatus>},
    {"TLEnum::Configuration", &registerAs<TLEnum::Configuration>},
    {"TLEnum::Status", &registerAs<TLEnum::Status>},
    {"TLEnum::UiStatus", &registerAs<TLEnum::UiStatus>},
    {"SetData", &registerAs<SetData>},
    {"EntityList<StartingList>", &registerAs<EntityList<Entities::StartingList>>},
    {"EntityList<Ranking>", &registerAs<EntityList<Entities::Ranking>>},
};

} // namespace

// Call this before the first queued connection or by-name lookup that depends on one of these
// names: Qt cannot queue an argument whose type name it does not know, and the call would not be
// delivered.
void registerApplicationMetaTypes()
{
    // The ids are dropped because later lookups go by name or by type. The loop takes its length
    // from the array, so a new row needs no count to be updated, and no row relies on an earlier
    // one.
    for (const MetaTypeRegistration& registration : registrations)
        registration.registerType(registration.name);
}

// Reads the same table as the registration, so the two cannot drift apart. It registers nothing
// itself and gives the same result whether or not registration has already run; a name in the list
// is therefore no proof that Qt knows it yet.
QStringList applicationMetaTypeNames()
{
    // Built afresh on each call, so a caller may change its list without affecting the table or
    // other callers. The names appear exactly as the rows spell them.
    QStringList names;
    for (const MetaTypeRegistration& registration : registrations)
        names.append(QLatin1String(registration.name));
    return names;
}

} // namespace Kx::Qiv3::UI
