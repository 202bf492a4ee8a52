// The event-list workbooks: the event editor, the PC-online screen, the
// printout with limits and the stopwatch results, one row per list row and
// no captions.
#include "biz/sortfilterproxymodel.h"
#include "core/datetime.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/poenum.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "reports/excel.h"
#include "reports/exceltexts.h"
#include "reports/exportrow.h"
#include "reports/workbookwriter.h"

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

namespace {

using Pace = std::function<void(int)>;

bool isSet(quint32 flags, qint64 bit)
{
    return (flags & quint32(bit)) != 0;
}

// Rows first to last, or last to first (the first sheet row then holds the
// list's last row); the sheet fills from row 1.
template <typename WriteRow>
void writeRows(const SortFilterProxyModel& proxy, bool lastFirst, const Pace& pace, WriteRow writeRow)
{
    const int count = proxy.rowCount();
    for (int n = 0; n < count; ++n) {
        const int i = lastFirst ? count - 1 - n : n;
        writeRow(n + 1, ExportRow(proxy, i));
        pace(i);
        // The list may change while the user interface has its turn; rows
        // read past that point would be made of nothing.
        if (proxy.rowCount() != count)
            throw Exceptions::KxException(QStringLiteral("the list changed during the export"));
    }
}

void writeRowNumber(WorkbookWriter& book, int sheetRow, const ExportRow& row)
{
    if (row.has("RowIndex"))
        book.writeText(sheetRow, 1, QString::number(row.integer("RowIndex") + 1));
}

void writeIfPresent(WorkbookWriter& book, int sheetRow, int column, const ExportRow& row, const char* role,
                    const std::function<QString(const ExportRow&)>& text)
{
    if (row.has(role))
        book.writeText(sheetRow, column, text(row));
}

QString timeOfDay(const ExportRow& row)
{
    return DateTime::displayCronoTime(row.longInteger("Ticks"));
}

QString dateOf(const ExportRow& row)
{
    return DateTime::displayDate(row.longInteger("Ticks"));
}

QString logicalChannel(const ExportRow& row)
{
    return Utils::getLogicalChannelString(row.unsignedInteger("LogicalChannel"), 0, boost::none);
}

QString physicalChannel(const ExportRow& row)
{
    return Utils::getPhysicalChannelString(row.unsignedInteger("PhysicalChannel"));
}

QString runText(const ExportRow& row)
{
    return row.text("Run");
}

QString netTime(qint64 ticks)
{
    return DateTime::displayNetTime(ticks, 0, boost::optional<bool>());
}

// The bib with the event's state, as the event lists show it. The event
// editor marks forerunners and skipped laps, the PC-online screen neither.
QString bibWithState(const ExportRow& row, quint32 flags, bool editor)
{
    const QString bib = row.text("BibNumber");
    const QString prefix = editor && isSet(flags, EventFlags::FORERUNNER_FLAG)
                               ? ExcelTexts::forerunner() + QLatin1Char(' ')
                               : QString();
    if (isSet(flags, EventFlags::ANN_FLAG))
        return prefix + ExcelTexts::annulled();
    if (isSet(flags, EventFlags::NA_FLAG))
        return prefix + ExcelTexts::didNotFinish() + QLatin1Char(' ') + bib;
    if (isSet(flags, EventFlags::NP_FLAG))
        return prefix + ExcelTexts::didNotStart() + QLatin1Char(' ') + bib;
    if (isSet(flags, EventFlags::SKIPPED_FLAG))
        return prefix;
    if (editor && isSet(flags, EventFlags::SKIPPED_LAP_FLAG))
        return prefix + ExcelTexts::skippedLap();
    return prefix + bib;
}

// The first five columns the event editor and the PC-online screen share:
// row number, bib with state, time of day, logical and physical channel.
void writeEventColumns(WorkbookWriter& book, int sheetRow, const ExportRow& row, quint32 flags, bool editor)
{
    writeRowNumber(book, sheetRow, row);
    if (row.hasNonZero("BibNumber"))
        book.writeText(sheetRow, 2, bibWithState(row, flags, editor));
    writeIfPresent(book, sheetRow, 3, row, "Ticks", timeOfDay);
    writeIfPresent(book, sheetRow, 4, row, "LogicalChannel", logicalChannel);
    writeIfPresent(book, sheetRow, 5, row, "PhysicalChannel", physicalChannel);
}

QSharedPointer<RaceState> openRace()
{
    return RaceState::current();
}

// The program object of the open race when it is the program the list
// belongs to; the lists of a program's own screens make no sense without it.
const TimingProgram& programOfList(const QSharedPointer<RaceState>& race, bool (RaceState::*runs)() const,
                                   const char* program)
{
    const TimingProgram* object = race && (*race.*runs)() ? race->program() : nullptr;
    if (!object)
        throw Exceptions::KxException(QStringLiteral("the open race runs no %1 program").arg(QLatin1String(program)));
    return *object;
}

} // namespace

bool Excel::exportToExcelEditEvents(QObject* proxyModel, const QString& path)
{
    return exportWorkbook(__func__, proxyModel, path, [](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                         const Pace& pace) {
        const QSharedPointer<RaceState> race = openRace();
        const bool showJumping = race && race->isShowJumping();
        writeRows(proxy, false, pace, [&](int r, const ExportRow& row) {
            const quint32 flags = row.flags("Flag");
            writeEventColumns(book, r, row, flags, true);
            writeIfPresent(book, r, 6, row, "Run", runText);
            // Runs from 100 on are the second phase of a show-jumping round.
            if (showJumping && row.has("Run"))
                book.writeText(r, 7, row.integer("Run") <= 99 ? QStringLiteral("1") : QStringLiteral("2"));
            if (isSet(flags, EventFlags::KEYB_FLAG))
                book.writeText(r, showJumping ? 8 : 7, QStringLiteral("*"));
        });
    });
}

bool Excel::exportToExcelPcOnline(QObject* proxyModel, const QString& path)
{
    return exportWorkbook(__func__, proxyModel, path, [](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                         const Pace& pace) {
        const QSharedPointer<RaceState> race = openRace();
        programOfList(race, &RaceState::isPcOnline, "PC-online");
        const bool vintageCars = race->pcOnlineConfiguration() == POEnum::AUTOSTORICHE;
        writeRows(proxy, true, pace, [&](int r, const ExportRow& row) {
            const quint32 flags = row.flags("Flag");
            writeEventColumns(book, r, row, flags, false);
            writeIfPresent(book, r, 6, row, "Ticks", dateOf);
            if (vintageCars)
                writeIfPresent(book, r, 7, row, "Run", runText);
            if (isSet(flags, EventFlags::KEYB_FLAG))
                book.writeText(r, vintageCars ? 8 : 7, QStringLiteral("*"));
        });
        book.fitColumnsToContent();
    });
}

bool Excel::exportToExcelPrintoutLimits(QObject* proxyModel, const QString& path)
{
    return exportWorkbook(__func__, proxyModel, path, [](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                         const Pace& pace) {
        writeRows(proxy, false, pace, [&](int r, const ExportRow& row) {
            const quint32 flags = row.flags("Flag");
            writeRowNumber(book, r, row);
            if (row.hasNonZero("BibNumber"))
                book.writeText(r, 2, row.text("BibNumber"));
            writeIfPresent(book, r, 3, row, "Ticks", timeOfDay);
            writeIfPresent(book, r, 4, row, "Ticks", dateOf);
            writeIfPresent(book, r, 5, row, "LogicalChannel", logicalChannel);
            QString runOrState = row.has("Run") ? row.text("Run") : QString();
            if (isSet(flags, EventFlags::ANN_FLAG))
                runOrState = ExcelTexts::annulled();
            else if (isSet(flags, EventFlags::SKIPPED_FLAG))
                runOrState = ExcelTexts::skipped();
            else if (isSet(flags, EventFlags::NA_FLAG))
                runOrState = ExcelTexts::didNotFinish();
            else if (isSet(flags, EventFlags::NP_FLAG))
                runOrState = ExcelTexts::didNotStart();
            if (!runOrState.isNull())
                book.writeText(r, 6, runOrState);
            if (isSet(flags, EventFlags::KEYB_FLAG))
                book.writeText(r, 7, QStringLiteral("*"));
        });
    });
}

bool Excel::exportToExcelSimpleStopwatch(QObject* proxyModel, const QString& path)
{
    return exportWorkbook(__func__, proxyModel, path, [](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                         const Pace& pace) {
        const QSharedPointer<RaceState> race = openRace();
        const TimingProgram& stopwatch = programOfList(race, &RaceState::isSimpleStopwatch, "simple stopwatch");
        const bool speedLengths = race->isExistAverageSpeedLength();
        // The stopwatch keeps the bib in the events' second auxiliary value
        // when it handles bibs.
        const bool withBib = stopwatch.bibSource() == TimingProgram::BibSource::SecondAux;
        writeRows(proxy, true, pace, [&](int r, const ExportRow& row) {
            if (row.has("LogicalChannel")) {
                const uint channel = row.unsignedInteger("LogicalChannel");
                QString text = Utils::getLogicalChannelString(channel, row.longInteger("EventFlag"), boost::none);
                if (channel == Qiv3Enum::QSTOP && row.hasNonZero("Index"))
                    text += QLatin1Char(' ') + row.text("Index");
                book.writeText(r, 1, text);
            }
            // The times are tested as 64-bit values, so that times beyond
            // the 32-bit range of ticks (about 11.9 hours) are written.
            if (row.hasNonZero("RunTime"))
                book.writeText(r, 2, netTime(row.longInteger("RunTime")));
            if (row.hasNonZero("LapTime"))
                book.writeText(r, 3, netTime(row.longInteger("LapTime")));
            if (row.hasNonZero("Gap"))
                book.writeText(r, 4, QLatin1Char('+') + netTime(row.longInteger("Gap")));
            int column = 5;
            for (const char* speed : {"AverageSpeedStSp", "AverageSpeed"}) {
                if (speedLengths && row.has(speed))
                    book.writeText(r, column++, QString::number(row.decimal(speed), 'f', 3));
            }
            if (!withBib)
                return;
            if (row.hasNonZero("Aux2"))
                book.writeText(r, column, row.text("Aux2"));
            if (row.hasName())
                book.writeText(r, column + 1, row.fullName());
        });
    });
}

} // namespace Kx::Qiv3::UI
