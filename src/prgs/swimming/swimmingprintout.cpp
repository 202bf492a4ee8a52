// What the swimming worker prints of a heat: its header, the column legend
// of the result lines, the lines of one event (rank, lane, lap, time and
// mark, then the difference or backup lines) and the leading fields of a
// printed time. Every line is printed from a copy of the heat taken at
// once, never from the memory the loop goes on changing.
#include "prgs/swimming/swimmingthread.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/kxexception.h"
#include "core/swenum.h"
#include "core/timingconstants.h"
#include "events/eventfilter.h"
#include "events/eventslistmodelex.h"
#include "events/printoutput.h"
#include "prgs/swimming/prgswimming.h"
#include "prgs/swimming/swimminglanerecords.h"
#include "prgs/swimming/swimminglaps.h"
#include "race/runningrace.h"

#include <QMutexLocker>

#include <exception>
#include <utility>

namespace Kx::Qiv3::UI {

namespace {

// The leading-field bits of a formatted time: hours and minutes, minutes
// only, or none.
constexpr uint HoursField = 0x300;
constexpr uint MinutesField = 0x100;
constexpr uint NoLeadingField = 0;
constexpr qint64 OneHour = TicksPerHour;
constexpr qint64 TenHours = 10 * TicksPerHour;

using EventPtr = Entities::EntityPtr<Entities::Event>;
using namespace EventFlags;

// Pieces of text lines, as the result lines and their legend are printed:
// not paper feeds.
constexpr int PrintLineMode = 1;
constexpr int PrintLineAttribute = 2;
// A printed time, and a signed difference of two.
constexpr uint PlainTimeFormat = 0x2000;
constexpr uint SignedTimeFormat = 0x8000;
// Ranks 1 to 10 are final, 11 to 20 at an intermediate lap, above that a
// lane behind the leader's lap.
constexpr uint RanksPerBlock = 10;
constexpr uint LastRankedValue = 20;
// Events that never pair a touch with its backup time.
constexpr qint64 UnpairedFlags = SWIMMING_AUTO_FLAG | SKIPPED_FLAG | NA_FLAG | NP_FLAG | ANN_FLAG;

// The translated text with its printf conversions filled in one by one: a
// translation is never a format of its own.
QString swPrintFilled(QString text, std::initializer_list<std::pair<const char*, QString>> values)
{
    // The search goes on behind each inserted value, so equal conversions are filled from left to
    // right and a percent sign inside a value is never taken for a conversion. In "RR %2u %2u
    // %s%s" the first "%2u" is found at 3 and replaced by the two characters " 4" for lane 4, and
    // the next search starts at 5.
    int from = 0;
    for (const auto& [conversion, value] : values) {
        const int at = text.indexOf(QLatin1String(conversion), from);
        // A conversion the translation lacks ends the filling; the values after it are not used
        // and the rest of the text stays as it is.
        if (at < 0)
            break;
        text.replace(at, int(qstrlen(conversion)), value);
        from = at + value.size();
    }
    return text;
}

// Two pointers mean the same event when they share the object or the id, so a separate copy still
// matches. A null matches nothing, not even another null.
bool swPrintIsSame(const EventPtr& one, const EventPtr& other)
{
    return one && other && (one == other || one->idEvent() == other->idEvent());
}

} // namespace


// Picks the leading-field bits from the size of the time and the race's precision, which counts as
// 0 without a race. The longest times are tested first and fall through when the precision is too
// low: eleven hours at precision 3 gives NoLeadingField, at precision 2 MinutesField and at
// precision 1 HoursField. Negative times take HoursField at once.
uint SwimmingThread::getTimePrintFlags(qint64 ticks) const
{
    if (ticks < 0)
        return HoursField;
    const RunningRace* open = race();
    const uint precision = open ? open->timePrecision() : 0u;
    if (ticks >= TenHours && precision > 2)
        return NoLeadingField;
    if (ticks >= OneHour && precision > 1)
        return MinutesField;
    return HoursField;
}

// Each heading is printed on a line of its own, with bars leading down to the column it names. The
// fifth column appears in the extended form and for rowing; it is headed by the bib number only
// when the program uses bibs and the configuration is not rowing, else by the race.
void SwimmingThread::printResultsLegend(bool extended)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    const QString end = QStringLiteral("\r\n");
    printer->printText(PrintLineMode, PrintLineAttribute, tr(" Rank      ") + end);
    printer->printText(PrintLineMode, PrintLineAttribute, tr(" |  Lane   ") + end);
    printer->printText(PrintLineMode, PrintLineAttribute, tr(" |  |  Lap   Time ") + end);
    const SWEnum::Configuration variant = configuration();
    const bool rowing = variant == SWEnum::CONFIGURAZIONE_CANOTTAGGIO;
    if (extended || rowing) {
        const bool bibs = m_program && m_program->isUsingBibNumbers() && !rowing;
        printer->printText(PrintLineMode, PrintLineAttribute, (bibs ? tr(" |  |  |     |     Num") : tr(" |  |  |     |     Race")) + end);
        printer->printText(PrintLineMode, PrintLineAttribute, QStringLiteral(" |  |  |     |       |\r\n"));
        printer->printText(PrintLineMode, PrintLineAttribute, QStringLiteral(" V  V  V     V       V\r\n"));
        return;
    }
    printer->printText(PrintLineMode, PrintLineAttribute, QStringLiteral(" |  |  |     |\r\n"));
    printer->printText(PrintLineMode, PrintLineAttribute, QStringLiteral(" V  V  V     V\r\n"));
}

// --- The heat header ---

void SwimmingThread::printHeader(int printoutType, uint run)
{
    {
        // The list of printed headers is bounded: at KeptRequests entries the oldest goes before
        // the new one is added. The inner scope releases this mutex before the heat is fetched and
        // the printer's mutex is taken, so the two are not held together here.
        QMutexLocker lock(&m_memoryMutex);
        if (m_printedHeaders.size() >= KeptRequests)
            m_printedHeaders.removeFirst();
        m_printedHeaders.append(qMakePair(printoutType, run));
    }
    printHeaderOf(swimmingHeat(run), printoutType, run);
}

// The printout type selects the parts: WithoutRaceLines drops the race and heat numbers,
// AskedByOperator forces the full header even when the program has headers turned off, and the
// rearm time is added to a full header for HeatLaidOut and AskedByOperator. The closing line feed
// comes in every case once there is a printer.
void SwimmingThread::printHeaderOf(const SwimmingHeat& heat, int printoutType, uint run)
{
    constexpr int WithoutRaceLines = 3;
    constexpr int HeatLaidOut = 1;
    constexpr int AskedByOperator = 4;
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer)
        return;
    const bool full = (m_program && m_program->isPrintHeader()) || printoutType == AskedByOperator;
    // The length is worked out (and stored) before the printer is held.
    const uint length = full && m_program ? m_program->getLength(run) : 0u;
    // Held until the end, so that the lines of this header are not mixed with those of another
    // printout that takes the same mutex.
    QMutexLocker lock(&printer->mutex());
    const auto label = [printer](const QString& text) {
        printer->printText(PrintLineMode, PrintLineAttribute, text + QLatin1Char(':'));
    };
    if (printoutType != WithoutRaceLines) {
        printer->printLineFeed(1);
        label(tr("Race"));
        printer->printf(PrintLineMode, PrintLineAttribute, "%-3u\r\n", run);
        label(tr("Heat"));
        printer->printf(PrintLineMode, PrintLineAttribute, "%-3u\r\n", uint(heat.heat));
    }
    if (full) {
        label(tr("Date"));
        const EventPtr& start = heat.startEvent;
        // The heat's own date is used only when its start has a time and is not flagged ANN_FLAG;
        // otherwise the date comes from DateTime::getDate(), as for a heat laid out but not yet
        // started.
        const bool dated = start && start->Ticks() && !start->hasFlag(ANN_FLAG);
        printer->printDate(PrintLineMode, PrintLineAttribute, dated ? *start->Ticks() : qint64(DateTime::getDate()),
                           true);
        // Zero in the phase, style or sex means there is nothing to show, and the whole line is
        // left out, label included.
        if (heat.event != 0) {
            label(tr("Phase"));
            printer->printText(PrintLineMode, PrintLineAttribute,
                               (m_program ? m_program->getEventString(heat.event) : QString()) + QStringLiteral("\r\n"));
        }
        if (heat.style != 0) {
            label(tr("Style"));
            printer->printText(PrintLineMode, PrintLineAttribute,
                               m_program ? m_program->getStyleString(heat.style) : QString());
            printer->printCrLf(1);
        }
        if (heat.sex != 0) {
            label(tr("Sex"));
            printer->printText(PrintLineMode, PrintLineAttribute,
                               m_program ? m_program->getSexString(heat.sex) : QString());
            printer->printCrLf(1);
        }
        label(tr("Distance[m]"));
        printer->printf(PrintLineMode, PrintLineAttribute, "%-3u\r\n", length);
        label(tr("Lap"));
        printer->printf(PrintLineMode, PrintLineAttribute, "%-3u\r\n", heat.totalLaps);
        if (printoutType == HeatLaidOut || printoutType == AskedByOperator) {
            label(tr("Rearm"));
            printer->printf(PrintLineMode, PrintLineAttribute, "%-3u\r\n", uint(heat.rearmTime));
        }
    }
    printer->printLineFeed(1);
}

// --- The lines of one event ---

void SwimmingThread::printResults(int printoutType, const EventPtr& event, uint lane, bool shortForm,
                                  uint* lastPosition, bool withName)
{
    if (!event)
        return;
    // The heat is chosen by the run stored in the event, so an event of an earlier heat is
    // measured against its own start.
    printResultsOf(swimmingHeat(uint(event->Run())), printoutType, event, lane, shortForm, lastPosition, withName);
}

// The leading fields follow leadingFrom and not the printed ticks, so that a small difference can
// be laid out like the long net time it belongs to. The kind adds the plain or signed format bits.
QString SwimmingThread::printedTime(qint64 ticks, uint leadingFrom, uint kind) const
{
    const RunningRace* open = race();
    const uint format = getTimePrintFlags(leadingFrom) | (open ? open->timePrecision() : 0u) | kind;
    char buffer[20] = {};
    // The formatter returns the offset at which its text begins in the buffer, and the string is
    // read from there.
    const uint start = DateTime::timeFormatter(ticks, buffer, int(sizeof(buffer)), format);
    return QString::fromLatin1(buffer + start);
}

// The order of the tests decides the mark when several flags are set. The short form knows only
// automatic and keyboard events. In the long form automatic wins over keyboard, and an event both
// automatic and manual is BkA. In the two configurations with three manual inputs, an otherwise
// plain event is R1 with SWIMMING_MANUAL_FLAG, R3 with SWIMMING_3_MANUAL_FLAG and R2 with neither.
QString SwimmingThread::eventMark(const Entities::Event& event, bool shortForm) const
{
    const qint64 flags = event.Flag();
    const bool automatic = flags & SWIMMING_AUTO_FLAG;
    const bool manual = flags & SWIMMING_MANUAL_FLAG;
    const bool skipped = flags & SKIPPED_FLAG;
    const bool keyboard = flags & KEYB_FLAG;
    if (shortForm) {
        if (automatic)
            return manual ? tr("BkA", "Backup Automatic") : tr("Aut", "Automatic");
        return keyboard ? tr("Key", "Keyboard") : QString();
    }
    const SWEnum::Configuration variant = configuration();
    const bool threeManual =
        variant == SWEnum::CONFIGURAZIONE_3_MANUALI_1_LATO || variant == SWEnum::CONFIGURAZIONE_3_MANUALI_2_LATI;
    // A skipped manual event must pass this test, so that it can be told apart as a skipped backup
    // further down.
    if (skipped && !manual)
        return tr("Skp", "Skipped");
    if (automatic)
        return manual ? tr("BkA", "Backup Automatic") : tr("Aut", "Automatic");
    if (keyboard)
        return tr("Key", "Keyboard");
    if (manual && threeManual)
        return skipped ? tr("Skp", "Skipped") : tr("R1");
    if (manual)
        return skipped ? tr("Skb", "Skipped backup") : tr("Bck", "Backup");
    if (flags & SWIMMING_3_MANUAL_FLAG)
        return skipped ? tr("Skp", "Skipped") : tr("R3");
    if (threeManual)
        return skipped ? tr("Skp", "Skipped") : tr("R2");
    return QString();
}

// The official time and the backup time of the event's lap: the side's own
// pair when the event is one of them, else the partner found in the list.
std::pair<EventPtr, EventPtr> SwimmingThread::touchAndBackup(const Lane& record, int side, const EventPtr& event) const
{
    const EventPtr& touch = record.touchEvent[size_t(side)];
    const EventPtr& backup = record.manualEvent[size_t(side)];
    if (swPrintIsSame(event, touch) || swPrintIsSame(event, backup)) {
        // The two slots of a side may hold events of different laps. A touch of lap 6 beside a
        // backup of lap 4 gives an empty pair, since a difference across laps would mean nothing.
        if (touch && backup && touch->LogicalChannel() == backup->LogicalChannel())
            return {touch, backup};
        return {};
    }
    EventsListModelEx* stored = events();
    if (!stored)
        return {};
    // The event is not in the lane's record, as when an earlier lap is printed again, so its
    // partner is looked up by bib, run and lap. A backup looks for an event without
    // SWIMMING_MANUAL_FLAG, an official time for one with it; UnpairedFlags are shut out either
    // way.
    const bool isBackup = event->hasFlag(SWIMMING_MANUAL_FLAG);
    EventFilter filter;
    stored->clearFilter(filter, false);
    filter.bibNumber = uint(event->BibNumber());
    filter.run = uint(event->Run());
    filter.logicalChannel = uint(event->LogicalChannel());
    filter.nandMask = UnpairedFlags | (isBackup ? SWIMMING_MANUAL_FLAG : 0);
    filter.andMask = isBackup ? 0 : SWIMMING_MANUAL_FLAG;
    const EventPtr partner = stored->find(filter, false);
    if (!partner)
        return {};
    // The official time comes first whichever of the two was asked about; backupGap() relies on
    // that order for its sign.
    return isBackup ? std::make_pair(partner, event) : std::make_pair(event, partner);
}

// Prints in stages: first the refusals, then the line with the time, then the backup or difference
// lines. Everything up to the formatted net time is worked out before the printer's mutex is
// taken. An event or heat start without ticks prints nothing, as there is no net time to form.
void SwimmingThread::printResultsOf(const SwimmingHeat& heat, int printoutType, const EventPtr& event, uint lane,
                                    bool shortForm, uint* lastPosition, bool withName)
{
    RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer || !event || !heat.startEvent || !heat.startEvent->Ticks() || !event->Ticks())
        return;
    const SWEnum::Configuration variant = configuration();
    const bool withoutNumbers = variant == SWEnum::CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI;
    const qint64 flags = event->Flag();
    const uint eventLane = event->Aux() ? uint(*event->Aux()) : 0u;
    // A lane of 0 asks for the event's own lane, kept in Aux; a lane given by the caller wins over
    // it. With neither, only the configuration without numbers goes on.
    if (lane == 0 && eventLane == 0 && !withoutNumbers)
        return;
    if ((flags & SKIPPED_FLAG) && !(m_program && m_program->isPrintSkippedTimes()))
        return;
    if (lane == 0)
        lane = eventLane;
    // A boat recorded without its lane prints its time alone; a lane the
    // pool has not is never read.
    const bool laneless = withoutNumbers && eventLane == 0;
    if (!laneless && !SwimmingLanes::isLane(lane))
        return;
    const bool onlyManual = m_program && m_program->isOnlyManual();
    const uint shownLane = m_program ? m_program->getValueFromLaneNumber(lane) : lane;
    const uint channel = uint(event->LogicalChannel());
    // The stop has a channel of its own instead of a lap number, so it is shown as the last lap:
    // in a heat of 8 laps it prints 8. Other channels are the lap itself.
    const uint lap = channel == uint(Qiv3Enum::QSTOP) ? heat.totalLaps : channel;
    const int side = SwimmingLaps::sideOfLap(heat, channel, poolSides());
    qint64 net = *event->Ticks() - *heat.startEvent->Ticks();
    DateTime::roundNetTime(net);
    const QByteArray time = printedTime(net, net, PlainTimeFormat).toLatin1();
    const long long run = event->Run();
    QMutexLocker lock(&printer->mutex());
    try {
        const auto print = [printer](const char* format, auto... values) {
            printer->printf(PrintLineMode, PrintLineAttribute, format, values...);
        };
        if (laneless) {
            if (shortForm)
                print("         %s\r\n", time.constData());
            else
                print("         %s  %3lld\r\n", time.constData(), run);
            return;
        }
        const Lane& record = SwimmingLanes::laneOf(heat, lane);
        const uint sideLaps = record.laps[size_t(side)];
        const auto positionField = [&]() {
            // Brings the rank back to a position within its block of ten: 3 and 13 both print 3,
            // while 10 and 20 leave a remainder of 0 and print 10. Rank 0 stays 0.
            const uint rank = record.rank;
            uint position = rank % RanksPerBlock;
            if (rank != 0 && position == 0)
                position = RanksPerBlock;
            // A position equal to the previous one is left blank, at the same width of two
            // characters so the columns hold. The caller keeps lastPosition between calls; only
            // lines that reach this field change it, not the ones with a prefix.
            if (lastPosition && *lastPosition == position) {
                print("  ");
            } else {
                print("%2u", position);
            }
            if (lastPosition)
                *lastPosition = position;
        };
        if (m_program && m_program->isRowing()) {
            // The first reason that applies gives the prefix: skipped, then a lap other than the
            // one the lane's record has for this side, then a rank above 20. Rowing returns after
            // this line, so it has no marks, backup or difference lines.
            const char* prefix = nullptr;
            if (flags & SKIPPED_FLAG)
                prefix = "SK ";
            else if (lap != sideLaps)
                prefix = "-- ";
            else if (record.rank > LastRankedValue)
                prefix = "RR ";
            if (prefix)
                print("%s", prefix);
            else
                positionField();
            if (shortForm)
                print("%2u %2u %s\r\n", shownLane, lap, time.constData());
            else
                print("%2u %2u %s  %3lld\r\n", shownLane, lap, time.constData(), run);
            return;
        }
        const QString mark = eventMark(*event, shortForm);
        const QByteArray markText = mark.isEmpty() ? QByteArray() : (QLatin1Char(' ') + mark).toUtf8();
        // When the program works with manual times only, a manual time is the official one and
        // takes the ranked branch below. Otherwise it is a backup, printed without a rank and only
        // if manual times are wanted.
        const bool isBackupTime = (flags & SWIMMING_MANUAL_FLAG) && !(flags & SWIMMING_AUTO_FLAG) && !onlyManual;
        if (isBackupTime) {
            if (m_program && m_program->isPrintManualTime())
                print("-- %2u %2u %s%s\r\n", shownLane, lap, time.constData(), markText.constData());
        } else {
            if (withName)
                printer->printAthleteName(record.bibNumber, uint(run), PrintOutput::CrLf);
            // The rank in the record belongs to the lap recorded there, so an event of another lap
            // gets dashes instead of a rank that is not its own.
            if ((flags & SKIPPED_FLAG) || lap != sideLaps) {
                print("-- %2u %2u %s%s\r\n", shownLane, lap, time.constData(), markText.constData());
            } else if (record.rank > LastRankedValue) {
                printer->printText(PrintLineMode, PrintLineAttribute,
                                   swPrintFilled(tr("RR %2u %2u %s%s"),
                                                 {{"%2u", QString::asprintf("%2u", shownLane)},
                                                  {"%2u", QString::asprintf("%2u", lap)},
                                                  {"%s", QString::fromLatin1(time)},
                                                  {"%s", QString::fromUtf8(markText)}})
                                       + QStringLiteral("\r\n"));
            } else {
                positionField();
                print(" %2u %2u %s%s\r\n", shownLane, lap, time.constData(), markText.constData());
            }
        }
        if (printoutType == SWEnum::STAMPA_CLASS_MANUALI || onlyManual || !m_program)
            return;
        const QByteArray difference = tr("Dif", "Difference").toUtf8();
        if (!shortForm) {
            if (!m_program->isPrintTimeDifference() || (flags & (SWIMMING_AUTO_FLAG | SKIPPED_FLAG)))
                return;
            const auto [touch, backup] = touchAndBackup(record, side, event);
            if (!touch || !backup || !touch->Ticks() || !backup->Ticks() || touch->hasFlag(UnpairedFlags)
                || backup->hasFlag(UnpairedFlags))
                return;
            // The difference is printed once, under whichever of the pair was stored later. With
            // the touch in row 41 and the backup in row 42, printing the touch adds nothing and
            // printing the backup adds the line.
            const EventPtr& later = touch->RowIndex() > backup->RowIndex() ? touch : backup;
            if (!swPrintIsSame(later, event))
                return;
            const QByteArray gap = printedTime(backupGap(heat, *touch, *backup), net, SignedTimeFormat).toLatin1();
            print("-- %2u %2u %s %s\r\n", shownLane, lap, gap.constData(), difference.constData());
            return;
        }
        // The short form puts the backup time and the difference directly below the official line,
        // taking both events from the lane's record without searching the list.
        if (!m_program->isPrintComplete() || (flags & UnpairedFlags))
            return;
        const EventPtr& touch = record.touchEvent[size_t(side)];
        const EventPtr& backup = record.manualEvent[size_t(side)];
        if (!touch || !backup || !touch->Ticks() || !backup->Ticks() || touch->hasFlag(UnpairedFlags)
            || backup->hasFlag(UnpairedFlags) || touch->LogicalChannel() != backup->LogicalChannel())
            return;
        qint64 backupNet = *backup->Ticks() - *heat.startEvent->Ticks();
        DateTime::roundNetTime(backupNet);
        const QByteArray backupTime = printedTime(backupNet, backupNet, PlainTimeFormat).toLatin1();
        print("         %s %s\r\n", backupTime.constData(), tr("Bck", "Backup").toUtf8().constData());
        if (m_program->isPrintTimeDifference()) {
            const QByteArray gap = printedTime(backupGap(heat, *touch, *backup), net, SignedTimeFormat).toLatin1();
            print("         %s %s\r\n", gap.constData(), difference.constData());
        }
    } catch (const std::exception& failure) {
        // A failure while printing is logged and goes no further, so it does not reach the caller;
        // the printer's mutex is released on return.
        KX_LOG_EXCEPTION(failure);
    }
}

// The backup's net time less the official one, each rounded as printed.
qint64 SwimmingThread::backupGap(const SwimmingHeat& heat, const Entities::Event& touch, const Entities::Event& backup)
{
    // Rounding comes before subtracting so that the printed gap agrees with the two printed times.
    // If times were rounded to the nearest 10, 104 and 106 would print as 100 and 110 and the gap
    // must read 10, not 2. A positive result means the backup came after the touch.
    const qint64 start = *heat.startEvent->Ticks();
    qint64 official = *touch.Ticks() - start;
    qint64 manual = *backup.Ticks() - start;
    DateTime::roundNetTime(official);
    DateTime::roundNetTime(manual);
    return manual - official;
}

} // namespace Kx::Qiv3::UI
