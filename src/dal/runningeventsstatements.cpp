#include "dal/runningeventsstatements.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"

namespace Kx::Qiv3::Dal_QxORM {

namespace {

const QString Columns = QStringLiteral(
    "ev.Run AS evRun, ev.idRace AS evIdRace, ev.RowIndex AS evRowIndex, ev.Flag AS evFlag, ev.Ticks AS evTicks ");

// The forerunner condition on one side of the pair.
QString forerunnerOf(const QString& side, bool isForerunner)
{
    return isForerunner ? QStringLiteral(" AND (%1.Flag & :forerunnerMask) == :forerunnerMask ").arg(side)
                        : QStringLiteral(" AND (%1.Flag & :forerunnerMask) == 0 ").arg(side);
}

// The group whose start event `ev` is.
QString groupOfStartJoin(const QString& race, bool isGroupRunEnabled)
{
    return QStringLiteral("JOIN Groups gr ON gr.idRace = %1 AND (gr.GroupIndex + 1) = ev.BibNumber ").arg(race) +
           (isGroupRunEnabled ? QStringLiteral(" AND gr.Run = ev.Run ") : QString());
}

// The group whose start event `ev` is, and the bibs of its ranges.
QString groupJoins(const QString& race, bool isGroupRunEnabled)
{
    return groupOfStartJoin(race, isGroupRunEnabled) +
           QStringLiteral(" JOIN vwGroupBibs vgb ON vgb.idGroup = gr.idGroup ");
}

// The closing event `ev2` of the bib `bib` in the race and run of `ev`.
QString closingJoin(const QString& bib, const QString& channels)
{
    return QStringLiteral("LEFT OUTER JOIN Events ev2 ON %1 = ev2.BibNumber AND ev.idRace = ev2.idRace "
                          "AND ev.Run = ev2.Run AND %2 AND (ev2.Flag & :flagMaskStop) == 0 ")
        .arg(bib, channels);
}

void bindPairing(SqlStatement& statement, const QVariant& logicalChannelStart)
{
    statement.bind(QStringLiteral(":logicalChannelStart"), logicalChannelStart)
        .bind(QStringLiteral(":logicalChannelStop"), qint64(Qiv3Enum::QSTOP))
        .bind(QStringLiteral(":flagMaskStart"), EventFlags::NOT_A_START_FLAGS)
        .bind(QStringLiteral(":flagMaskStop"), EventFlags::NOT_A_CLOSING_FLAGS);
}

// The channel whose events count as starts: the one before the asked
// channel (or `channelStep` before it), else the start channel.
QVariant startChannelOf(const boost::optional<int>& logicalChannel, const boost::optional<int>& channelStep)
{
    if (logicalChannel && !channelStep && *logicalChannel > 1)
        return *logicalChannel - 1;
    if (logicalChannel && channelStep && *logicalChannel > *channelStep)
        return *logicalChannel - *channelStep;
    return qint64(Qiv3Enum::QSTART);
}

// No stop of the bib closes its run in the race and run asked for.
QString noStopOf(const QString& bib, bool isForerunner)
{
    return QStringLiteral(" NOT EXISTS (SELECT 1 FROM Events ev2 WHERE ev2.BibNumber = %1 AND ev2.idRace = :idRace "
                          "AND ev2.Run = :run AND ev2.LogicalChannel = :logicalChannelStop "
                          "AND (ev2.Flag & :flagMaskStop) == 0 ")
               .arg(bib) +
           forerunnerOf(QStringLiteral("ev2"), isForerunner) + QStringLiteral(") ");
}

// A range of the group `gr` holds the bib asked for. The ranges are read as
// they are rather than through vwGroupBibs, which spells out every bib of
// every group of the file at each use; a range that runs backward holds its
// first bib only, as in the view.
QString rangeHoldingBibJoin()
{
    return QStringLiteral(" JOIN GroupBibs gb ON gb.idGroup = gr.idGroup AND (gb.BibFrom = :bibNumber "
                          "OR (gb.BibFrom <= :bibNumber AND :bibNumber <= gb.BibTo)) ");
}

// Some athlete of the group `gr` has no stop: its bibs spelt out as
// vwGroupBibs does, but for this group only.
QString someAthleteOfGroupWithoutStop(bool isForerunner)
{
    return QStringLiteral(" AND EXISTS (WITH RECURSIVE vgb (BibNumber, BibTo) AS ("
                          "SELECT BibFrom, BibTo FROM GroupBibs WHERE idGroup = gr.idGroup "
                          "UNION ALL SELECT BibNumber + 1, BibTo FROM vgb WHERE BibNumber < BibTo) "
                          "SELECT 1 FROM vgb WHERE") +
           noStopOf(QStringLiteral("vgb.BibNumber"), isForerunner) + QStringLiteral(") ");
}

} // namespace

SqlStatement RunningEventsStatements::isRunning(const QVariant& idRace, int bibNumber, int run,
                                                const boost::optional<int>& groupStartHint, bool isGroupMode,
                                                bool isForerunner, bool isGroupRunEnabled)
{
    // The start: of the bib itself, of a group that holds it, or (a hint
    // of 0) of the group whose start bib it is.
    const bool groupBib = isGroupMode && groupStartHint && *groupStartHint == 0;
    SqlStatement statement(QStringLiteral("SELECT 1 FROM Events ev "));
    if (isGroupMode)
        statement.add(groupOfStartJoin(QStringLiteral(":idRace"), isGroupRunEnabled));
    if (isGroupMode && !groupBib)
        statement.add(rangeHoldingBibJoin());
    statement.add(QStringLiteral(" WHERE ev.idRace = :idRace AND ev.Run = :run "))
        .add(groupBib || !isGroupMode ? QStringLiteral(" AND ev.BibNumber = :bibNumber ") : QString())
        .add(QStringLiteral(" AND ev.LogicalChannel = :logicalChannelStart AND (ev.Flag & :flagMaskStart) == 0 "));
    // Running while no stop closes the bib's run; a group's start bib while
    // any athlete of the group has none.
    if (groupBib)
        statement.add(someAthleteOfGroupWithoutStop(isForerunner));
    else
        statement.add(QStringLiteral(" AND")).add(noStopOf(QStringLiteral(":bibNumber"), isForerunner));
    // A forerunner's start carries a bib like a group's start does: it
    // must not start the group of that bib.
    statement.add(forerunnerOf(QStringLiteral("ev"), isForerunner))
        .bind(QStringLiteral(":forerunnerMask"), EventFlags::FORERUNNER_FLAG)
        .add(QStringLiteral(" LIMIT 1"))
        .bind(QStringLiteral(":idRace"), idRace)
        .bind(QStringLiteral(":bibNumber"), bibNumber)
        .bind(QStringLiteral(":run"), run);
    bindPairing(statement, qint64(Qiv3Enum::QSTART));
    return statement;
}

SqlStatement RunningEventsStatements::listRunning(const QVariant& idRace, bool isGroupMode, bool byAthlete,
                                                  bool isGroupRunEnabled, bool isForerunner,
                                                  const boost::optional<int>& run,
                                                  const boost::optional<int>& logicalChannel,
                                                  const boost::optional<int>& channelStep)
{
    // Group starts matter only up to the first intermediate channel: where
    // the start is the reference, a start event's bib is a group's, even
    // when the step reaches back to it from a later channel.
    const QVariant startChannel = startChannelOf(logicalChannel, channelStep);
    const bool fromTheStart = startChannel.toLongLong() == qint64(Qiv3Enum::QSTART);
    const bool individual = !isGroupMode || (logicalChannel && *logicalChannel > 1 && !fromTheStart);
    const bool oneRun = run && *run != 0;
    // A later passage closes the run as well as the stop does.
    const QString channels =
        logicalChannel
            ? QStringLiteral(" (ev2.LogicalChannel = :logicalChannelStop OR ev2.LogicalChannel >= :logicalChannel) ")
            : QStringLiteral(" ev2.LogicalChannel = :logicalChannelStop ");
    SqlStatement statement;
    if (individual) {
        statement.add(QStringLiteral("SELECT ev.idEvent AS evIdEvent, ev.BibNumber AS evBibNumber, ") + Columns)
            .add(QStringLiteral("FROM Events ev "))
            .add(closingJoin(QStringLiteral("ev.BibNumber"), channels));
    } else {
        statement
            .add(byAthlete ? QStringLiteral("SELECT ev.idEvent AS evIdEvent, vgb.BibNumber AS evBibNumber, ")
                           : QStringLiteral("SELECT DISTINCT ev.idEvent AS evIdEvent, "
                                            "(gr.GroupIndex + 1) AS evBibNumber, "))
            .add(Columns)
            .add(QStringLiteral("FROM Events ev "))
            .add(groupJoins(QStringLiteral("ev.idRace"), isGroupRunEnabled))
            .add(closingJoin(QStringLiteral("vgb.BibNumber"), channels));
    }
    statement.add(forerunnerOf(QStringLiteral("ev2"), isForerunner))
        .bind(QStringLiteral(":forerunnerMask"), EventFlags::FORERUNNER_FLAG);
    statement.add(QStringLiteral("WHERE ev.idRace = :idRace AND "))
        .add(oneRun ? QStringLiteral("ev.Run = :run AND ") : QString())
        .add(QStringLiteral("ev.LogicalChannel = :logicalChannelStart AND (ev.Flag & :flagMaskStart) == 0 "
                            "AND ev2.BibNumber IS NULL "))
        .add(forerunnerOf(QStringLiteral("ev"), isForerunner))
        .add(QStringLiteral("ORDER BY evTicks "))
        .bind(QStringLiteral(":idRace"), idRace);
    if (oneRun)
        statement.bind(QStringLiteral(":run"), *run);
    if (logicalChannel)
        statement.bind(QStringLiteral(":logicalChannel"), *logicalChannel);
    bindPairing(statement, startChannel);
    return statement;
}

} // namespace Kx::Qiv3::Dal_QxORM
