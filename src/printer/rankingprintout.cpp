/*
 * Lays out a ranking for the receipt printer, row by row, in the order of the model it is handed.
 * printRanking takes the printer's mutex and builds one RankingPrintout, which prints the header
 * first, because that step decides on the penalty column, and then the rows. Each row may open a
 * run, a group and a section, in this order, before it is printed as an excluded or an ordinary
 * row. The marks for the last run, group and section pass from row to row, so one object serves
 * one printout.
 */
#include "printer/printer.h"

#include "printer/logcategories.h"
#include "printer/printoutpen.h"

#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/duallanes.h"
#include "events/timingprogram.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QAbstractProxyModel>
#include <QMutexLocker>

#include <stdexcept>

namespace Kx::Qiv3::UI {

namespace {

// The rank flags that put a row among the deleted, disqualified, not
// finished or not started.
constexpr qint64 ExcludedRankFlags =
    Qiv3Enum::QRANK_EL | Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NA | Qiv3Enum::QRANK_NP;
// Right overwrite: the last column of the time is not printed.
constexpr uint TimeColumnFormat = Qiv3Enum::QRIGHT_OVERWRITE;
// Running format with its last digit blanked.
constexpr uint SpeedFormat = Qiv3Enum::QFMT_RUNNING + 1;
// The widths keep an excluded row within the paper's 24 columns: 5 for the number, a blank and 17
// for the name make 23, and 5, 1, 3 for the run, 1 and 13 make 23 again. A nation takes 4 of the
// name's columns, three letters and a blank.
constexpr int NameWidth = 17;
constexpr int NameWidthWithRun = 13;
constexpr int NationColumns = 4;
constexpr int NameLineWidth = 23;

const QString CrLf = QStringLiteral("\r\n");

// One row of the ranking as the printout reads it: the roles as text, the
// two flag roles as numbers.
struct RankingRow
{
    QString position;
    QString run;
    QString bib;
    QString surname;
    QString name;
    QString nation;
    // A whole number as text. Empty means that the row has no time, which is not the same as a
    // time of 0.
    QString netTime;
    // In a speed ranking this text holds the speed, and printSpeedValue reads it from here.
    QString penalty;
    QString timeGap;
    QString group;
    QString challenge;
    // Holds the QRANK bits, which place the row in a section; flag below holds the EventFlags
    // bits, which here only tell the track.
    qint64 rankingFlag = 0;
    qint64 flag = 0;
};

// The role numbers of the proxy, found by name once per printout; -1 for a
// role the model lacks, which reads as empty.
class RankingRowReader
{
public:
    // Keeps a reference, so the model has to outlive the reader. roleNames maps number to name,
    // and the loop turns it round for the lookup by name.
    explicit RankingRowReader(const QAbstractItemModel& model) : m_model(model)
    {
        const QHash<int, QByteArray> roles = model.roleNames();
        for (auto role = roles.cbegin(); role != roles.cend(); ++role)
            m_roleByName.insert(role.value(), role.key());
    }

    int rowCount() const { return m_model.rowCount(); }

    RankingRow row(int index) const
    {
        const QModelIndex at = m_model.index(index, 0);
        // Run, group and rank flags come from the same method as the look-ahead uses, so both see
        // a section's end alike.
        RankingRow row = sectionKeys(at);
        row.position = text(at, "RankingPosition");
        row.bib = text(at, "BibNumber");
        row.surname = text(at, "Surname");
        row.name = text(at, "Name");
        row.nation = text(at, "Nation");
        row.netTime = text(at, "NetTime");
        row.penalty = text(at, "Penalty");
        row.timeGap = text(at, "TimeGap");
        row.challenge = text(at, "Challenge");
        row.flag = number(at, "Flag");
        return row;
    }

    // Only what decides where a section ends.
    RankingRow sectionKeys(int index) const { return sectionKeys(m_model.index(index, 0)); }

private:
    // Leaves the other fields empty: sectionCount calls this for row after row, and reading all
    // the roles there would be wasted.
    RankingRow sectionKeys(const QModelIndex& at) const
    {
        RankingRow row;
        row.run = text(at, "Run");
        row.group = text(at, "RankingGroup");
        row.rankingFlag = number(at, "RankingFlag");
        return row;
    }
    QVariant value(const QModelIndex& at, const QByteArray& role) const
    {
        // A missing role gives an invalid QVariant, which reads as an empty text or as 0 and not
        // as an error.
        const int key = m_roleByName.value(role, -1);
        return key < 0 ? QVariant() : m_model.data(at, key);
    }
    QString text(const QModelIndex& at, const QByteArray& role) const { return value(at, role).toString(); }
    qint64 number(const QModelIndex& at, const QByteArray& role) const { return value(at, role).toLongLong(); }

    const QAbstractItemModel& m_model;
    QHash<QByteArray, int> m_roleByName;
};

uint numberOf(const QString& text)
{
    // An empty text or one that is not a number gives 0.
    return text.toUInt();
}

QString leftColumn(const QString& text, int width)
{
    // Cut first and then filled up, so that the columns after it stay in place: at width 5,
    // "123456" becomes "12345" and "12" gets three blanks.
    return text.left(width).leftJustified(width);
}

QString rightColumn(const QString& text, int width)
{
    // Only the filling is on the left; a text that is too long still loses its end, not its
    // beginning.
    return text.left(width).rightJustified(width);
}

QString fitted(const QString& text, int width)
{
    QString out;
    Utils::fitTextToColumns(text, out, width, false);
    return out;
}

// The surname in capitals, then the name with a capital first letter when
// it is longer than two letters.
QString athleteNameText(const RankingRow& row)
{
    return Printer::athleteDisplayName(row.surname, row.name);
}

QString withNation(const QString& nation, const QString& text)
{
    // An empty nation gives four blanks, which keeps the names below each other.
    return nation.rightJustified(3) + QLatin1Char(' ') + text;
}

// A number put into a translated text in place of its printf field: a
// translation is never used as a format.
QString withNumber(QString text, const char* field, uint value, int width)
{
    // "Lap %3.1u" with 5 and width 3 becomes "Lap", a blank and the 5 right-aligned in three
    // columns. A translation that lost the field prints without the number.
    return text.replace(QLatin1String(field), QString::number(value).rightJustified(width));
}

// The layout of one printout: the race's settings as they are at each row,
// and the marks that carry from one row to the next.
class RankingPrintout : private PrintoutPen
{
public:
    // Members are initialised in the order of their declaration, and m_program needs m_race just
    // as m_dual needs m_program, so their declarations must keep this order. Race, program and
    // lanes may each be null, and the code below tests for it.
    RankingPrintout(Printer& printer, const QAbstractItemModel* proxy)
        : PrintoutPen(printer),
          m_race(printer.runningRace()),
          m_proxy(proxy),
          m_rankings(rankingsBehind(printer, proxy)),
          m_program(m_race ? m_race->program() : nullptr),
          m_dual(m_program ? m_program->dualLanes() : nullptr),
          m_groups(qobject_cast<GroupsListModelEx*>(printer.groupsModel())),
          m_events(qobject_cast<EventsListModelEx*>(printer.eventsModel()))
    {
        if (m_proxy)
            m_reader.emplace(*m_proxy);
    }

    void printHeader(const QString& headerMessage)
    {
        // Decided once, before any row is printed. The column headings of the intermediate and
        // speed rankings switch it off again later.
        m_isPenaltyColumn = decidePenaltyColumn();
        m_printer.printRaceHeader(Printer::tr("RANKING"));
        text(CrLf);
        text(headerMessage);
        text(CrLf);
        if (m_race && m_race->rankingColor() != Qiv3Enum::RANK_NO_COLOR)
            text(Printer::tr("Track") + QStringLiteral(": ") + trackColorName() + CrLf);
    }

    void printRows(bool allLaps)
    {
        if (!m_reader)
            return;
        // The row number goes along with the row because a new section counts ahead from it.
        for (int index = 0; index < m_reader->rowCount(); ++index)
            printRow(index, m_reader->row(index), allLaps);
    }

private:
    // The proxy's own source (or the rankings model itself, which the
    // ranking page shows as it is); the race's rankings model, which the
    // printer holds, when the proxy sits over another model.
    static const RankingsListModelEx* rankingsBehind(const Printer& printer, const QAbstractItemModel* proxy)
    {
        if (const auto* rankings = qobject_cast<const RankingsListModelEx*>(proxy))
            return rankings;
        const auto* sorted = qobject_cast<const QAbstractProxyModel*>(proxy);
        const auto* source = sorted ? qobject_cast<const RankingsListModelEx*>(sorted->sourceModel()) : nullptr;
        return source ? source : qobject_cast<const RankingsListModelEx*>(printer.rankingsModel());
    }

    Qiv3Enum::RankingType rankingType() const
    {
        // Without a race the printout falls back to an ordinary list of arrival times and total,
        // with number and time as columns.
        return m_race ? m_race->rankingType() : Qiv3Enum::RANK_TYPE_ARRIVAL_TIME;
    }
    Qiv3Enum::RankingSubTypeTime subType() const
    {
        return m_race ? m_race->rankingSubTypeTime() : Qiv3Enum::RANK_SUB_TYPE_TOTAL;
    }
    bool isTimeList() const
    {
        const Qiv3Enum::RankingType type = rankingType();
        return type == Qiv3Enum::RANK_TYPE_ARRIVAL_TIME || type == Qiv3Enum::RANK_TYPE_TIME_LIST;
    }
    // The time lists of one athlete's runs and of every time are not
    // grouped by run.
    bool isListOfRuns() const
    {
        const Qiv3Enum::RankingSubTypeTime sub = subType();
        return isTimeList() && (sub == Qiv3Enum::RANK_SUB_TYPE_BIB_NUMBER || sub == Qiv3Enum::RANK_SUB_TYPE_ALL_TIMES);
    }
    bool isChallenge() const { return rankingType() == Qiv3Enum::RANK_TYPE_CHALLENGE; }
    uint rankChannel() const { return m_rankings ? m_rankings->rankLogicalChannel() : 0; }
    Qiv3Enum::RankDisplayMode rankMode() const
    {
        return m_rankings ? m_rankings->rankResultType() : Qiv3Enum::RANK_RUN;
    }


    // The program decides by the run of the first row (show jumping by its
    // tables, vintage cars always).
    bool decidePenaltyColumn() const
    {
        if (!m_race || !m_reader || m_reader->rowCount() == 0)
            return false;
        // The first row speaks for the whole printout, even when later rows belong to other runs.
        return m_race->showPenaltyInRanking(int(numberOf(m_reader->row(0).run)));
    }

    QString trackColorName() const
    {
        // The lanes exist only when there is a race with a program, so past this line m_race needs
        // no test.
        if (!m_dual)
            return QString();
        switch (m_race->rankingColor()) {
        case Qiv3Enum::RANK_TRACK_R:
            return m_dual->getTrackColorString(0);
        case Qiv3Enum::RANK_TRACK_B:
            return m_dual->getTrackColorString(1);
        default:
            return QString();
        }
    }

    void printRow(int index, const RankingRow& row, bool allLaps)
    {
        // The judged mark is split off before the flags are compared. Left in, a judged row
        // between two others would open a section of its own; it only puts a star on the time.
        const bool isJudged = row.rankingFlag & Qiv3Enum::QRANK_JG;
        const qint64 rankFlags = row.rankingFlag & ~qint64(Qiv3Enum::QRANK_JG);
        printRunHeading(row);
        printGroupHeading(row);
        // Read after the run and group headings, either of which sets the mark: any heading calls
        // for new column titles above the next row.
        bool newColumnHeading = m_headingMark;
        // A challenge has no sections. Its excluded rows stay among the others and show the reason
        // in place of the time.
        if (!isChallenge() && (!m_isSectionOpen || rankFlags != m_sectionFlags)) {
            openSection(index, rankFlags);
            newColumnHeading = true;
        }
        if (!isChallenge() && (rankFlags & ExcludedRankFlags))
            printExcludedRow(row, newColumnHeading);
        else
            printOrdinaryRow(row, rankFlags, isJudged, newColumnHeading, allLaps);
    }

    bool startsRun(const RankingRow& row) const
    {
        // A row with an empty run stays in the block above it and does not open a new one.
        return !isListOfRuns() && row.run != m_lastRun && !row.run.isEmpty();
    }
    bool startsGroup(const RankingRow& row) const { return row.group != m_lastGroup && !row.group.isEmpty(); }

    void printRunHeading(const RankingRow& row)
    {
        if (!startsRun(row))
            return;
        // The mark starts as true, so the first heading gets no blank line before it.
        if (!m_headingMark)
            lineFeed();
        m_lastRun = row.run;
        const int run = int(numberOf(row.run));
        const QString phase = m_dual ? m_dual->getPhaseName(run) : QString();
        const QString label = Printer::tr("Run") + QLatin1Char(' ');
        if (phase.isEmpty())
            text(label + row.run + CrLf);
        else
            text(label + QString::number(run % 10) + QLatin1Char(' ') + phase + CrLf);
        m_headingMark = true;
        // Group numbers can repeat from run to run. Forgetting the last one makes the same group
        // print its name again under the new run, and closing the section does the same for the
        // section title.
        m_lastGroup.clear();
        m_isSectionOpen = false;
    }

    void printGroupHeading(const RankingRow& row)
    {
        if (!startsGroup(row))
            return;
        if (!m_headingMark)
            lineFeed();
        m_lastGroup = row.group;
        // Without a groups model the name is empty, and the line feed below still closes the line.
        text(m_groups ? m_groups->getGroupName(numberOf(row.run), numberOf(row.group)) : QString());
        lineFeed();
        m_headingMark = true;
        m_isSectionOpen = false;
    }

    // The rows from index on that share the run, the group and the rank
    // flags.
    int sectionCount(int index, qint64 rankFlags) const
    {
        // Counts the row at index itself and stops at the first row that would open something new.
        // The run and group tests compare with the last headings, so those of the current row must
        // be printed before this is called. Two ordinary rows followed by a disqualified one give
        // 2 for the first.
        int count = 1;
        for (int next = index + 1; next < m_reader->rowCount(); ++next, ++count) {
            const RankingRow row = m_reader->sectionKeys(next);
            if (startsRun(row) || startsGroup(row) || (row.rankingFlag & ~qint64(Qiv3Enum::QRANK_JG)) != rankFlags)
                break;
        }
        return count;
    }

    void openSection(int index, qint64 rankFlags)
    {
        m_isSectionOpen = true;
        m_sectionFlags = rankFlags;
        if (!m_headingMark)
            lineFeed();
        // The count goes straight after the title, as in "Disqualified(3)". Ordinary rows have no
        // title and show no count.
        const QString count = QStringLiteral("(%1)").arg(sectionCount(index, rankFlags));
        const bool isOutAfterPhase1 = rankFlags & Qiv3Enum::QRANK_OUT_AFTER_PHASE1;
        if (isOutAfterPhase1)
            text(Printer::tr("Elim. after Ph.1") + CrLf);
        // A row can carry several of these flags, and the order of the tests picks the one title
        // it gets: disqualified before deleted, not started before not finished.
        if (rankFlags & Qiv3Enum::QRANK_SQ)
            text(Printer::tr("Disqualified") + count + CrLf);
        else if (rankFlags & Qiv3Enum::QRANK_EL)
            text(Printer::tr("Deleted") + count + CrLf);
        else if (rankFlags & Qiv3Enum::QRANK_NP)
            text(Printer::tr("Not Started") + count + CrLf);
        else if (rankFlags & Qiv3Enum::QRANK_NA)
            text(Printer::tr("Not Finished") + count + CrLf);
        else if (!m_headingMark && !isOutAfterPhase1)
            text(CrLf);
        // Set last, because the tests above still have to know whether another heading came just
        // before this one.
        m_headingMark = true;
    }

    QString nameColumn(const RankingRow& row, int width) const
    {
        const QString name = athleteNameText(row);
        // Without a name the nation is left out too, and the callers take the empty text as no
        // name to print.
        if (name.isEmpty())
            return name;
        if (!m_printer.isNationPrintoutEnabled())
            return fitted(name, width);
        return withNation(row.nation, fitted(name, width - NationColumns));
    }

    void printExcludedRow(const RankingRow& row, bool newColumnHeading)
    {
        if (newColumnHeading) {
            // The titles end the run of headings, so the next heading puts a blank line before
            // itself again.
            m_headingMark = false;
            text(CrLf);
            text(isListOfRuns() ? Printer::tr(" Num  Run   ") + CrLf : Printer::tr(" Num ") + CrLf);
        }
        int width = NameWidth;
        if (isListOfRuns()) {
            text(rightColumn(row.bib, 5) + QLatin1Char(' ') + rightColumn(row.run, 3));
            width = NameWidthWithRun;
        } else {
            text(rightColumn(row.bib, 5));
        }
        const QString name = m_printer.isNamePrintoutEnabled() ? nameColumn(row, width) : QString();
        // Both forms end the line, so an excluded row takes one line with or without a name.
        text(name.isEmpty() ? CrLf : QLatin1Char(' ') + name + CrLf);
    }

    void printOrdinaryRow(const RankingRow& row, qint64 rankFlags, bool isJudged, bool newColumnHeading,
                          bool allLaps)
    {
        if (newColumnHeading) {
            m_headingMark = false;
            text(CrLf);
            // Must come before the values: for some rankings the titles also set m_isSpeed and
            // m_isPenaltyColumn, which decide how the row is printed. The first ordinary row
            // always passes here, since the mark starts as true and a change from excluded rows
            // opens a section.
            printColumnHeading();
        }
        if (isChallenge() && row.challenge != m_lastChallenge && !row.challenge.isEmpty()) {
            m_lastChallenge = row.challenge;
            text(Printer::tr("Challenge") + QStringLiteral(": ") + row.challenge);
            text(CrLf);
        }
        printRowStart(row);
        // Known before the time is printed, because the gap handles its line end differently when
        // a name line follows.
        const QString name = m_printer.isNamePrintoutEnabled() ? athleteNameText(row) : QString();
        if (m_isSpeed)
            printSpeedValue(row);
        else
            printTimeColumns(row, rankFlags, isJudged, !name.isEmpty());
        // The laps go between the time and the name, so the name closes the whole entry.
        if (allLaps)
            m_printer.printEventResult(numberOf(row.bib), numberOf(row.run), false);
        if (!name.isEmpty())
            text(nameColumn(row, NameLineWidth) + CrLf + CrLf);
    }

    void printRowStart(const RankingRow& row)
    {
        // Position, separator and number fill 4, 1 and 5 columns and leave the line open, so the
        // value that follows starts in column 11.
        const QString position = leftColumn(row.position, 4);
        const Qiv3Enum::RankingSubTypeTime sub = subType();
        if (isTimeList() && sub == Qiv3Enum::RANK_SUB_TYPE_BIB_NUMBER) {
            feedText(position + QLatin1Char(' ') + leftColumn(row.run, 5));
        } else if (isTimeList() && sub == Qiv3Enum::RANK_SUB_TYPE_ALL_TIMES) {
            feedText(position + QLatin1Char(' ') + leftColumn(row.bib, 5) + QStringLiteral("    ") +
                     leftColumn(row.run, 3) + CrLf);
            // The list of every time needs a line for number and run together. These ten blanks
            // bring the time on the next line to the same column as in the other lists.
            feedText(QString(10, QLatin1Char(' ')));
        } else if (isChallenge() && (row.flag & EventFlags::TRACK_FLAGS)) {
            // The track letter takes the place of the blank between position and number, so the
            // width does not change. The R bit decides when both bits are set.
            const int track = (row.flag & EventFlags::QPISTA_R) ? 0 : 1;
            const char letter = m_program ? m_program->getTrackColorLetter(uint(track)) : ' ';
            feedText(position + QLatin1Char(letter) + leftColumn(row.bib, 5));
        } else {
            feedText(position + QLatin1Char(' ') + leftColumn(row.bib, 5));
        }
    }

    void printSpeedValue(const RankingRow& row)
    {
        feedText(QString(7, QLatin1Char(' ')));
        bool isNumber = false;
        const double speed = row.penalty.toDouble(&isNumber);
        // A text that is not a number prints no speed, but the line begun by printRowStart still
        // has to be closed.
        if (!isNumber) {
            text(CrLf);
            return;
        }
        // The speed is turned into ticks as if it were seconds, so that the time formatter can
        // write it with its decimals; trimming removes the blanks the format leaves.
        text(DateTime::displayTime(qlonglong(Utils::secondsToTicks(speed)), SpeedFormat, true).trimmed() + CrLf);
    }

    void printTimeColumns(const RankingRow& row, qint64 rankFlags, bool isJudged, bool nameFollows)
    {
        // The penalty ends the first line, after ten columns of position and number and seven
        // blanks. The ten blanks after it put the time below, in its usual column.
        if (m_isPenaltyColumn) {
            feedText(QString(7, QLatin1Char(' ')));
            bool isNumber = false;
            const double penalty = row.penalty.toDouble(&isNumber);
            text(isNumber ? DateTime::displayPenalty(penalty, Qiv3Enum::QFMT_RUNNING) + CrLf : CrLf);
            feedText(QString(10, QLatin1Char(' ')));
        }
        if (isChallenge())
            printChallengeTime(row, rankFlags);
        else
            printNetTime(row, isJudged);
        if (m_printer.isPrintGap())
            printGap(row, rankFlags, nameFollows);
    }

    void printChallengeTime(const RankingRow& row, qint64 rankFlags)
    {
        // The flags are tested in the same order as in openSection, and the first that fits
        // replaces the time.
        if (rankFlags & (Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_EL))
            text(Printer::tr("DSQ", "DISQUALIFIED") + CrLf);
        else if (rankFlags & Qiv3Enum::QRANK_NP)
            text(Printer::tr("DNS", "DID NOT STARTED") + CrLf);
        else if (rankFlags & Qiv3Enum::QRANK_NA)
            text(Printer::tr("DNF", "DID NOT FINISHED") + CrLf);
        else if (row.netTime.isEmpty())
            m_printer.printCrLf(1);
        else
            text(DateTime::displayNetTime(row.netTime.toLongLong(), TimeColumnFormat) + CrLf);
    }

    void printNetTime(const RankingRow& row, bool isJudged)
    {
        if (row.netTime.isEmpty()) {
            text(CrLf);
            return;
        }
        QString time = DateTime::displayNetTime(row.netTime.toLongLong(), TimeColumnFormat);
        // The star replaces the last character instead of being added, so the time keeps its
        // width. The test for an empty text guards the index, which would be -1.
        if (isJudged && !time.isEmpty())
            time[time.size() - 1] = QLatin1Char('*');
        text(time + CrLf);
    }

    // The gap fills the whole line, so that what follows starts a line of
    // its own.
    void printGap(const RankingRow& row, qint64 rankFlags, bool nameFollows)
    {
        // The leader has no gap. The empty line keeps the entries apart when no name line does it,
        // except in a challenge, where none is printed.
        if (row.position == QLatin1String("1")) {
            if (!isChallenge() && !nameFollows)
                text(CrLf);
            return;
        }
        // Only a challenge brings excluded rows here, and they get no gap.
        if (!(rankFlags & ExcludedRankFlags) && !row.netTime.isEmpty() && !row.timeGap.isEmpty())
            text(rightColumn(DateTime::displayTimeGap(row.timeGap.toLongLong(), TimeColumnFormat), Printer::Columns));
        else if (!nameFollows)
            text(CrLf);
    }

    bool isPoints() const { return m_race && m_race->penaltyPointVisualizationMode() == Qiv3Enum::PTS; }

    QString timeHeading() const { return Printer::tr("              Time ") + CrLf + CrLf; }

    // Prints the titles and also fixes how the rows under them are laid out, so it is more than
    // output. It runs again after each heading.
    void printColumnHeading()
    {
        const QString rankAndBibTime = Printer::tr("Rnk  Num      Time ") + CrLf + CrLf;
        switch (rankingType()) {
        case Qiv3Enum::RANK_TYPE_INTERMEDIATE:
            m_isPenaltyColumn = false;
            // Channel 0 prints as "Lap F"; channel 5 prints its number in three columns.
            text(rankChannel() == 0 ? Printer::tr("Lap F") + CrLf
                                    : withNumber(Printer::tr("Lap %3.1u"), "%3.1u", rankChannel(), 3) + CrLf);
            text(rankAndBibTime);
            return;
        case Qiv3Enum::RANK_TYPE_SPEED:
            m_isPenaltyColumn = false;
            m_isSpeed = true;
            printSpeedBase();
            // The unit is named only when there is a speed base. hasSpeedBase has tested m_race by
            // then, so reading the unit from it needs no test.
            text(hasSpeedBase() ? Printer::tr("Rnk  Num   Speed[%s]")
                                          .replace(QLatin1String("%s"), m_race->getSpeedString()) +
                                      CrLf + CrLf
                                : rankAndBibTime);
            return;
        default:
            break;
        }
        const Qiv3Enum::RankingSubTypeTime sub = subType();
        if (isTimeList() && sub == Qiv3Enum::RANK_SUB_TYPE_BIB_NUMBER) {
            const QString penalty = isPoints() ? Printer::tr("Rnk  Run    Points") : Printer::tr("Rnk  Run    Penalty");
            text(m_isPenaltyColumn ? penalty + CrLf + timeHeading() : Printer::tr("Rnk  Run      Time ") + CrLf + CrLf);
        } else if (isTimeList() && sub == Qiv3Enum::RANK_SUB_TYPE_ALL_TIMES) {
            const QString penalty = isPoints() ? Printer::tr("            Points") : Printer::tr("            Penalty");
            // Number and run have a title line of their own here, as the rows are printed over two
            // lines; the points or penalty title comes between it and the time.
            text(Printer::tr("Rnk  Num     Run   ") + CrLf + (m_isPenaltyColumn ? penalty + CrLf : QString()) +
                 timeHeading());
        } else {
            const QString penalty = isPoints() ? Printer::tr("Rnk  Num    Points") : Printer::tr("Rnk  Num    Penalty");
            text(m_isPenaltyColumn ? penalty + CrLf + timeHeading() : rankAndBibTime);
        }
    }

    bool hasSpeedBase() const
    {
        // Without events or a race no base can be looked up, and the titles fall back to the plain
        // time heading, as they do for modes that have no case here.
        if (!m_events || !m_race)
            return false;
        const uint channel = rankChannel();
        switch (rankMode()) {
        case Qiv3Enum::RANK_AVG_SPEED_ST:
            return m_events->existAvgSpeedBaseSt(channel);
        case Qiv3Enum::RANK_AVG_SPEED:
            return m_events->existAvgSpeedBase(channel);
        case Qiv3Enum::RANK_RADIO_SPEED:
            return m_events->existRadioSpeedBase(channel);
        default:
            return false;
        }
    }

    void printSpeedBase()
    {
        const uint channel = rankChannel();
        // With width 1 the number gets no padding, and a longer one is printed in full.
        const QString numbered = withNumber(Printer::tr("Speed Base     %u"), "%u", channel, 1) + CrLf;
        switch (rankMode()) {
        case Qiv3Enum::RANK_RUN:
        case Qiv3Enum::RANK_TOTAL:
            // Over a run or the total, channel 0 means the whole way from start to stop. For a
            // lap, below, the same channel means the start alone, which is why the cases are kept
            // apart.
            text(channel != 0 ? numbered : Printer::tr("Speed Base:START-STOP") + CrLf);
            break;
        case Qiv3Enum::RANK_LAP:
            if (channel == 0)
                text(Printer::tr("Speed Base:START") + CrLf);
            else if (channel == Qiv3Enum::QSTOP)
                text(Printer::tr("Speed Base:STOP") + CrLf);
            else
                text(numbered);
            break;
        default:
            break;
        }
    }

    // These pointers are borrowed for the length of one printout; nothing here deletes them.
    const RunningRace* m_race;
    const QAbstractItemModel* m_proxy;
    const RankingsListModelEx* m_rankings;
    const TimingProgram* m_program;
    const DualLanes* m_dual;
    const GroupsListModelEx* m_groups;
    const EventsListModelEx* m_events;
    // Empty without a model: the reader holds a reference and so cannot exist without one.
    boost::optional<RankingRowReader> m_reader;

    QString m_lastRun;
    QString m_lastGroup;
    QString m_lastChallenge;
    qint64 m_sectionFlags = 0;
    bool m_isSectionOpen = false;
    // Set by every run, group or section heading, cleared by a column
    // heading: it decides the blank lines between the blocks.
    bool m_headingMark = true;
    bool m_isPenaltyColumn = false;
    bool m_isSpeed = false;
};

} // namespace

void Printer::printRanking(QObject* objRankingProxyModel, QString headerMessage, bool printALlLaps)
{
    // Held until the footer is out, so that other work under the same mutex cannot print between
    // the rows.
    QMutexLocker lock(&m_mutex);
    const auto* proxy = qobject_cast<const QAbstractItemModel*>(objRankingProxyModel);
    // Accepts any item model, not only a proxy. A null or an object of another kind is logged, and
    // nothing is printed, not even the footer.
    if (!proxy) {
        qCWarning(lcPrinter) << "printRanking: no ranking model to print" << objRankingProxyModel;
        return;
    }
    try {
        RankingPrintout printout(*this, proxy);
        printout.printHeader(headerMessage);
        printout.printRows(printALlLaps);
    } catch (const std::exception& failure) {
        // What was printed before the failure stays on the paper; the error is reported and the
        // footer below still closes the printout.
        reportPrintoutError(tr("Error printing ranking"), "Kx::Qiv3::UI::Printer::printRanking", failure);
    }
    printStandardFooter();
}

} // namespace Kx::Qiv3::UI
