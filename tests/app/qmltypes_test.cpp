/*
 * Checks what QML documents and queued signals can reach by name. The first two tests build small
 * documents in memory, create them with a fresh engine and examine the result: either the value of
 * an expression or the C++ class behind a declared type. The last test needs no engine; it looks
 * names up in Qt's meta-type registry once the application's registration has run. Names are
 * resolved at run time here, so a missing registration shows up as a failed check, not as a
 * compile error.
 */
#include "app/applicationmetatypes.h"
#include "app/qmltypes.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QMetaType>
#include <QQmlEngine>

#include <memory>

using namespace Kx::Qiv3::UI;

namespace {

// Evaluates one expression inside a document that imports the program's
// module, the way every page reads enumeration keys.
QVariant evaluateInQml(QQmlEngine& engine, const QString& expression)
{
    QQmlComponent component(&engine);
    // The expression replaces %1, so Qiv3Enum.QSTART becomes the binding "property var value:
    // Qiv3Enum.QSTART". QtObject comes from the QtQml import. The id root must stay, because the
    // createQmlObject case names it as the parent of the object it makes.
    component.setData(QStringLiteral("import QtQml 2.15\nimport corvantis.Qiv3 1.0\nQtObject { id: root; property var value: %1 }")
                          .arg(expression)
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // A null object means the document itself failed, for example on an unknown import. The reason
    // is handed back as text beginning with "error", which the presence check of the caller looks
    // for, so the two spellings must stay in step.
    if (!object)
        return QStringLiteral("error: ") + component.errorString();
    // An unknown key or name does not stop the creation; it leaves the property undefined, which
    // arrives here as an invalid variant. The variant is returned by value and so outlives the
    // object.
    return object->property("value");
}

} // namespace

TEST(QmlTypes, RegisteredTypesAndEnumerationKeysAreVisibleToDocuments)
{
    QQmlEngine engine;
    // An invalid QVariant as the expected value selects the presence check in the loop. In the
    // last case typeof applies to the whole member expression, so it yields the type of
    // getStackTrace and not that of the created Utils object.
    const std::pair<const char*, QVariant> cases[] = {
        {"Qiv3Enum.QSTART", 0},
        {"Qiv3Enum.QSTOP", 65535},
        {"Qiv3Enum.QAUX", 65534},
        {"Qiv3Enum.QMAX_RUN_NUMBER", 999},
        {"Qiv3Enum.QPODF_RADIO_CODE", 528},
        {"Qiv3Enum.TIME_PRECISION_SEC", 5},
        {"SerialEnum.SER_SPEED_9600", QVariant()},
        {"SemaEnum.SEMA_SEQUENCE_UPHILL_COUNTDOWN", 8},
        {"GPSEnum.GPS_SYNC_ONE_TIME", QVariant()},
        {"SIEnum !== undefined && SSEnum !== undefined && SJEnum !== undefined", true},
        {"SWEnum !== undefined && PSEnum !== undefined && DTEnum !== undefined && POEnum !== undefined", true},
        {"ModemEnum !== undefined && BTDevicesEnum !== undefined", true},
        {"typeof Qt.createQmlObject('import corvantis.Qiv3 1.0; Utils {}', root).getStackTrace",
         QStringLiteral("function")},
    };
    for (const auto& [expression, expected] : cases) {
        const QVariant value = evaluateInQml(engine, QString::fromLatin1(expression));
        // A string variant counts as convertible to int whatever its text, so an error text would
        // pass canConvert alone and needs the second condition. An undefined key gives an invalid
        // variant, which canConvert already turns down.
        if (!expected.isValid()) {
            // Only the key's presence matters here: the value tables are
            // checked against the meta-objects elsewhere.
            EXPECT_TRUE(value.canConvert<int>() && !value.toString().startsWith(QStringLiteral("error")))
                << expression << " -> " << value.toString().toStdString();
            continue;
        }
        // QVariant compares numbers by value across number types, so the int 65535 matches whether
        // the engine delivers an int or a double.
        EXPECT_EQ(value, expected) << expression << " -> " << value.toString().toStdString();
    }
}

// Every type the documents may declare, under the module and version they
// import, with the class that stands behind it.
TEST(QmlTypes, EveryTypeOfTheModuleCanBeDeclaredInADocument)
{
    QQmlEngine engine;
    // The left name is the one a document writes, the right one the end of the C++ class name.
    // They can differ: DateTimeUtil is backed by DateTime.
    const std::pair<const char*, const char*> types[] = {
        {"SortFilterProxyModel", "SortFilterProxyModel"},
        {"StartingListsProxyModel", "StartingListsProxyModel"},
        {"EventsListsProxyModel", "EventsListsProxyModel"},
        {"AthletesListsProxyModel", "AthletesListsProxyModel"},
        {"RankingProxyModel", "RankingProxyModel"},
        {"GroupsProxyModel", "GroupsProxyModel"},
        {"GroupBibsProxyModel", "GroupBibsProxyModel"},
        {"DisplayboardsListsProxyModel", "DisplayboardsListsProxyModel"},
        {"AvailableDisplayboardsListsProxyModel", "AvailableDisplayboardsListsProxyModel"},
        {"ResultsListsProxyModel", "ResultsListsProxyModel"},
        {"SimpleStopwatchResultsListsProxyModel", "SimpleStopwatchResultsListsProxyModel"},
        {"NextToListsProxyModel", "NextToListsProxyModel"},
        {"RacesListsProxyModel", "RacesListsProxyModel"},
        {"FileSystemProxyModel", "FileSystemProxyModel"},
        {"DualTimerProxyModel", "DualTimerProxyModel"},
        {"Race", "Entities::Race"},
        {"DateTimeUtil", "DateTime"},
        {"TimeValidator", "TimeValidator"},
        {"DateValidator", "DateValidator"},
        {"Utils", "Utils"},
        {"Excel", "Excel"},
        {"PDFPrinter", "PDFPrinter"},
        {"RadialBar", "RadialBar"},
        {"BTDevices", "BTDevices"},
        {"SIEnum", "SIEnum"},
        {"SSEnum", "SSEnum"},
        {"SJEnum", "SJEnum"},
        {"SWEnum", "SWEnum"},
        {"PSEnum", "PSEnum"},
        {"DTEnum", "DTEnum"},
        {"POEnum", "POEnum"},
        {"Qiv3Enum", "Qiv3Enum"},
        {"SerialEnum", "SerialEnum"},
        {"SemaEnum", "SemaEnum"},
        {"GPSEnum", "GPSEnum"},
        {"ModemEnum", "ModemEnum"},
        {"BTDevicesEnum", "BTDevicesEnum"},
    };
    for (const auto& [qmlName, className] : types) {
        QQmlComponent component(&engine);
        // The type is the root of the document, so it must be creatable and not merely known; this
        // holds for the enumeration holders too. The empty body adds no properties, so the object
        // keeps the meta-object of its C++ class.
        component.setData(QStringLiteral("import corvantis.Qiv3 1.0\n%1 {}").arg(QLatin1String(qmlName)).toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        // This has to be an ASSERT because the next line dereferences the object. The first type
        // that cannot be created therefore ends the test, while a wrong class only reports and
        // lets the loop go on.
        ASSERT_TRUE(object) << qmlName << ": " << component.errorString().toStdString();
        const QString actual = QString::fromLatin1(object->metaObject()->className());
        // The class name may carry namespaces in front. Requiring "::" before the expected name
        // keeps a longer name from matching by its tail: SimpleStopwatchResultsListsProxyModel
        // ends with ResultsListsProxyModel but must not pass for it.
        EXPECT_TRUE(actual == QLatin1String(className) || actual.endsWith(QStringLiteral("::") + QLatin1String(className)))
            << qmlName << " is a " << actual.toStdString();
    }
}

// The types that travel in queued signals and variants are known by the
// names the signals spell.
TEST(QmlTypes, ApplicationMetaTypesResolveByName)
{
    // The lookup by name finds only what has been registered so far, so this call has to come
    // before the loop.
    registerApplicationMetaTypes();
    // The spelling matters: Qt finds the argument types of a queued signal by the text in its
    // signature. A type registered only under a longer, namespace-qualified name would not be
    // found as SIEnum::EditStatus, and the queued call would be dropped with a warning.
    const char* const names[] = {
        "QVector<int>", "QVector<Result>", "ResultsListModel::ResultsListMode", "SIEnum::EditStatus",
        "SIEnum::UiStatus", "SIEnum::SkipMode", "SIEnum::LapMode", "SSEnum::Status", "SSEnum::UiStatus",
        "SSEnum::Configuration", "POEnum::Configuration", "POEnum::BibMode", "SJEnum::Status", "SJEnum::UiStatus",
        "SJEnum::PhaseRankType", "SJEnum::ConcourseType", "SJEnum::WhenAddTime", "SJEnum::TableRankType",
        "SJEnum::WhenAddPenTabC", "SWEnum::Configuration", "SWEnum::StatusLane", "SWEnum::UiStatus", "SWEnum::Event",
        "SWEnum::Sex", "SWEnum::Style", "SWEnum::FlagRace", "SWEnum::FlagLane", "SWEnum::Limits",
        "SWEnum::PrintoutType", "SWEnum::ArmedStart", "Qiv3Enum::VersionType", "Qiv3Enum::RaceStatus",
        "Qiv3Enum::Qiv3Limits", "Qiv3Enum::QPhysicalChannel", "Qiv3Enum::QLogicalChannel", "Qiv3Enum::PenaltyMode",
        "Qiv3Enum::RankDisplayMode", "Qiv3Enum::SpeedUnit", "Qiv3Enum::SpeedMaxRange", "Qiv3Enum::RankingType",
        "Qiv3Enum::RankingSubTypeTime", "Qiv3Enum::RankingSubTypeIntermediate", "Qiv3Enum::RankingSubTypeSpeed",
        "Qiv3Enum::RankingColor", "Qiv3Enum::DateFormat", "Qiv3Enum::TimeFormat", "Qiv3Enum::RankType",
        "Qiv3Enum::TieMode", "Qiv3Enum::TimePrecision", "Qiv3Enum::PointPrecision", "Qiv3Enum::ReferenceTimeType",
        "Qiv3Enum::DisplayMode", "Qiv3Enum::LastLapsMode", "Qiv3Enum::PenaltyPointVisualizationMode",
        "Qiv3Enum::QKeys", "Qiv3Enum::EventFlag", "Qiv3Enum::RankFlag", "Qiv3Enum::RadioType",
        "Qiv3Enum::QuessaTrigger", "Qiv3Enum::TavicorDisplayboardMode", "Qiv3Enum::EmulatorDisplayboardType",
        "Qiv3Enum::EmulatorQuellinType", "GPSEnum::GPSSyncMode", "ModemEnum::ModemType", "ModemEnum::ModemSerialType",
        "ModemEnum::ModemStatus", "SerialEnum::SerialTickType", "SerialEnum::ProtocolType",
        "SerialEnum::SerialSpeedType", "SerialEnum::SerialType", "SerialEnum::SerialDataType",
        "SerialEnum::SerialChannelType", "SemaEnum::SemaColor", "SemaEnum::SemaSound", "SemaEnum::SemaOffMode",
        "SemaEnum::SemaSequenceType", "SemaEnum::SemaSequenceMode", "SemaEnum::SemaTabType",
        "SemaEnum::SemaDisplayboardMode", "SemaEnum::SemaVisualizationMode", "SemaEnum::SemaBrightnessMode",
        "SemaEnum::SemaDisplayboardColor", "BTDevicesEnum::BTDevicesGPSSyncMode",
        "BTDevicesEnum::BTDevicesGPSSyncStatus", "PSEnum::Configuration", "PSEnum::StartMode", "PSEnum::DragsterMode",
        "PSEnum::Limits", "PSEnum::RunPhaseBracket", "PSEnum::Status", "PSEnum::UiStatus", "DTEnum::Configuration",
        "DTEnum::Limits", "DTEnum::RunPhaseBracket", "DTEnum::Status", "DTEnum::UiStatus", "TLEnum::Configuration",
        "TLEnum::Status", "TLEnum::UiStatus", "SetData", "EntityList<StartingList>", "EntityList<Ranking>",
    };
    // EXPECT lets the loop run to the end, so one run lists every name that does not resolve.
    for (const char* name : names)
        EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
}
