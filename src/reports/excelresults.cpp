// The results workbook: every result of the open race on three sheets,
// "Times" (one ranked list), "Runs" (a block per run) and "Athletes" (a
// block per athlete), each row with its lap and split columns.
#include "biz/proxyrow.h"
#include "core/datetime.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "events/weathersource.h"
#include "ranking/resultslistmodel.h"
#include "ranking/resultslistsproxymodel.h"
#include "reports/excel.h"
#include "reports/logcategories.h"
#include "reports/reporthost.h"
#include "reports/reportlapcache.h"
#include "reports/reportslot.h"
#include "reports/reporttexts.h"
#include "reports/resultsrows.h"
#include "reports/rowcells.h"
#include "reports/workbookwriter.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Kx::Qiv3::UI {

namespace {

using Format = WorkbookWriter::Format;

// A result out of the ranking (disqualified, did not arrive, did not
// start) has no penalty and no gap.
constexpr qint64 OutOfResults = Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NA | Qiv3Enum::QRANK_NP;
// A disqualified athlete or one who did not start left no finish: no
// weather and no laps.
constexpr qint64 WithoutFinish = Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NP;
// Must equal both the number of captions in weatherHeaders() and the number of texts in
// writeWeather(), since firstLapColumn() and the column step after the weather both count with it.
constexpr int WeatherColumns = 7;
// Column 1 of "Athletes" holds short positions but also the long block titles such as "#12 Name",
// so it gets a fixed width instead of one taken from its content.
constexpr double AthletesFirstColumnWidth = 5;
// The blocks of "Runs" and "Athletes" give the user interface a turn every
// so many rows.
constexpr int BlockRowsPerTurn = 5;

// Decides which identity columns a row starts with: five on Times, four on Runs (the run is in the
// block title) and two on Athletes (the bib and the name are in the title).
enum class ResultsSheet { Times, Runs, Athletes };

// What the whole workbook shows, read once from the race.
struct WorkbookFacts
{
    // Highest lap number. With laps there is one group more than this, the last one for the
    // finish: 3 gives groups 1 to 4. With 0 the header gets no lap captions.
    int maxLap = 0;
    int maxRun = 0;
    bool vintage = false;
    // The weather columns, and where their values come from while the
    // race stays open (the source may go with it in a turn).
    bool withWeather = false;
    // Becomes null when the source is destroyed. withWeather keeps its value then, so the weather
    // columns stay in place with empty cells and the lap columns do not shift.
    QPointer<const WeatherSource> weather;
    bool averageSpeed = false;
    bool radioSpeed = false;
    // The penalty a vintage-cars row is ranked by.
    const char* penaltyRole = "TotalPenalty";
};

QString workbookGapText(qint64 gap)
{
    return DateTime::displayTimeGap(gap, 0, boost::optional<bool>(), false);
}

// Writes the three sheets through one proxy whose filter is changed from sheet to sheet. The calls
// must come in the order timesSheet(), runsSheet(), athletesSheet(): the first needs the proxy
// without a filter and collects the bibs, the second filters by run, and the third lifts that
// filter and goes through the collected bibs. Headers and cells are placed separately, so the
// order of captions must match the column offsets used by the row methods. A turn may throw, which
// leaves the sheet half written and ends the export.
class ResultsSheets
{
public:
    // The book and the proxy are held by reference and must outlive this object; the facts and the
    // turn are copied.
    ResultsSheets(WorkbookWriter& book, ResultsListsProxyModel& proxy, const WorkbookFacts& facts,
                  const ReportLapCache::Turn& turn)
        : m_book(book), m_proxy(proxy), m_facts(facts), m_turn(turn),
          m_lapCache(turn, ReportLapCache::LapSource::RowLaps)
    {
    }

    // Adds no sheet of its own, because the workbook is created with "Times" as its first sheet.
    // The header is in row 1, so proxy row 0 goes to sheet row 2 with position 1.
    void timesSheet()
    {
        writeHeaderRow(1, ResultsSheet::Times);
        m_leader = {};
        for (int i = 0; i < m_proxy.rowCount(); ++i) {
            const ProxyRow row(m_proxy, i);
            const uint bib = uint(row.number("BibNumber"));
            // An athlete with several runs has several rows here but must get a single block on
            // "Athletes".
            if (!m_bibs.contains(bib))
                m_bibs.append(bib);
            writeRow(i + 2, ResultsSheet::Times, i, i + 1);
            // Also true for row 0, so even a short list gives the user interface a turn.
            if (i % ReportTexts::RowsPerTurn == 0)
                m_turn();
        }
        finishSheet();
    }

    // One block per run that has results; a run without any takes no space. A block is a title, an
    // empty row, the header and its rows. With the title in row 1 and two results, the header is
    // in row 3, the last result in row 5 and the next title in row 8.
    void runsSheet()
    {
        m_book.addSheet(Excel::tr("Runs"));
        int titleRow = 1;
        for (int run = 1; run <= m_facts.maxRun; ++run) {
            m_proxy.setRun(run);
            if (m_proxy.rowCount() > 0) {
                m_book.writeText(titleRow, 1, Excel::tr("Run") + QLatin1Char(' ') + QString::number(run),
                                 Format::Title);
                titleRow = writeBlock(titleRow + 2, ResultsSheet::Runs) + 3;
            }
            // Outside the condition, so that a long series of empty runs still lets the user
            // interface work.
            m_turn();
        }
        finishSheet();
    }

    void athletesSheet()
    {
        m_book.addSheet(Excel::tr("Athletes"));
        // Lifts the run filter that runsSheet() left behind; otherwise the blocks would show only
        // the results of the last run.
        m_proxy.setRun(QVariant());
        // Blocks go by ascending bib. From here on the list no longer has the order of the "Times"
        // sheet.
        std::sort(m_bibs.begin(), m_bibs.end());
        int titleRow = 1;
        for (const uint bib : qAsConst(m_bibs)) {
            m_proxy.setBibNumber(bib);
            if (m_proxy.rowCount() > 0) {
                // The bib is filled in before the name, so a percent sign within a name cannot be
                // taken for a placeholder.
                m_book.writeText(titleRow, 1,
                                 QStringLiteral("#%1 %2").arg(bib).arg(ProxyRow(m_proxy, 0).text("CompleteName")),
                                 Format::Title);
                titleRow = writeBlock(titleRow + 2, ResultsSheet::Athletes) + 3;
            }
            m_turn();
        }
        finishSheet();
        // Has to follow finishSheet(), whose fitting to content would otherwise have the last word
        // on this column.
        m_book.setColumnWidth(1, AthletesFirstColumnWidth);
    }

private:
    // The values that gaps are measured from: the run time in general, the penalty for vintage
    // cars. Both stay empty when the first row is out of the results, and then the list or block
    // shows no gaps.
    struct Leader
    {
        boost::optional<qint64> runTime;
        boost::optional<double> penalty;
    };

    // The header at headerRow and the rows the proxy shows below it; the
    // last row written.
    int writeBlock(int headerRow, ResultsSheet sheet)
    {
        writeHeaderRow(headerRow, sheet);
        // Without this reset, a block whose first row is out of the results would measure its gaps
        // from the leader of the block before.
        m_leader = {};
        int sheetRow = headerRow;
        for (int i = 0; i < m_proxy.rowCount(); ++i) {
            writeRow(++sheetRow, sheet, i, i + 1);
            if (i % BlockRowsPerTurn == 0)
                m_turn();
        }
        return sheetRow;
    }

    void finishSheet()
    {
        m_book.fitColumnsToContent();
        m_book.sizeTimeColumns();
    }

    // --- Columns ---

    QStringList identityHeaders(ResultsSheet sheet) const
    {
        const QString bib = m_facts.vintage ? Excel::tr("Num") : Excel::tr("Bib");
        switch (sheet) {
        case ResultsSheet::Times:
            return {Excel::tr("Rank"), bib, Excel::tr("Run"), Excel::tr("Surame"), Excel::tr("Name")};
        case ResultsSheet::Runs: return {Excel::tr("Rank"), bib, Excel::tr("Surame"), Excel::tr("Name")};
        case ResultsSheet::Athletes: return {Excel::tr("Rank"), Excel::tr("Run")};
        }
        // Reached only by a value outside the enumeration; the switch has no default case.
        return {};
    }

    // Four columns for vintage cars, five otherwise. writeResultColumns() has to fill them in this
    // same order, and firstLapColumn() counts them.
    QStringList resultHeaders() const
    {
        if (m_facts.vintage)
            return {Excel::tr("Group Name"), Excel::tr("Penalty"), Excel::tr("Time"), Excel::tr("Gap")};
        return {Excel::tr("Info"), Excel::tr("Group Name"), Excel::tr("Missed Gate"), Excel::tr("Time"),
                Excel::tr("Gap")};
    }

    // Same order as the texts in writeWeather().
    static QStringList weatherHeaders()
    {
        return {Excel::tr("Air temperature"), Excel::tr("Snow temperature"), Excel::tr("Dewpoint"),
                Excel::tr("Wind speed"),      Excel::tr("Wind direction"),   Excel::tr("Humidity"),
                Excel::tr("Pressure")};
    }

    // Counted from the header lists themselves, so a caption added there moves the lap cells too.
    // Example: "Times" without vintage cars has 5 identity and 5 result columns, so laps start at
    // column 11, or at 18 with weather.
    int firstLapColumn(ResultsSheet sheet) const
    {
        return int(identityHeaders(sheet).size() + resultHeaders().size()) + 1
               + (m_facts.withWeather ? WeatherColumns : 0);
    }

    // The columns of one lap group: vintage cars a group of equal width
    // per lap; other races a split part (from lap 2 on) and a lap part.
    int averageColumns() const { return m_facts.averageSpeed ? 1 : 0; }
    int radioColumns() const { return m_facts.radioSpeed ? 1 : 0; }
    // The 5 are reference time, penalty, lap, rank and gap. Example: with both speeds a group is 7
    // wide, so with first = 7 lap 3 starts at 7 + 7 * 2 = 21.
    int vintageGroupStart(int first, int lap) const
    {
        return first + (5 + averageColumns() + radioColumns()) * (lap - 1);
    }
    // A full group has 3 split and 3 lap columns plus the speeds, but lap 1 lacks the split part,
    // so later groups move left by its width. Example without speeds and first = 11: lap 1 takes
    // 11 to 13, the split of lap 2 starts at 11 + 6 - 3 = 14 and its lap part at 17. For lap 1 the
    // result lies before the lap columns and must not be written to.
    int splitStart(int first, int lap) const
    {
        return first + (6 + 2 * averageColumns() + radioColumns()) * (lap - 1) - (3 + averageColumns());
    }
    // Adding the split width back gives exactly first for lap 1.
    int lapStart(int first, int lap) const { return splitStart(first, lap) + 3 + averageColumns(); }

    // The captions of one group, in the order of the offsets used by writeVintageGroup() and
    // writeLapGroup(). A caption added or moved here needs the same change there and in the group
    // widths above.
    QStringList lapHeaders(int lap) const
    {
        const QString number = QLatin1Char(' ') + QString::number(lap);
        QStringList headers;
        // tr() gets a variable here, which the translation tools cannot read, so the literals are
        // marked with QT_TRANSLATE_NOOP where they are written.
        const auto add = [&](const char* caption) { headers.append(Excel::tr(caption) + number); };
        const char* const lapCaptions[] = {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Lap"),
                                           QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Lap Rank"),
                                           QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Lap Gap")};
        if (m_facts.vintage) {
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Reference T."));
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Penalty"));
        } else if (lap >= 2) {
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Split"));
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Split Rank"));
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Split Gap"));
            if (m_facts.averageSpeed)
                add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Avg Speed"));
        }
        for (const char* caption : lapCaptions)
            add(caption);
        if (m_facts.averageSpeed)
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Avg Lap Speed"));
        if (m_facts.radioSpeed)
            add(QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Excel", "Radio Speed"));
        return headers;
    }

    void writeHeaderRow(int sheetRow, ResultsSheet sheet)
    {
        QStringList headers = identityHeaders(sheet) + resultHeaders();
        if (m_facts.withWeather)
            headers += weatherHeaders();
        int column = 1;
        for (const QString& header : qAsConst(headers))
            m_book.writeText(sheetRow, column++, header, Format::Header);
        if (m_facts.maxLap == 0)
            return;
        // One group beyond maxLap, for the finish: writeLapGroups() puts the QSTOP entry there.
        for (int lap = 1; lap <= m_facts.maxLap + 1; ++lap) {
            for (const QString& header : lapHeaders(lap))
                m_book.writeText(sheetRow, column++, header, Format::Header);
            if (lap % ReportTexts::RowsPerTurn == 0)
                m_turn();
        }
    }

    // --- One result row ---

    void writeNumberIfPresent(int sheetRow, int column, const QVariant& value)
    {
        // A missing value leaves the cell empty instead of showing 0.
        if (const boost::optional<double> number = decimalIn(value))
            m_book.writeNumber(sheetRow, column, *number);
    }

    // Writes one proxy row from left to right. position counts from 1 in the proxy's order and is
    // written as the rank, so rows out of the results are numbered as well and equal results get
    // different numbers.
    void writeRow(int sheetRow, ResultsSheet sheet, int proxyRow, int position)
    {
        const ProxyRow row(m_proxy, proxyRow);
        const qint64 flags = row.number("Flag");
        const bool out = (flags & OutOfResults) != 0;
        int column = 1;
        m_book.writeNumber(sheetRow, column++, position);
        // These conditions mirror identityHeaders(); a difference would shift the later cells of
        // the row against their captions.
        if (sheet != ResultsSheet::Athletes)
            writeNumberIfPresent(sheetRow, column++, row.value("BibNumber"));
        if (sheet != ResultsSheet::Runs)
            writeNumberIfPresent(sheetRow, column++, row.value("Run"));
        if (sheet != ResultsSheet::Athletes) {
            m_book.writeText(sheetRow, column++, row.text("Surname"));
            m_book.writeText(sheetRow, column++, row.text("Name"));
        }
        // Must come before writeResultColumns(), so that the leader's own gap comes out as 0. Only
        // the first row can lead.
        if (position == 1 && !out)
            m_leader = {ticksIn(row.value("RunTime")), decimalIn(row.value(m_facts.penaltyRole))};
        writeResultColumns(sheetRow, column, row, out);
        // Narrower than the test for out: a row with only QRANK_NA shows no penalty or gap, but
        // still gets its weather and laps.
        if (flags & WithoutFinish)
            return;
        if (m_facts.withWeather)
            writeWeather(sheetRow, column, row);
        writeLapGroups(sheetRow, firstLapColumn(sheet), proxyRow, uint(row.number("BibNumber")),
                       uint(row.number("Run")));
    }

    // Moves column past its whole block even where a cell stays empty, because the weather is
    // written from where it ends.
    void writeResultColumns(int sheetRow, int& column, const ProxyRow& row, bool out)
    {
        if (m_facts.vintage) {
            m_book.writeText(sheetRow, column++, row.text("GroupName"));
            const QVariant penalty = row.value(m_facts.penaltyRole);
            if (!out)
                m_book.writeText(sheetRow, column, row.text(m_facts.penaltyRole));
            ++column;
            m_book.writeTime(sheetRow, column++, row.text("RunTimeString"));
            // For vintage cars the gap is a difference of penalties, not of times: 15 against a
            // leader's 12.5 gives 2.5.
            const boost::optional<double> points = decimalIn(penalty);
            if (points && m_leader.penalty && !out)
                m_book.writeNumber(sheetRow, column, *points - *m_leader.penalty);
            ++column;
            return;
        }
        m_book.writeText(sheetRow, column++, row.text("Info"));
        m_book.writeText(sheetRow, column++, row.text("GroupName"));
        m_book.writeText(sheetRow, column++,
                         (row.number("Flag") & Qiv3Enum::QRANK_JG) ? QStringLiteral("X") : QString());
        m_book.writeTime(sheetRow, column++, row.text("RunTimeString"));
        // The gap needs both times; if either is missing the cell stays empty, and the column is
        // passed all the same.
        const boost::optional<qint64> runTime = ticksIn(row.value("RunTime"));
        if (runTime && m_leader.runTime && !out)
            m_book.writeTime(sheetRow, column, workbookGapText(*runTime - *m_leader.runTime));
        ++column;
    }

    void writeWeather(int sheetRow, int& column, const ProxyRow& row)
    {
        ClimaValues values;
        // The weather is the one stored for the finish (QSTOP) of this bib and run. The pointer is
        // tested for each row, because the source may have gone in a turn since the last one.
        if (m_facts.weather && m_facts.weather->getEventClimaData(uint(row.number("BibNumber")), uint(row.number("Run")),
                                               Qiv3Enum::QSTOP, values)) {
            // A value the probe did not give becomes an empty text, so the other values keep their
            // columns.
            const auto tenths = [](const boost::optional<float>& value) {
                return value ? QString::number(double(*value), 'f', 1) : QString();
            };
            const auto whole = [](const boost::optional<int>& value) {
                return value ? QString::number(*value) : QString();
            };
            const QString texts[WeatherColumns] = {tenths(values.temperature), tenths(values.snowTemperature),
                                                   tenths(values.dewpoint),    tenths(values.windSpeed),
                                                   whole(values.windDirection), whole(values.humidity),
                                                   whole(values.pressure)};
            for (int i = 0; i < WeatherColumns; ++i)
                m_book.writeText(sheetRow, column + i, texts[i]);
        }
        // Done even when there was no weather to write, so that column ends up past the block
        // either way.
        column += WeatherColumns;
    }

    // --- Lap groups ---

    struct LapRanks
    {
        // These values stand for whatever rankLapEntry() had nothing to rank by.
        int splitRank = 1;
        qint64 splitGap = 0;
        int lapRank = 1;
        qint64 lapGap = 0;
        double penaltyGap = 0;
    };

    // Ranks one entry against the times the cache holds for the same lap. lapValue is the entry's
    // own value, so a finish is looked up under QSTOP and not under its column group. For vintage
    // cars the lap rank comes from the penalty and the lap time plays no part in it.
    LapRanks rankLapEntry(int lapValue, const boost::optional<qint64>& split, const boost::optional<qint64>& lap,
                          const boost::optional<double>& penalty)
    {
        const ReportLapCache::LapTimes& times = m_lapCache.lapTimes(m_proxy, lapValue, boost::none);
        LapRanks ranks;
        if (split) {
            ranks.splitRank = positionAmong(times.splits, *split);
            ranks.splitGap = gapAmong(times.splits, ranks.splitRank, *split);
        }
        if (m_facts.vintage) {
            if (penalty) {
                ranks.lapRank = positionAmong(times.penalties, *penalty);
                ranks.penaltyGap = gapAmong(times.penalties, ranks.lapRank, *penalty);
            }
        } else if (lap) {
            ranks.lapRank = positionAmong(times.laps, *lap);
            ranks.lapGap = gapAmong(times.laps, ranks.lapRank, *lap);
        }
        return ranks;
    }

    // first is the column where lap 1 starts. Each entry finds its group by its lap number, not by
    // its place in the list, so a lap that is missing leaves its columns empty.
    void writeLapGroups(int sheetRow, int first, int proxyRow, uint bib, uint run)
    {
        const QVariantList entries = m_lapCache.lapListOf(m_proxy, proxyRow, bib, run);
        for (int i = 0; i < entries.size(); ++i) {
            const QVariantMap entry = entries.at(i).toMap();
            const int lapValue = entry.value(QStringLiteral("LapValue")).toInt();
            // The finish goes to the last group: with maxLap 3 it is written as lap 4.
            const int lap = lapValue == int(Qiv3Enum::QSTOP) ? m_facts.maxLap + 1 : lapValue;
            // Only the laps the header has columns for.
            if (lap < 1 || lap > m_facts.maxLap + 1)
                continue;
            const boost::optional<qint64> split = ticksIn(entry.value(QStringLiteral("SplitTimeValue")));
            const boost::optional<qint64> lapTime = ticksIn(entry.value(QStringLiteral("LapTimeValue")));
            const boost::optional<double> penalty = decimalIn(entry.value(QStringLiteral("EventPenaltyValue")));
            // The penalty is ranked by its size without the sign, so -1.5 and 1.5 rank alike. The
            // penalty text in the sheet is the entry's own and is not changed by this.
            const LapRanks ranks =
                rankLapEntry(lapValue, split, lapTime, penalty ? boost::make_optional(std::abs(*penalty)) : penalty);
            // The two layouts differ in width. The first entry is ranked with its split but handed
            // on without it, so its split columns stay empty whichever lap it is.
            if (m_facts.vintage)
                writeVintageGroup(sheetRow, vintageGroupStart(first, lap), entry, lapTime, ranks);
            else
                writeLapGroup(sheetRow, first, lap, entry, i == 0 ? boost::none : split, lapTime, ranks);
        }
    }

    // Offsets from start: 0 reference time, 1 penalty, 2 lap time, 3 rank, 4 penalty gap, then
    // average speed and radio speed as far as the race has them.
    void writeVintageGroup(int sheetRow, int start, const QVariantMap& entry, const boost::optional<qint64>& lapTime,
                           const LapRanks& ranks)
    {
        if (entry.value(QStringLiteral("ReferenceTime")).isValid())
            m_book.writeText(sheetRow, start, entry.value(QStringLiteral("ReferenceTime")).toString(), Format::Time);
        // The number decides whether there is a penalty; the cell shows its text form.
        if (decimalIn(entry.value(QStringLiteral("EventPenaltyValue"))))
            m_book.writeText(sheetRow, start + 1, entry.value(QStringLiteral("EventPenalty")).toString(),
                             Format::Time);
        if (lapTime) {
            m_book.writeTime(sheetRow, start + 2, entry.value(QStringLiteral("LapTime")).toString());
            m_book.writeNumber(sheetRow, start + 3, ranks.lapRank);
            m_book.writeNumber(sheetRow, start + 4, ranks.penaltyGap);
            if (m_facts.averageSpeed)
                writeNumberIfPresent(sheetRow, start + 5, entry.value(QStringLiteral("LapAverageSpeedValue")));
        }
        // Not tied to the lap time. It stands at offset 6 with an average speed column and at 5
        // without.
        if (m_facts.radioSpeed)
            writeNumberIfPresent(sheetRow, start + 5 + averageColumns(),
                                 entry.value(QStringLiteral("RadioSpeedValue")));
    }

    // split: none for the first entry of the athlete's laps, whose split
    // is its lap.
    void writeLapGroup(int sheetRow, int first, int lap, const QVariantMap& entry,
                       const boost::optional<qint64>& split, const boost::optional<qint64>& lapTime,
                       const LapRanks& ranks)
    {
        // For lap 1 this points before the lap columns; the condition below keeps it from being
        // used.
        const int s = splitStart(first, lap);
        const int l = lapStart(first, lap);
        // Lap 1 has no split part: its split is its lap.
        if (split && lap >= 2) {
            m_book.writeTime(sheetRow, s, entry.value(QStringLiteral("SplitTime")).toString());
            m_book.writeNumber(sheetRow, s + 1, ranks.splitRank);
            m_book.writeTime(sheetRow, s + 2, workbookGapText(ranks.splitGap));
            if (m_facts.averageSpeed)
                writeNumberIfPresent(sheetRow, s + 3, entry.value(QStringLiteral("AverageSpeedValue")));
        }
        if (lapTime) {
            m_book.writeTime(sheetRow, l, entry.value(QStringLiteral("LapTime")).toString());
            m_book.writeNumber(sheetRow, l + 1, ranks.lapRank);
            m_book.writeTime(sheetRow, l + 2, workbookGapText(ranks.lapGap));
            if (m_facts.averageSpeed)
                writeNumberIfPresent(sheetRow, l + 3, entry.value(QStringLiteral("LapAverageSpeedValue")));
        }
        // Follows the three lap columns and the average lap speed if there is one, and is written
        // even when the lap time is missing.
        if (m_facts.radioSpeed)
            writeNumberIfPresent(sheetRow, l + 3 + averageColumns(), entry.value(QStringLiteral("RadioSpeedValue")));
    }

    WorkbookWriter& m_book;
    ResultsListsProxyModel& m_proxy;
    // Own copy, fixed for the whole workbook, so the column layout cannot change between two rows.
    const WorkbookFacts m_facts;
    const ReportLapCache::Turn m_turn;
    ReportLapCache m_lapCache;
    // Belongs to the list or block being written and is reset at the start of each.
    Leader m_leader;
    // The bibs in order of their first row on "Times".
    QList<uint> m_bibs;
};

// Must run while the race and its models are known to be there, so before the first turn. The
// weather columns depend on whether a probe is in use, not on whether any result has weather.
WorkbookFacts workbookFactsOf(RaceState& race, EventsListModelEx& events)
{
    WorkbookFacts facts;
    facts.maxLap = int(events.getMaxLapNumber());
    facts.maxRun = int(events.getMaxRun());
    facts.vintage = race.isVintageCarsRace();
    const WeatherSource* weather = race.clima();
    facts.withWeather = weather && weather->getIsUsingClimaProbe();
    facts.weather = weather;
    facts.averageSpeed = race.isExistAverageSpeedLength();
    facts.radioSpeed = race.isExistRadioSpeedLength();
    // The average penalty is the results model's own role.
    facts.penaltyRole = facts.vintage && race.useAveragePenalty() ? "AvgPenalty" : "TotalPenalty";
    return facts;
}

} // namespace

// Returns true only when the workbook was saved. A refused slot, a missing race, a race closed
// during a turn and a failed save all give false, and the wait overlay is taken down again if it
// was shown.
bool Excel::exportToExcelResults(const QString& path)
{
    // Declared outside the try block, so it is held until the function returns, error handling
    // included. The turns below let the operator start another report while this one is being
    // written.
    const ReportSlot slot;
    if (!slot.held()) {
        qCWarning(lcReports) << "A report is still being written: the results workbook is refused";
        return false;
    }
    // Tells the handler whether the overlay is up: creating the workbook may throw before it is
    // shown.
    bool waiting = false;
    try {
        WorkbookWriter book(path, tr("Times"));
        ReportHost::showWait(false, true);
        waiting = true;
        book.writeBlank(1, 1);
        const QSharedPointer<RaceState> race = RaceState::current();
        // The race may close while the user interface has its turn; its
        // models go with it.
        const QPointer<ResultsListModel> results = race ? race->resultsModel() : nullptr;
        // A plain pointer is enough, as it is last used by workbookFactsOf(), before the first
        // turn.
        EventsListModelEx* events = race ? race->eventsModel() : nullptr;
        if (!results || !events)
            throw Exceptions::KxException(QStringLiteral("no open race with results"));
        const WorkbookFacts facts = workbookFactsOf(*race, *events);
        results->loadAllEvents(false);
        // Every way out lets go of the loaded results; the race may have
        // closed with its models in a turn of the user interface.
        const auto emptied = qScopeGuard([&results] {
            if (results)
                results->clear();
        });
        // Declared after the guard and therefore destroyed before it acts: the results are cleared
        // when no proxy is attached to them any more.
        ResultsListsProxyModel proxy;
        // The role is the value that gaps are measured in. The first row counts as the leader, so
        // the order of the rows has to follow that same value.
        showResults(proxy, *results, facts.vintage ? QByteArray(facts.penaltyRole) : QByteArrayLiteral("RunTime"));
        // Throwing is what stops the sheets: the proxy's rows come from the results model, so no
        // row may be read once it is gone. The exception passes through ResultsSheets to the
        // handler below.
        const auto turn = [&results] {
            Utils::processEvents(1, 0);
            if (!results)
                throw Exceptions::KxException(QStringLiteral("the race closed during the export"));
        };
        turn();

        ResultsSheets sheets(book, proxy, facts, turn);
        sheets.timesSheet();
        sheets.runsSheet();
        sheets.athletesSheet();
        // The sheet added last is "Athletes"; the workbook should open on the first one. The name
        // must be the one given when the book was created.
        book.activateSheet(tr("Times"));
        // A workbook already at the path is replaced only by a complete
        // one: when this one cannot be written the old one stays.
        if (!book.save()) {
            ReportHost::hideWait();
            qCWarning(lcReports) << "Failed to write" << path;
            return false;
        }
        ReportHost::hideWait();
        return true;
    } catch (const std::exception& e) {
        // By now the guard has already cleared the results, since the locals of the try block are
        // gone.
        Exceptions::inlineExceptionHandler(e.what(), "Kx::Qiv3::UI::Excel::exportToExcelResults", __FILE__,
                                           __LINE__);
        if (waiting)
            ReportHost::hideWait();
        return false;
    }
}

} // namespace Kx::Qiv3::UI
