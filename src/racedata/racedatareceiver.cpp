/*
 * Takes one received message from raw text to the model of the open race that imports it. The text
 * loses its frame characters, is parsed into a type and an array, and is checked before anything
 * is changed; the type then picks the model whose convertJSonArray does the import. A caller that
 * already holds the array can start at the second step, which therefore repeats the type check. No
 * state is kept between messages.
 */
#include "racedata/racedatareceiver.h"

#include "core/linkframes.h"
#include "core/utils.h"
#include "events/racestate.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupbibslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/logcategories.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Kx::Qiv3::UI {

namespace {

const QString AthletesType = QStringLiteral("Athletes");
const QString StartingListsType = QStringLiteral("StartingLists");
const QString GroupsType = QStringLiteral("Groups");
const QString GroupBibsType = QStringLiteral("GroupBibs");
const QString RunDefinitionsType = QStringLiteral("RunDefinitions");

using Outcome = RaceDataReceiver::Outcome;

Outcome outcomeOf(bool imported)
{
    return imported ? Outcome::Imported : Outcome::Failed;
}

// Each mark is taken off on its own, so a text with both, one or neither of them reads the same.
QString unframed(const QString& frame)
{
    QString text = frame;
    if (text.startsWith(QLatin1Char(LinkFrames::JsonFrameStart)))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(LinkFrames::JsonFrameEnd)))
        text.chop(1);
    return text;
}

// An empty list empties the race's list: it must be one that was sent, not
// a "Data" member of another kind read as none.
bool isEmptyArraySent(const QString& text)
{
    // Parses the text again, because an empty array alone does not tell the cases apart: "Data":
    // [] gives true, while "Data": {}, a missing "Data" or unreadable text gives false.
    return QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("Data")).isArray();
}

} // namespace

bool RaceDataReceiver::isRaceDataType(const QString& type)
{
    return type == AthletesType || type == StartingListsType || type == GroupsType || type == GroupBibsType
           || type == RunDefinitionsType;
}

RaceDataReceiver::Outcome RaceDataReceiver::receiveFrame(RaceState* race, const QString& frame, Road road)
{
    const QString text = unframed(frame);
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    if (!Utils::parseJsonData(text, type, section, id, data)) {
        qCWarning(lcRaceData) << "Received message refused: no message with a header and data";
        return Outcome::Refused;
    }
    // Comes before the look at the data, so that a message of another type is handed back without
    // a warning even when its data is no list.
    if (!isRaceDataType(type))
        return Outcome::NotRaceData;
    if (data.isEmpty() && !isEmptyArraySent(text)) {
        qCWarning(lcRaceData) << type << "message refused: its data is no list";
        return Outcome::Refused;
    }
    return receive(race, type, data, road);
}

RaceDataReceiver::Outcome RaceDataReceiver::receive(RaceState* race, const QString& type, const QJsonArray& data,
                                                    Road road)
{
    if (!isRaceDataType(type))
        return Outcome::NotRaceData;
    if (!race) {
        qCWarning(lcRaceData) << type << "message ignored: no race is open";
        return Outcome::Ignored;
    }
    // Has to come before a model is called: RaceDataModel's import deletes the rows shown before
    // it reads the first record, so an empty list would leave none.
    if (road == Road::Link && data.isEmpty())
        return Outcome::Ignored;
    if (type == AthletesType) {
        AthletesListModelEx* athletes = race->athletesModel();
        return athletes ? outcomeOf(athletes->convertJSonArray(data)) : Outcome::Ignored;
    }
    if (type == StartingListsType) {
        StartingListsListModelEx* startingList = race->startingListModel();
        if (!startingList)
            return Outcome::Ignored;
        const bool imported = startingList->convertJSonArray(data);
        StartingListsListModelEx* toStart = race->nextStartingListModel();
        // Reloads even when the import returned false, since rows may have been deleted or stored
        // before it stopped.
        if (road == Road::Link && toStart)
            toStart->refresh();
        return outcomeOf(imported);
    }
    if (type == GroupsType) {
        GroupsListModelEx* groups = race->groupsModel();
        return groups ? outcomeOf(groups->convertJSonArray(data)) : Outcome::Ignored;
    }
    if (type == GroupBibsType) {
        GroupBibsListModelEx* ranges = race->groupBibsModel();
        if (road != Road::Link || !ranges)
            return Outcome::Ignored;
        const bool imported = ranges->convertJSonArray(data, {});
        // The groups answer which group a bib is in from the ranges they
        // last read.
        if (GroupsListModelEx* groups = race->groupsModel())
            groups->refresh();
        return outcomeOf(imported);
    }
    // Only run definitions are left here. A type added to isRaceDataType without a branch above
    // would end up in this model.
    RunDefinitionsListModelEx* definitions = race->runDefinitionsModel();
    return definitions ? outcomeOf(definitions->convertJSonArray(data)) : Outcome::Ignored;
}

} // namespace Kx::Qiv3::UI
