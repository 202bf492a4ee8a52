// The rankings workbook: the ranking list as the rankings page shows it.
#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "events/duallanes.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "reports/excel.h"
#include "reports/exceltexts.h"
#include "reports/exportrow.h"
#include "reports/reporttexts.h"
#include "reports/workbookwriter.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

namespace {


// What the columns depend on besides the page's switches.
struct RankingsRace
{
    bool penaltyColumn = false;
    const DualLanes* lanes = nullptr;
};

RankingsRace rankingsRaceOf(const RaceState* race)
{
    RankingsRace info;
    if (!race)
        return info;
    info.penaltyColumn = race->isShowJumping() || race->isVintageCarsTraining();
    if (const TimingProgram* program = race->program())
        info.lanes = program->dualLanes();
    return info;
}

struct RankingsSwitches
{
    bool runVisible;
    bool existSpeed;
    bool existSpeedBase;
    bool existGap;
    bool groupVisible;
};

// The state that replaces a time, by priority; empty for a ranked row.
QString stateOf(quint32 rankFlags)
{
    if (rankFlags & Qiv3Enum::QRANK_SQ)
        return ExcelTexts::disqualified();
    if (rankFlags & Qiv3Enum::QRANK_EL)
        return ExcelTexts::deleted();
    if (rankFlags & Qiv3Enum::QRANK_NA)
        return ExcelTexts::didNotFinish();
    if (rankFlags & Qiv3Enum::QRANK_NP)
        return ExcelTexts::didNotStart();
    return QString();
}

QString netTimeText(const ExportRow& row)
{
    return DateTime::displayNetTime(row.longInteger("NetTime"), 0, boost::optional<bool>());
}

// The time column: the state, else the net time (marked "*" when the
// time was judged), or in a speed ranking the speed or the plain time.
// Empty when the value the column shows is missing.
QString timeCellOf(const ExportRow& row, quint32 rankFlags, const RankingsSwitches& switches)
{
    if (!switches.existSpeed) {
        if (!row.has("NetTime"))
            return QString();
        const QString state = stateOf(rankFlags);
        if (!state.isEmpty())
            return state;
        return netTimeText(row) + ((rankFlags & Qiv3Enum::QRANK_JG) ? QStringLiteral("*") : QString());
    }
    // The speed sits in the Penalty role; without a speed base the time is
    // shown, so that is the value that must be there.
    const char* shown = switches.existSpeedBase ? "Penalty" : "NetTime";
    if (!row.has(shown))
        return QString();
    const QString state = stateOf(rankFlags);
    if (!state.isEmpty())
        return state;
    return switches.existSpeedBase ? QString::number(row.decimal("Penalty"), 'f', 3) : netTimeText(row);
}

void writeRankingRow(WorkbookWriter& book, int sheetRow, const ExportRow& row, const RankingsSwitches& switches,
                     const RankingsRace& race)
{
    const quint32 rankFlags = row.flags("RankingFlag");
    const bool ranked = !(rankFlags & ReportTexts::OutOfRankingFlags);
    if (row.has("RankingPosition"))
        book.writeText(sheetRow, 1, row.text("RankingPosition"));
    if (row.hasNonZero("BibNumber"))
        book.writeText(sheetRow, 2, row.text("BibNumber"));
    int column = 3;
    if (switches.runVisible) {
        if (row.has("Run"))
            book.writeText(sheetRow, column, row.text("Run"));
        ++column;
    }
    if (race.penaltyColumn && row.has("Penalty")) {
        // Read as a decimal number, so that a fractional penalty is not cut.
        if (ranked)
            book.writeText(sheetRow, column, DateTime::displayPenalty(row.decimal("Penalty"), Qiv3Enum::QFMT_RUNNING));
        ++column;
    }
    const QString time = timeCellOf(row, rankFlags, switches);
    if (!time.isNull())
        book.writeText(sheetRow, column, time);
    ++column;
    if (switches.existGap) {
        if (row.has("TimeGap") && ranked)
            book.writeText(sheetRow, column,
                           DateTime::displayTimeGap(row.longInteger("TimeGap"), 0, boost::optional<bool>(), false));
        ++column;
    }
    if (race.lanes) {
        const quint32 flags = row.flags("Flag");
        if (flags & (Qiv3Enum::QPISTA_R | Qiv3Enum::QPISTA_B))
            book.writeText(sheetRow, column, race.lanes->getTrackColorString((flags & Qiv3Enum::QPISTA_R) ? 0 : 1));
        ++column;
    }
    if (row.hasName())
        book.writeText(sheetRow, column, row.fullName());
    if (switches.groupVisible && row.has("GroupName"))
        book.writeText(sheetRow, column + 1, row.text("GroupName"));
}

} // namespace

bool Excel::exportToExcelRankings(const QVariantList& header, QObject* proxyModel, bool runVisible, bool existSpeed,
                                  bool existSpeedBase, bool existGap, bool groupVisible, const QString& path)
{
    const RankingsSwitches switches{runVisible, existSpeed, existSpeedBase, existGap, groupVisible};
    return exportWorkbook(__func__, proxyModel, path, [&](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                          const std::function<void(int)>& pace) {
        int column = 1;
        for (const QVariant& caption : header)
            book.writeText(1, column++, caption.toString());
        book.writeText(1, column, tr("Name"));
        if (groupVisible)
            book.writeText(1, column + 1, tr("Group"));
        const QSharedPointer<RaceState> race = RaceState::current();
        const RankingsRace first = rankingsRaceOf(race.data());
        for (int i = 0; i < proxy.rowCount(); ++i) {
            // The program may go with the race while the user interface has
            // its turn: it is asked again for every row.
            const RankingsRace raceInfo = rankingsRaceOf(race.data());
            if ((raceInfo.lanes != nullptr) != (first.lanes != nullptr))
                throw Exceptions::KxException(QStringLiteral("the race closed during the export"));
            writeRankingRow(book, i + 2, ExportRow(proxy, i), switches, raceInfo);
            pace(i);
        }
    });
}

} // namespace Kx::Qiv3::UI
