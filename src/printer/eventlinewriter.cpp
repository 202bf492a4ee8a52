/*
 * Prints the paper lines for timing events: the line of a single event, an athlete's number and
 * name lines, and the time lines of a result. An event line takes one of four layouts, chosen from
 * the printout options, the race and the channel. A result block finds the start, laps and stop of
 * one bib and run, has the events model work out the times of each, and prints them through the
 * printer, which comes back into this code. The printer, the race pointer and the label format are
 * fixed at construction, and the race may be null. Layouts are counted in columns, so a changed
 * width, in a format or its translation, shifts what follows it.
 */
#include "printer/eventlinewriter.h"

#include "printer/printer.h"

#include "core/corecontext.h"
#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "core/utils.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "events/timingprogram.h"
#include "events/weathersource.h"
#include "events/swimmingrules.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"

#include <stdexcept>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;
using EventPtr = Entities::EntityPtr<Entities::Event>;

// The result block leaves out what no longer counts as a passage.
constexpr qint64 ResultBlockExclusions = ANN_FLAG | SQ_FLAG | SKIPPED_FLAG | SKIPPED_LAP_FLAG | SPEED_BIT_FLAG;
// The speed time keeps its own digits: no precision, 7 leading columns
// skipped.
constexpr uint SpeedTimeFormat = 9984;
// The radio's second receiver, on the edition that delays its impulses.
constexpr qint64 RadioReceiverMask = 4080;
// The mask 4080 is 0xFF0, so the comparison ignores the low four bits and sixteen neighbouring
// physical channels count as one receiver. This code must have no bits outside the mask, or no
// channel would match it.
constexpr qint64 SecondRadioReceiver = Qiv3Enum::QRADIO2_CODE;
// Runs of a show jumping race from here on belong to its second phase.
constexpr uint SecondPhaseRun = 100;
// Swimming lanes carried as bibs when the lanes hold bibs.
constexpr qint64 LaneBibBase = 30000;

// The lane a swimming event names, when it names one.
boost::optional<uint> laneOf(const SwimmingRules& swimming, const Entities::Event& event)
{
    // The order of the tests matters. In a race using bib numbers, a bib from 30000 up carries the
    // lane itself: 30004 is lane 4. A smaller bib there is a real bib and must not be taken for a
    // lane.
    const qint64 bib = event.BibNumber();
    if (swimming.isUsingBibNumbers() && bib >= LaneBibBase)
        return uint(bib - LaneBibBase);
    // Below that range the event's own extra value, when present, names the lane, whether or not
    // the race uses bib numbers.
    if (event.Aux())
        return uint(*event.Aux());
    // Without bib numbers the bib field holds the lane, except on a skipped event.
    if (!swimming.isUsingBibNumbers() && !event.hasFlag(SKIPPED_FLAG))
        return uint(bib);
    // With no lane the caller prints the plain bib.
    return boost::none;
}

// Tests presence, not value, so a stored time of 0 still counts. An average speed or a radio speed
// alone does not: a record with nothing else prints no lines.
bool hasAnyTime(const EventTimes& record)
{
    return record.lapTime || record.netTime || record.totalTime || record.radioSpeedTime || record.lapSpeed;
}

} // namespace

QByteArray EventLineWriter::utf8(const QString& text)
{
    // The bytes are a temporary. A constData() pointer taken directly from the result lasts until
    // the end of the full expression, which covers the printf call it is passed to. Bytes needed
    // for longer must be kept in a named QByteArray.
    return text.toUtf8();
}

// Members are initialised in the order of their declaration, not of this list. m_race must
// therefore be declared before m_isOnlySeconds and m_format, which read it.
EventLineWriter::EventLineWriter(Printer& printer)
    : m_printer(printer),
      m_race(printer.runningRace()),
      m_isOnlySeconds(m_race && m_race->isOnlySeconds()),
      m_format(m_race, printer.isReducedPrintout())
{
}

// --- Event line ---

void EventLineWriter::printEventLine(const Entities::Event& event, const boost::optional<uint>& kind, uint options)
{
    // A kind given by the caller wins even when it is 0; the event's flags and channels are
    // consulted only when none is given.
    const uint lineKind = kind ? *kind : m_format.kindOf(event);
    if (!m_printer.isPrintCrono() && !(options & PrintOutput::PrintAlways))
        return;
    const uint channel = uint(event.LogicalChannel());
    const bool isVintage = m_race && m_race->isVintageCarsPcOnline();
    // In a reduced printout a vintage race on PC online keeps its full lines, except on the manual
    // channel. The reduced branch returns before the test for bib 0 below, so such an event still
    // gets a line, with the bib left blank.
    if (m_printer.isReducedPrintout() && !(isVintage && channel != Qiv3Enum::QMANUAL)) {
        printReducedLine(event, lineKind);
        return;
    }
    const bool printsWithoutBib = event.hasFlag(ANN_FLAG | SKIPPED_FLAG) || (m_race && m_race->isPcOnline());
    if (event.BibNumber() == 0 && !printsWithoutBib)
        return;
    // The manual channel is tested first, so it gets the manual layout in a vintage race too. The
    // stop of a vintage race falls through to the normal layout.
    if (channel == Qiv3Enum::QMANUAL)
        printManualLine(event, lineKind);
    else if (isVintage && channel != Qiv3Enum::QSTOP)
        printVintageLine(event, lineKind);
    else
        printNormalLine(event, lineKind, options);
}

void EventLineWriter::printReducedLine(const Entities::Event& event, uint kind)
{
    // Bib and run are padded to four and two columns so that the type label stays in place: bib 12
    // in run 3 gives "12  R3 ". Bib 0 and runs outside 1 to 99 become blanks of the same width.
    const qint64 bib = event.BibNumber();
    const qint64 run = event.Run();
    const QByteArray bibText = bib == 0 ? QByteArray("    ") : QString::asprintf("%-4.1lld", bib).toLatin1();
    const QByteArray runText = run >= 1 && run <= 99 ? QString::asprintf("%-2.1lld", run).toLatin1() : QByteArray("  ");
    m_printer.printf(Printer::TextMode, Printer::TextAttribute, utf8(Printer::tr("%1.1s%sR%s%s%c", "Run")).constData(),
                     kindCode(kind).constData(), bibText.constData(), runText.constData(),
                     typeLabel(event).constData(), event.hasFlag(KEYB_FLAG) ? '*' : ' ');
    // The head is already on the paper when the missing time is noticed, so the failure has to
    // close the begun line before it throws.
    if (!event.Ticks())
        failWithoutTime();
    // Unlike the manual, vintage and normal lines, this one does not add the race's precision to
    // the time format.
    m_printer.printTime(Printer::TextMode, Printer::TextAttribute, Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE, event.Ticks(),
                        0, 0, true);
}

void EventLineWriter::printManualLine(const Entities::Event& event, uint kind)
{
    // Takes two paper lines: kind, bib and physical channel, ended by its own CR LF, then the type
    // label and the time. The label part fills ten columns ahead of the time.
    const QByteArray channel = utf8(CoreContext::physicalChannelName(int(event.PhysicalChannel())));
    m_printer.printf(Printer::TextMode, Printer::TextAttribute, "%2.2s %-5.1lld %11.11s\r\n",
                     kindCode(kind).constData(), qint64(event.BibNumber()), channel.constData());
    m_printer.printf(Printer::TextMode, Printer::TextAttribute, "   %6.6s ", typeLabel(event).constData());
    if (!event.Ticks())
        failWithoutTime();
    m_printer.printTime(Printer::TextMode, Printer::TextAttribute, timeWord(Qiv3Enum::QFMT_CRONO), event.Ticks(), 0,
                        0, true);
    m_printer.printLineFeed(1);
}

void EventLineWriter::printVintageLine(const Entities::Event& event, uint kind)
{
    // Two logical channels belong to each tube, the even one labelled T and the odd one M.
    // Channels 4 and 5 give 4 / 2 + 1 = 3 and 5 / 2 + 1 = 3, so they print as T3 and M3.
    const uint channel = uint(event.LogicalChannel());
    const QByteArray label = utf8(channel % 2 == 0 ? Printer::tr("T", "Tube") : Printer::tr("M", "Manual"));
    const qint64 tube = channel / 2 + 1;
    const int mark = event.hasFlag(KEYB_FLAG) ? '*' : ' ';
    const qint64 bib = event.BibNumber();
    // Each of the three forms puts six columns before the label: the ANN mark, the right-aligned
    // bib, or blanks for bib 0. Tube and time thus line up from line to line.
    if (kind == PrintOutput::AnnulledKind)
        m_printer.printf(Printer::FeedMode, Printer::FeedAttribute, utf8(Printer::tr("  ANN %s%1.1lld%c ")).constData(),
                         label.constData(), tube, mark);
    else if (bib != 0)
        m_printer.printf(Printer::FeedMode, Printer::FeedAttribute, "%5lld %s%1.1lld%c ", bib, label.constData(),
                         tube, mark);
    else
        m_printer.printf(Printer::FeedMode, Printer::FeedAttribute, "      %s%1.1lld%c ", label.constData(), tube,
                         mark);
    if (!event.Ticks())
        failWithoutTime();
    m_printer.printTime(Printer::TextMode, Printer::TextAttribute, timeWord(Qiv3Enum::QFMT_CRONO), event.Ticks(), 0,
                        0, true);
}

void EventLineWriter::printNormalLine(const Entities::Event& event, uint kind, uint options)
{
    // The head must fill its 24 columns exactly, because no line feed is sent between it and the
    // number part.
    printNormalHead(event);
    printNormalNumber(event, kind);
    // A missing time is tolerated here, and the line simply ends after the number. Only a
    // requested date makes the time compulsory.
    if (event.Ticks())
        m_printer.printTime(Printer::TextMode, Printer::TextAttribute, timeWord(Qiv3Enum::QFMT_CRONO),
                            event.Ticks());
    if (options & PrintOutput::PrintDate) {
        // failWithoutTime() throws, so the dereference for the date below is reached only when the
        // time exists.
        if (!event.Ticks())
            failWithoutTime();
        // Past the 24th column: the date lands on the next paper line.
        m_printer.printText(Printer::FeedMode, Printer::FeedAttribute, QString(10, QLatin1Char(' ')));
        m_printer.printDate(int(Printer::FeedMode), int(Printer::FeedAttribute), *event.Ticks(), false);
    }
    m_printer.printLineFeed(1);
}

// The first line: row, run (and phase), type and channel, 24 columns that
// move the paper by themselves.
void EventLineWriter::printNormalHead(const Entities::Event& event)
{
    // Row indexes count from 0 and the paper from 1. In every branch below the widths add up to
    // 24: 12 + 12 for show jumping, 11 + 13 otherwise. The keyboard forms shorten the channel to
    // make room for the mark, so a change to one field needs a matching change in another.
    const qint64 row = event.RowIndex() + 1;
    const QByteArray type = typeLabel(event);
    const QByteArray channel = utf8(channelText(event));
    const QByteArray manualMark = utf8(Printer::tr("*M", "Manual"));
    const bool isKeyboard = event.hasFlag(KEYB_FLAG);
    if (m_race && m_race->isShowJumping()) {
        // Run 102 is printed as R3 P2: shownRun() gives 102 - 99 = 3, and the phase is taken from
        // the raw run. Passing the shown run to the phase test would always give phase 1 here for
        // such a run.
        const uint run = uint(event.Run());
        m_printer.printf(Printer::TextMode, Printer::TextAttribute,
                         utf8(Printer::tr("#%-5.1lld R%-2.1dP%d", "Run Phase")).constData(), row, int(shownRun(run)),
                         run >= SecondPhaseRun ? 2 : 1);
        if (isKeyboard)
            m_printer.printf(Printer::TextMode, Printer::TextAttribute, " %5.5s %3.3s%2.2s", type.constData(),
                             channel.constData(), manualMark.constData());
        else
            m_printer.printf(Printer::TextMode, Printer::TextAttribute, " %5.5s %5.5s", type.constData(),
                             channel.constData());
        return;
    }
    m_printer.printf(Printer::TextMode, Printer::TextAttribute, utf8(Printer::tr("#%-5.1lld R%-3.1lld", "Run")).constData(),
                     row, qint64(event.Run()));
    if (isKeyboard)
        m_printer.printf(Printer::TextMode, Printer::TextAttribute, " %5.5s %3.3s %2.2s", type.constData(),
                         channel.constData(), manualMark.constData());
    else
        m_printer.printf(Printer::TextMode, Printer::TextAttribute, " %5.5s %6.6s", type.constData(),
                         channel.constData());
}

// The second line up to the time: the kind's code and the bib, or in a
// swimming race the heat or the lane.
void EventLineWriter::printNormalNumber(const Entities::Event& event, uint kind)
{
    // All forms below take nine columns, so the time starts in the tenth whichever is chosen.
    const QByteArray code = kindCode(kind);
    const qint64 bib = event.BibNumber();
    if (bib == 0) {
        m_printer.printf(Printer::TextMode, Printer::TextAttribute, "%2.2s       ", code.constData());
        return;
    }
    // The rules can be null even in a swimming race, and the line then falls back to the plain
    // bib.
    const SwimmingRules* swimming = m_race && m_race->isSwimming() ? swimmingRulesOf(m_race) : nullptr;
    // A start belongs to the whole heat, so the heat worked out from the run replaces the bib.
    // Later events of the race show a lane where one can be found.
    if (swimming && event.LogicalChannel() == Qiv3Enum::QSTART) {
        m_printer.printf(Printer::TextMode, Printer::TextAttribute, utf8(Printer::tr("%2.2s Ht%-3.1d ", "Heat")).constData(),
                         code.constData(), int(swimming->getHeat(uint(event.Run()))));
        return;
    }
    const boost::optional<uint> lane = swimming ? laneOf(*swimming, event) : boost::none;
    if (lane) {
        m_printer.printf(Printer::TextMode, Printer::TextAttribute, utf8(Printer::tr("%2.2s Ln%-3.1u ", "Lane")).constData(),
                         code.constData(), swimming->getValueFromLaneNumber(*lane));
        return;
    }
    m_printer.printf(Printer::TextMode, Printer::TextAttribute, "%2.2s %-5.1lld ", code.constData(), bib);
}

void EventLineWriter::failWithoutTime()
{
    // The line end goes out before the throw, so that the next text printed does not continue the
    // broken line. The printer's own event line method catches and logs the exception.
    m_printer.printCrLf(1);
    throw std::runtime_error("an event line that needs the event's time, for an event without one");
}

QByteArray EventLineWriter::kindCode(uint kind) const
{
    return utf8(m_format.kindCode(kind));
}

QByteArray EventLineWriter::typeLabel(const Entities::Event& event) const
{
    return utf8(m_format.typeLabel(uint(event.LogicalChannel()), uint(event.Flag())));
}

QString EventLineWriter::channelText(const Entities::Event& event) const
{
    const qint64 physical = event.PhysicalChannel();
    // The label is six characters long to fill the widest channel field; the narrower keyboard
    // fields cut it to RAD.
    if (m_race && m_race->isVersionWithRadioDelay() && (physical & RadioReceiverMask) == SecondRadioReceiver)
        return QStringLiteral("RAD.B ");
    return CoreContext::physicalChannelName(int(physical));
}

uint EventLineWriter::timeWord(uint mode) const
{
    // Precision and mode are joined by a bitwise or, so they must occupy separate bits. Without a
    // race the precision part is 0.
    return (m_race ? m_race->timePrecision() : 0U) | mode;
}

// --- Number and name lines ---

// The run as the athlete reads it: a show jumping run of the second phase
// counts again from 1.
uint EventLineWriter::shownRun(uint run) const
{
    // Run 100 becomes 1 and run 105 becomes 6, while run 99 stays 99.
    return m_race && m_race->isShowJumping() && run >= SecondPhaseRun ? run - (SecondPhaseRun - 1) : run;
}

// The athlete's name, after the nation when nations are printed, fitted to
// the columns the line leaves.
QString EventLineWriter::nameText(uint bibNumber, uint run, int nameColumns) const
{
    // Without a race or an athletes model both texts stay empty, and the line is still printed.
    QString name;
    QString nation;
    if (AthletesListModelEx* athletes = m_race ? m_race->athletesModel() : nullptr)
        athletes->getNameByBibNumber(bibNumber, run, name, nation);
    QString fitted;
    Utils::fitTextToColumns(name, fitted, nameColumns, false);
    if (!m_printer.isNationPrintoutEnabled())
        return fitted;
    // The nation adds four columns to the fitted name, three letters and a space, so callers ask
    // for a name four columns shorter. Passing both texts to one arg() call keeps a percent sign
    // in the nation from being read as a placeholder.
    return QStringLiteral("%1 %2").arg(nation.left(3).rightJustified(3, QLatin1Char(' ')), fitted);
}

bool EventLineWriter::showsEventInfo() const
{
    const TimingProgram* program = m_race && m_race->isTrainingLight() ? m_race->program() : nullptr;
    return program && program->showsEventInfo();
}

void EventLineWriter::printLineEnd(int lineEnd)
{
    // Other values, such as NoLineEnd, send nothing and leave the line open for the caller.
    if (lineEnd == PrintOutput::PaperFeed)
        m_printer.printLineFeed(1);
    else if (lineEnd == PrintOutput::CrLf)
        m_printer.printCrLf(1);
}

bool EventLineWriter::printNumberLine(uint bibNumber, uint run, bool isForerunner, int lineEnd,
                                      const Entities::EntityPtr<Entities::Event>& event, bool isNameWanted)
{
    // False tells the caller that nothing was printed. Printing a result with bib 0 relies on this
    // to get the times without a number line.
    if (bibNumber == 0)
        return false;
    const uint runShown = shownRun(run);
    const QString number = isForerunner ? Printer::tr("F %-5.1u ", "Forerunner") : Printer::tr("N %-5.1u ", "Number");
    m_printer.printf(Printer::FeedMode, Printer::FeedAttribute, utf8(number).constData(), bibNumber);
    if (m_printer.isNamePrintoutEnabled() && isNameWanted) {
        // The number part takes 8 columns and the name 15, or 4 + 11 with a nation. That makes 23,
        // one short of a full line, so the paper does not move by itself and the CR LF below is
        // needed.
        const int nameColumns = m_printer.isNationPrintoutEnabled() ? 11 : 15;
        const QString name = isForerunner ? Printer::tr("Forerunner") : nameText(bibNumber, runShown, nameColumns);
        m_printer.printText(Printer::TextMode, Printer::TextAttribute, name);
        m_printer.printCrLf(1);
    }
    if (runShown != 0)
        m_printer.printf(Printer::TextMode, Printer::TextAttribute, utf8(Printer::tr(" Run   N.%-3u")).constData(), runShown);
    // Closes whatever line is still open. After a name with run 0 nothing is, as the name has sent
    // its own line end. Without a name, number and run share one line, and it is closed here even
    // for run 0.
    if (runShown != 0 || !(m_printer.isNamePrintoutEnabled() && isNameWanted))
        m_printer.printCrLf(1);
    if (showsEventInfo())
        m_printer.printText(Printer::TextMode, Printer::TextAttribute,
                            Printer::tr("Info") + QStringLiteral(": ") + NetTimes::getInfo(event) + QStringLiteral("\r\n"));
    printLineEnd(lineEnd);
    return true;
}

bool EventLineWriter::printAthleteName(uint bibNumber, uint run, int lineEnd)
{
    if (!m_printer.isNamePrintoutEnabled() || bibNumber == 0)
        return false;
    // With a nation the name gets 20 columns, which with the nation's 4 fills the 24 of the paper.
    const int nameColumns = m_printer.isNationPrintoutEnabled() ? 20 : Printer::Columns;
    const QString text = nameText(bibNumber, shownRun(run), nameColumns);
    m_printer.printText(Printer::TextMode, Printer::TextAttribute, text);
    // A full line needs no line end of its own. A requested CR LF is therefore dropped, and a
    // requested paper feed is reduced to a single CR LF.
    if (text.size() != Printer::Columns)
        printLineEnd(lineEnd);
    else if (lineEnd == PrintOutput::PaperFeed)
        // The full line has moved the paper by itself.
        m_printer.printCrLf(1);
    return true;
}

// --- Time lines of a result ---

EventLineWriter::TimeLines EventLineWriter::timeLinesOf(bool isStop, const EventTimes& record) const
{
    // Decides which lines apply, not whether their values exist; the caller checks that. On
    // channel 1, unless it is a stop or the race shows only seconds, the lap stands alone, joined
    // by the total after run 1 in total mode. Otherwise run 1 shows the total and later runs show
    // the run time, so one of the two is always chosen. Channel 3 in run 2 without total mode
    // gives run and lap.
    const bool showsTotal = m_race && m_race->displayMode() == Qiv3Enum::SHOW_TOTAL;
    TimeLines lines;
    if (!isStop && record.logicalChannel == 1 && !m_isOnlySeconds) {
        lines.lap = true;
        lines.total = record.run != 1 && showsTotal;
        return lines;
    }
    lines.run = record.run != 1;
    lines.total = showsTotal || record.run == 1;
    lines.lap = record.logicalChannel != 1 && !m_isOnlySeconds;
    return lines;
}

bool EventLineWriter::printEventTimes(uint bibNumber, bool isStop, const EventTimes& record)
{
    if (!hasAnyTime(record))
        return false;
    // Goes through the printer, which takes its lock again while the calling method already holds
    // it. The lock must therefore let the same thread in twice.
    m_printer.printNumberLine(bibNumber, record.run, record.rankFlags & Qiv3Enum::QRANK_FORERUNNER,
                              PrintOutput::NoLineEnd, record.event, true);
    // Opens the list with an empty text; the matching close comes after the weather. A return
    // added in between would leave the list open.
    m_printer.printText(Printer::ListMode, Printer::ListOpenAttribute, QString());
    const TimeLines lines = timeLinesOf(isStop, record);
    if (lines.lap)
        printLapLine(record);
    printSpeedLines(record, lines.lap);
    if (lines.run && record.netTime)
        printSplitLine(record, *record.netTime, isStop, Split::Run);
    if (lines.total && record.totalTime)
        printSplitLine(record, *record.totalTime, isStop, Split::Total);
    if (record.averageSpeed && record.logicalChannel != 1)
        printSpeedValue(Printer::tr("ASpe", "ASpe is Average speed"), *record.averageSpeed);
    printWeather(record);
    m_printer.printText(Printer::ListMode, Printer::ListCloseAttribute, QString());
    // Bib 0 means the times are part of a result block, which ends with one line end of its own.
    if (bibNumber != 0)
        m_printer.printLineFeed(1);
    return true;
}

void EventLineWriter::printLapLine(const EventTimes& record)
{
    // A lap of 0 and a start have no lap to show, even when lap lines are wanted.
    if (!record.lapTime || *record.lapTime == 0 || record.logicalChannel == Qiv3Enum::QSTART)
        return;
    if (record.logicalChannel == Qiv3Enum::QSTOP)
        m_printer.printText(Printer::FeedMode, Printer::FeedAttribute, Printer::tr("   LAP  F "));
    else
        m_printer.printf(Printer::FeedMode, Printer::FeedAttribute, "   %6.6s ", timeLineLabel(record).constData());
    m_printer.printTime(Printer::TextMode, Printer::TextAttribute, timeWord(Qiv3Enum::QFMT_RUNNING), record.lapTime);
    // The time leaves the line open; the line end is handed to the days offset, so this call must
    // stay last.
    m_printer.printDaysOffset(record.lapTime, PrintOutput::CrLf);
}

void EventLineWriter::printSpeedLines(const EventTimes& record, bool withLapSpeed)
{
    // The radio speed time governs the whole step: a radio speed without it is not printed. When
    // the time is there but the speed is not, the time itself is printed in the speed's place.
    if (record.radioSpeedTime && !m_isOnlySeconds) {
        if (record.radioSpeed) {
            printSpeedValue(Printer::tr("RSpe", "RSpe is Radio speed"), *record.radioSpeed);
        } else {
            m_printer.printf(Printer::FeedMode, Printer::FeedAttribute,
                             utf8(Printer::tr("   Ts%6.6s      ", "Ts is Time speed")).constData(),
                             timeLineLabel(record).constData());
            m_printer.printTime(Printer::FeedMode, Printer::FeedAttribute, SpeedTimeFormat, record.radioSpeedTime, 0,
                                0, true);
        }
    }
    if (withLapSpeed && record.lapSpeed && record.logicalChannel != Qiv3Enum::QSTART)
        printSpeedValue(Printer::tr("LSpe", "LSpe is lap speed"), *record.lapSpeed);
}

void EventLineWriter::printSpeedValue(const QString& label, double speed)
{
    // The unit is passed as UTF-8 because QString::asprintf reads %s that way. The translated
    // label is joined outside the format, so a percent sign in it does no harm. A speed of 87.5
    // prints as " = 87.500" and the unit, which is empty without a race.
    const QByteArray unit = utf8(m_race ? m_race->getSpeedString() : QString());
    m_printer.printText(Printer::TextMode, Printer::TextAttribute,
                        QStringLiteral("   ") + label + QString::asprintf(" = %6.3f %s\r\n", speed, unit.constData()));
}

void EventLineWriter::printSplitLine(const EventTimes& record, qint64 split, bool isStop, Split kind)
{
    const bool isNegative = split < 0;
    const bool isRun = kind == Split::Run;
    // Intermediate channels carry their number in the label, while the stop channel or a stop
    // result uses a heading instead. Either way the label takes ten columns, as on the lap line,
    // so the times stay aligned. A run split of -1500 on channel 3 gives "   SLR  3-" followed by
    // the time for 1500.
    if (record.logicalChannel != Qiv3Enum::QSTOP && !isStop) {
        const QString label = isRun ? (isNegative ? Printer::tr("   SLR%1-", "SPLIT RUN") : Printer::tr("   SLR%1 ", "SPLIT RUN"))
                                    : (isNegative ? Printer::tr("   SLT%1-", "SPLIT TOTAL") : Printer::tr("   SLT%1 ", "SPLIT TOTAL"));
        m_printer.printText(Printer::FeedMode, Printer::FeedAttribute,
                            label.arg(QString::asprintf("%3u", record.logicalChannel)));
    } else {
        const QString label = isRun ? (isNegative ? Printer::tr("%sR-", "R is Run") : Printer::tr("%sR ", "R is Run"))
                                    : (isNegative ? Printer::tr("%sT-", "T is Total") : Printer::tr("%sT ", "T is Total"));
        const QString heading = isStop ? Printer::tr("   STOP ") : Printer::tr("   SPLT ");
        m_printer.printf(Printer::FeedMode, Printer::FeedAttribute, utf8(label).constData(), utf8(heading).constData());
    }
    // The label carries the sign.
    m_printer.printTime(Printer::TextMode, Printer::TextAttribute, timeWord(Qiv3Enum::QFMT_RUNNING), qAbs(split));
    // Gets the signed split, not the absolute value printed before it.
    m_printer.printDaysOffset(split, PrintOutput::CrLf);
}

QByteArray EventLineWriter::timeLineLabel(const EventTimes& record) const
{
    // A record without an event is labelled from its channel alone, with no flags set.
    const uint flags = record.event ? uint(record.event->Flag()) : 0U;
    return utf8(m_format.channelLabel(record.logicalChannel, flags, false));
}

void EventLineWriter::printWeather(const EventTimes& record)
{
    // The printer's own weather source comes first and the race's is the fallback. The cast also
    // gives null for an object of another type. Bib and run are taken from the record, because the
    // bib given to printEventTimes() may be 0.
    WeatherSource* station = qobject_cast<WeatherSource*>(m_printer.clima());
    if (!station && m_race)
        station = m_race->clima();
    if (station)
        station->printClimaData(record.bibNumber, record.run, record.logicalChannel, record.event);
}

// --- Result block of a bib ---

void EventLineWriter::printEventResult(uint bibNumber, uint run, bool isNumberLineWanted)
{
    EventsListModelEx* events = qobject_cast<EventsListModelEx*>(m_printer.eventsModel());
    if (!events && m_race)
        events = m_race->eventsModel();
    // The race is required even when the printer has an events model of its own, as the filter and
    // the way times are worked out depend on it.
    if (!events || !m_race)
        return;
    const EventSearch search(*events, m_race);
    EventFilter bibEvents;
    search.clearFilter(bibEvents, false);
    bibEvents.bibNumber = bibNumber;
    bibEvents.run = run;
    bibEvents.nandMask = ResultBlockExclusions | (m_race->isSwimming() ? SWIMMING_MANUAL_FLAG : 0);
    const uint bestOf = m_race->bestTimeOfRuns();
    // Mode 1 needs total printing enabled and no best-of-runs setting; with a best of 2 runs it is
    // 0. The start is worked out with mode 0 in either case.
    const int totalMode = m_printer.isTotalPrintingEnabled() && bestOf == 0 ? 1 : 0;
    bool isNumberPrinted = false;
    bool isPrinted = false;
    const auto printPart = [&](const EventPtr& found, bool isStop, int mode) {
        EventTimes result;
        events->calcTimes(QVariant(), 0, 0, 0, found, mode, &result, nullptr, bestOf);
        if (isNumberLineWanted && !isNumberPrinted) {
            // The number line goes out once, ahead of the first part found, and that event decides
            // the forerunner mark. The flag is set only when the line was really printed.
            isNumberPrinted = m_printer.printNumberLine(bibNumber, run, found->hasFlag(FORERUNNER_FLAG),
                                                        PrintOutput::NoLineEnd, found, true);
            isPrinted = isPrinted || isNumberPrinted;
        }
        // The call stands left of the || on purpose: the other way round, once something was
        // printed the later times would be skipped. Bib 0 keeps each part from repeating the
        // number line and the paper feed.
        isPrinted = m_printer.printEventTimes(0, isStop, &result) || isPrinted;
    };

    // Each search starts from a fresh copy of the common filter, so the channel, mask and cursor
    // of one pass do not leak into the next.
    EventFilter filter = bibEvents;
    filter.logicalChannel = Qiv3Enum::QSTART;
    if (const EventPtr start = search.find(filter, false))
        printPart(start, false, 0);

    filter = bibEvents;
    filter.andMask = LAP_BIT_FLAG;
    while (const EventPtr lap = search.find(filter, false)) {
        printPart(lap, false, totalMode);
        // Moves on from the lap just printed; otherwise the next search would start from the same
        // place and find it again. The loop also ends when there is no following event to move to.
        filter.cursor = search.move(lap, 1);
        if (!filter.cursor)
            break;
    }

    filter = bibEvents;
    filter.andMask = STOP_BIT_FLAG;
    filter.logicalChannel = Qiv3Enum::QSTOP;
    // Only the stop is printed with the stop flag set, which selects the STOP heading and the
    // choice of lines for a finish.
    if (const EventPtr stop = search.find(filter, false))
        printPart(stop, true, totalMode);

    // One line end closes the block, and a bib with nothing printed leaves no blank line.
    if (isPrinted)
        m_printer.printCrLf(1);
}

} // namespace Kx::Qiv3::UI
