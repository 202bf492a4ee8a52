/*
 * Turns one result row into report cells. addRowCells writes the position, bib and athlete, then
 * hands each lap entry and the finish to addLapCells, which ranks their times through rankLap
 * before writing them. The running column is passed by reference and moves on by three even for a
 * lap without an entry, so that later blocks stay under their headings. Lap entries and the times
 * to rank against come from the caller's ReportLapCache, the race-wide switches from the current
 * RaceState. Absent values travel as invalid variants or empty optionals, and isPresent decides
 * what counts as absent.
 */
#include "reports/rowcells.h"

#include "biz/proxyrow.h"
#include "core/datetime.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"
#include "events/racestate.h"
#include "events/timingprogram.h"

#include "reports/reporttexts.h"

namespace Kx::Qiv3::UI {

namespace {

// Replaces green or red on the gap of a split that equals the reference time.
const QColor ReferenceColor(QStringLiteral("#e115e5"));

constexpr uint PenaltyFormat = Qiv3Enum::QFMT_RUNNING;

QString textOf(const QVariant& value)
{
    return isPresent(value) ? value.toString() : QString();
}

// A key missing from the entry yields an invalid variant, and so none rather than 0 ticks.
boost::optional<qint64> ticksOf(const QVariantMap& entry, const char* key)
{
    return ticksIn(entry.value(QLatin1String(key)));
}

QString trimmedOf(const QVariantMap& entry, const char* key)
{
    return entry.value(QLatin1String(key)).toString().trimmed();
}

QString gapText(qint64 gap)
{
    return DateTime::displayTimeGap(gap, 0, boost::optional<bool>(), true).trimmed();
}

QString bibText(const RowCellOptions& options, const RowCellValues& values)
{
    // runOnly wins over runVisible, and the bib is then left out even when the run is absent.
    if (options.runOnly)
        return textOf(values.run);
    if (options.runVisible && isPresent(values.run))
        return textOf(values.bib) + QLatin1Char('/') + ReportTexts::text("R", "Run") + textOf(values.run);
    return textOf(values.bib);
}

// Names and extra text go to the same column, which is why addRowCells advances once for both.
// Trimming removes the joining space when one of the names is absent.
void addAthleteCell(ReportCells& cells, int row, int column, const RowCellOptions& options,
                    const RowCellValues& values)
{
    if (options.showAthlete)
        addReportCell(cells, row, column, (textOf(values.surname) + QLatin1Char(' ') + textOf(values.name)).trimmed());
    if (options.showExtra)
        addReportCell(cells, row, column, textOf(values.extraText).trimmed());
}

struct RaceFacts
{
    bool showJumping = false;
    bool averageSpeed = false;
    bool radioSpeed = false;
};

RaceFacts raceFacts()
{
    // With no current race every switch stays false, and the laps are written as plain times, gaps
    // and positions.
    RaceFacts facts;
    if (const QSharedPointer<RaceState> race = RaceState::current()) {
        facts.showJumping = race->programType() == RaceParameters::ShowJumpingProgram;
        facts.averageSpeed = race->isExistAverageSpeedLength();
        facts.radioSpeed = race->isExistRadioSpeedLength();
    }
    return facts;
}

} // namespace

int rowLineCount(RaceState& race, int lapCount)
{
    const TimingProgram* program = race.program();
    // The program may be null, so it is tested before it is asked about the information line.
    return rowLineCount(race, lapCount, race.isTrainingLight() && program && program->showsEventInfo());
}

int rowLineCount(RaceState& race, int lapCount, bool infoLine)
{
    // The condition groups as (lapCount > 0 || infoLine), so laps and an information line together
    // still make 2 lines. With 3 laps and both speeds measured the sum is 2 + 2 + 1 = 5; with no
    // laps and no information line it is 1 + 1 + 1 = 3.
    int lines = lapCount > 0 || infoLine ? 2 : 1;
    if (race.isExistAverageSpeedLength())
        lines += lapCount > 0 ? 2 : 1;
    // The radio speed takes a line of its own below the times.
    if (race.isExistRadioSpeedLength())
        ++lines;
    return lines;
}

bool isPresent(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    // Only text can be present in type yet empty; a number 0 counts as present.
    return value.type() != QVariant::String || !value.toString().isEmpty();
}

boost::optional<qint64> ticksIn(const QVariant& value)
{
    bool ok = false;
    const qint64 ticks = value.toLongLong(&ok);
    // A null variant of a number type converts to 0 with ok set, so ok alone would let an absent
    // value pass as a time of 0.
    if (!isPresent(value) || !ok)
        return boost::none;
    return ticks;
}

boost::optional<double> decimalIn(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!isPresent(value) || !ok)
        return boost::none;
    return number;
}

RowCellValues rowCellValuesOf(const ProxyRow& row, const char* flagsRole)
{
    // Position, extra text, group and reference time stay unset here; a caller that wants them
    // fills them in afterwards.
    RowCellValues values;
    values.surname = row.value("Surname");
    values.name = row.value("Name");
    values.run = row.value("Run");
    values.bib = row.value("BibNumber");
    values.flags = row.value(flagsRole);
    return values;
}

// Group 0 is a group like the others; only none lifts the restriction in rankLap.
boost::optional<uint> groupOf(const QVariant& value)
{
    bool ok = false;
    const uint group = value.toUInt(&ok);
    if (!isPresent(value) || !ok)
        return boost::none;
    return group;
}

LapRank rankLap(const SortFilterProxyModel& model, ReportLapCache& lapCache, int lap,
                const boost::optional<qint64>& mySplit, const boost::optional<qint64>& myLap,
                const boost::optional<uint>& group)
{
    // This row's own time is never strictly faster than itself, and the best
    // counts only when another row is faster: leaving the row in changes
    // neither positions nor gaps.
    const ReportLapCache::LapTimes& times = lapCache.lapTimes(model, lap, group);
    // A time that is absent keeps position 1 and gap 0, which look like a leader's, so a caller
    // must check that the time exists before showing its rank.
    LapRank rank;
    if (mySplit) {
        // The position comes first because gapAmong takes it as an argument.
        rank.splitPosition = positionAmong(times.splits, *mySplit);
        rank.splitGap = gapAmong(times.splits, rank.splitPosition, *mySplit);
    }
    if (myLap) {
        rank.lapPosition = positionAmong(times.laps, *myLap);
        rank.lapGap = gapAmong(times.laps, rank.lapPosition, *myLap);
    }
    return rank;
}

void addLapCells(const SortFilterProxyModel& model, ReportCells& cells, const QVariantMap& entry,
                 const RowCellOptions& options, int lap, ReportLapCache& lapCache, int& column, int row,
                 const boost::optional<uint>& group, bool marked, const QVariant& referenceTime)
{
    // c keeps the first column of this block, while column moves on before the early return, so an
    // entry without a split still takes up its three columns.
    const int c = column;
    column += 3;
    const boost::optional<qint64> split = ticksOf(entry, "SplitTimeValue");
    if (!split)
        return;
    const boost::optional<qint64> lapTime = ticksOf(entry, "LapTimeValue");
    const LapRank rank = rankLap(model, lapCache, lap, split, lapTime, group);
    const RaceFacts race = raceFacts();

    addReportCell(cells, row, c, (marked ? QStringLiteral("*") : QString()) + trimmedOf(entry, "SplitTime"));
    // Each line below writes to all three columns, with empty text where there is nothing to show,
    // so the columns receive the same number of texts. Vintage cars show the penalty in place of
    // the gap, and neither they nor show jumping show a position.
    if (options.vintageCars) {
        const boost::optional<double> penalty = decimalIn(entry.value(QStringLiteral("EventPenaltyValue")));
        addReportCell(cells, row, c + 1,
                      penalty ? DateTime::displayPenalty(*penalty, PenaltyFormat).trimmed() : QString());
        addReportCell(cells, row, c + 2, QString());
    } else if (race.showJumping) {
        addReportCell(cells, row, c + 1, QString());
        addReportCell(cells, row, c + 2, QString());
    } else {
        QColor gapColor = rank.splitPosition == 1 ? ReportTexts::green() : ReportTexts::red();
        bool ok = false;
        // ok is read last because the conversion to its left sets it. Without that test a
        // reference that is no number would convert to 0 and match a split of 0.
        if (isPresent(referenceTime) && referenceTime.toLongLong(&ok) == *split && ok)
            gapColor = ReferenceColor;
        addReportCell(cells, row, c + 1, gapText(rank.splitGap), gapColor);
        addReportCell(cells, row, c + 2,
                      options.noSplitPosition ? QString() : QStringLiteral("(%1)").arg(rank.splitPosition));
    }
    if (race.averageSpeed) {
        addReportCell(cells, row, c, entry.value(QStringLiteral("AverageSpeed")).toString());
        addReportCell(cells, row, c + 1, QString());
        addReportCell(cells, row, c + 2, QString());
    }
    // Lap 1 gets no lap time line. The finish arrives with lap number 65535 and so does get one,
    // unless the table has no lap blocks.
    if (lap != 1 && options.lapCount != 0 && lapTime) {
        addReportCell(cells, row, c, trimmedOf(entry, "LapTime"), ReportTexts::grey());
        if (options.vintageCars || race.showJumping) {
            addReportCell(cells, row, c + 1, QString());
            addReportCell(cells, row, c + 2, QString());
        } else {
            addReportCell(cells, row, c + 1, gapText(rank.lapGap), ReportTexts::grey());
            addReportCell(cells, row, c + 2, QStringLiteral("(%1)").arg(rank.lapPosition), ReportTexts::grey());
        }
        if (race.averageSpeed) {
            addReportCell(cells, row, c, trimmedOf(entry, "LapAverageSpeed"), ReportTexts::grey());
            addReportCell(cells, row, c + 1, QString());
            addReportCell(cells, row, c + 2, QString());
        }
    }
    if (race.radioSpeed)
        addReportCell(cells, row, c, ReportTexts::text("SR", "Radio Speed") + trimmedOf(entry, "RadioSpeed"), ReportTexts::grey());
}

void addRowCells(const SortFilterProxyModel& model, ReportCells& cells, int row, int& column,
                 ReportLapCache& lapCache, const RowCellOptions& options, const RowCellValues& values)
{
    // An absent position leaves its column blank, but the column is still counted.
    if (isPresent(values.position))
        addReportCell(cells, row, column, values.position.toString());
    ++column;
    addReportCell(cells, row, column, bibText(options, values));
    ++column;
    if (options.showAthlete || options.showExtra) {
        addAthleteCell(cells, row, column, options, values);
        ++column;
    }
    // Laps are looked up by bib and run, so a row lacking either ends after the athlete.
    if (!isPresent(values.bib) || !isPresent(values.run))
        return;

    // Absent flags convert to 0, which leaves the row unmarked.
    const qint64 flags = values.flags.toLongLong();
    const bool marked = (flags & Qiv3Enum::QRANK_JG) != 0;
    const QVariantMap laps = lapCache.lapsOf(values.bib.toUInt(), values.run.toUInt());
    for (int lap = 1; lap <= options.lapCount; ++lap) {
        // Laps are keyed by their number as text, so lap 2 is found under "2".
        const auto entry = laps.constFind(QString::number(lap));
        if (entry == laps.cend())
            column += 3;
        else
            addLapCells(model, cells, entry->toMap(), options, lap, lapCache, column, row, values.group, marked,
                        QVariant());
    }
    // A status takes the place of the finish times and fills the same three columns, so the finish
    // entry is not looked up.
    const QString status = ReportTexts::statusOf(flags, false);
    if (!status.isEmpty()) {
        addReportCell(cells, row, column, status);
        column += 3;
        return;
    }
    // The finish sits in the same map as the laps, under the number of QSTOP as text.
    const auto finish = laps.constFind(QString::number(int(Qiv3Enum::QSTOP)));
    if (finish == laps.cend())
        column += 3;
    else
        addLapCells(model, cells, finish->toMap(), options, int(Qiv3Enum::QSTOP), lapCache, column, row, values.group,
                    marked, values.referenceTime);
}

} // namespace Kx::Qiv3::UI
