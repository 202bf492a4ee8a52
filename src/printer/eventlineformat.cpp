/*
 * Turns an event's flags and logical channel into the short labels of a printed event line. kindOf
 * reduces an event to one kind, which kindCode looks up in a table; typeLabel tries the status,
 * then the named channels, then a lap number; channelLabel builds a longer channel name on its
 * own. Several facts can hold for one event at once, so the order of the tests decides which is
 * printed. The reduced setting chooses between the two widths of kindCode and typeLabel, while
 * channelLabel does not use it. The race may be null, and the labels then follow from the event's
 * own data.
 */
#include "printer/eventlineformat.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/printoutput.h"
#include "events/racestate.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI {

namespace {

using namespace EventFlags;

// Has to be the same context as in the QT_TRANSLATE_NOOP3 marks below. Translations are stored by
// context, source and comment, and if one differs Qt returns the untranslated source text.
constexpr const char* PrinterContext = "Kx::Qiv3::UI::Printer";

// A text of the printer's with its translation comment.
struct PrinterText
{
    // QT_TRANSLATE_NOOP3 expands to a braced source and comment, so these two fields must stay in
    // this order. The tables hold untranslated text; the translation is looked up when a label is
    // asked for.
    const char* source;
    const char* comment;
};

// One kind's code: two letters in the normal printout (translated), one in
// the reduced one (never translated: the reader's sheet decodes it).
struct KindCode
{
    PrinterText normal;
    const char* reduced;
};

// Indexed directly by the event kind, so the rows must follow the order of that enumeration. The
// reduced codes are not unique: "S" and "F" each stand for more than one kind.
const KindCode KindCodes[] = {
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "TD", "2 LETTERS Time of day"), "C"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "AN", "2 LETTERS Annulled"), "A"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "NS", "2 LETTERS Not started"), "P"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "NF", "2 LETTERS Not finish"), "F"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "SU", "2 LETTERS Substitute"), "O"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "CC", "2 LETTERS Chrono correction"), "K"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "SK", "2 LETTERS Skipped"), "S"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "SL", "2 LETTERS Skipped Lap"), "S"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "DQ", "2 LETTERS Disqualified"), "Q"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "CN", "2 LETTERS Chrono without number"), "N"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "AS", "2 LETTERS Autostart"), "U"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "TG", "2 LETTERS Group start"), "G"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "FO", "2 LETTERS Forerunner"), "F"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "St", "2 LETTERS Swimming start"), "S"},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "MG", "2 LETTERS Missed gate"), "M"},
};
// Checks the number of rows only. Two rows that have changed places would still compile and print
// the wrong codes.
static_assert(sizeof(KindCodes) / sizeof(KindCodes[0]) == PrintOutput::EventKindCount,
              "one code for every event kind");

// A type label in its two widths: five characters normal, two reduced.
struct TypeLabel
{
    PrinterText normal;
    PrinterText reduced;
};

QString typeText(const TypeLabel& label, bool isReduced)
{
    const PrinterText& chosen = isReduced ? label.reduced : label.normal;
    return EventLineFormat::text(chosen.source, chosen.comment);
}

// The labels of the statuses, in the order the rules test them.
enum StatusLabel
{
    // The values are indices into StatusLabels, so both lists have to be changed together.
    NotFinishedLabel,
    NotStartedGroupLabel,
    NotStartedLabel,
};
const TypeLabel StatusLabels[] = {
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "DNF  ", "5 LETTERS DID NOT FINISH"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "NF", "2 LETTERS DID NOT FINISH")},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "DNS G", "5 LETTERS DID NOT STARTED GROUP"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "NS", "2 LETTERS DID NOT STARTED")},
    {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "DNS  ", "5 LETTERS DID NOT STARTED"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "NS", "2 LETTERS DID NOT STARTED")},
};

// The labels of the channels with a name of their own.
struct ChannelLabel
{
    uint channel;
    TypeLabel label;
};
// Searched by channel and not indexed, so the rows may stand in any order as long as a channel
// appears once.
const ChannelLabel ChannelLabels[] = {
    {Qiv3Enum::QSTART, {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "START", "5 LETTERS START"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "ST", "2 LETTERS START")}},
    {Qiv3Enum::MissedGateChannel, {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "MISSG", "5 LETTERS MISSED GATE"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "MG", "2 LETTERS MISSED GATE")}},
    {Qiv3Enum::QMANUAL, {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "MANU ", "5 LETTERS MANUAL"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "MN", "2 LETTERS MANUAL")}},
    {Qiv3Enum::QLAP_GENERIC, {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "L GEN", "5 LETTERS LAP GENERIC"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "LG", "2 LETTERS LAP GENERIC")}},
    {Qiv3Enum::QSTOP, {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "STOP ", "5 LETTERS STOP"), QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::Printer", "SP", "2 LETTERS STOP")}},
};

} // namespace

EventLineFormat::EventLineFormat(const RaceState* race, bool isReduced) : m_race(race), m_isReduced(isReduced) {}

QString EventLineFormat::text(const char* source, const char* comment)
{
    return QCoreApplication::translate(PrinterContext, source, comment);
}

int EventLineFormat::programType() const
{
    return m_race ? m_race->programType() : int(RaceParameters::NoProgramType);
}

bool EventLineFormat::isVintageCarsPcOnline() const
{
    return m_race && m_race->isVintageCarsPcOnline();
}

uint EventLineFormat::kindOf(const Entities::Event& event) const
{
    const qint64 flags = event.Flag();
    const uint channel = uint(event.LogicalChannel());
    // The first test that fits wins, with the flags that take an event out of the normal count at
    // the top: an event both annulled and disqualified is printed as annulled.
    if (flags & ANN_FLAG)
        return PrintOutput::AnnulledKind;
    // Both skip flags give the same kind here; the separate table row for a skipped lap is not
    // chosen by this method.
    if (flags & (SKIPPED_FLAG | SKIPPED_LAP_FLAG))
        return PrintOutput::SkippedKind;
    if (flags & SQ_FLAG)
        return PrintOutput::DisqualifiedKind;
    if (flags & NP_FLAG)
        return PrintOutput::NotStartedKind;
    if (flags & NA_FLAG)
        return PrintOutput::NotFinishedKind;
    if (channel == Qiv3Enum::MissedGateChannel)
        return PrintOutput::MissedGateKind;
    // Placed after the status flags and before the source flags: an annulled event without a bib
    // stays annulled, while a keyboard correction without a bib is shown as a time without number.
    if (event.BibNumber() == 0)
        return PrintOutput::ChronoWithoutNumberKind;
    if (flags & FORERUNNER_FLAG)
        return PrintOutput::ForerunnerKind;
    if (flags & KEYB_FLAG)
        return PrintOutput::ChronoCorrectionKind;
    if (flags & AUTO_FLAG)
        return PrintOutput::AutostartKind;
    // Only starts in group mode or in the swimming program have a kind of their own, and group
    // mode is asked first. Other starts fall through to the time of day.
    if (channel == Qiv3Enum::QSTART) {
        if (m_race && m_race->isGroupMode())
            return PrintOutput::GroupStartKind;
        if (isProgram(RaceParameters::SwimmingProgram))
            return PrintOutput::SwimmingStartKind;
    }
    return PrintOutput::TimeOfDayKind;
}

QString EventLineFormat::kindCode(uint kind) const
{
    // Guards the table access below; an unknown kind gives an empty code.
    if (kind >= PrintOutput::EventKindCount)
        return {};
    const KindCode& code = KindCodes[kind];
    return m_isReduced ? QString::fromLatin1(code.reduced) : text(code.normal.source, code.normal.comment);
}

QString EventLineFormat::statusTypeLabel(uint logicalChannel, uint flags, bool& isStatus) const
{
    // In the show jumping program these flags give no status label, so typeLabel goes on to name
    // the event by its channel.
    isStatus = !isProgram(RaceParameters::ShowJumpingProgram) && (flags & (NA_FLAG | NP_FLAG));
    if (!isStatus)
        return {};
    // Not finished is tested first, so an event with both flags is printed as DNF.
    if (flags & NA_FLAG)
        return typeText(StatusLabels[NotFinishedLabel], m_isReduced);
    // The group form needs both the start channel and the group start program. In the reduced
    // width the two source texts are the same, "NS".
    const bool isGroupStart = logicalChannel == Qiv3Enum::QSTART && isProgram(RaceParameters::GroupStartProgram);
    return typeText(StatusLabels[isGroupStart ? NotStartedGroupLabel : NotStartedLabel], m_isReduced);
}

QString EventLineFormat::specialTypeLabel(uint logicalChannel, bool& isSpecial) const
{
    isSpecial = true;
    // The blanks count as a match: the column keeps its width, and typeLabel does not go on to
    // print the channel number as a lap.
    if (logicalChannel == Qiv3Enum::QNO_LOGICAL_CHANNEL || logicalChannel == Qiv3Enum::QNOT_ASSIGNED)
        return QString(m_isReduced ? 2 : 5, QLatin1Char(' '));
    for (const ChannelLabel& named : ChannelLabels) {
        if (named.channel == logicalChannel)
            return typeText(named.label, m_isReduced);
    }
    isSpecial = false;
    return {};
}

QString EventLineFormat::typeLabel(uint logicalChannel, uint flags) const
{
    bool isMatched = false;
    QString label = statusTypeLabel(logicalChannel, flags, isMatched);
    if (isMatched)
        return label;
    label = specialTypeLabel(logicalChannel, isMatched);
    if (isMatched)
        return label;
    const QString lap = text("L", "LAP");
    if (!m_isReduced)
        return lap + QLatin1Char(' ') + QString::number(logicalChannel);
    // Two characters leave room for one digit: lap 7 is "L7", while lap 12 is only "L" and a
    // blank. The normal form prints "L 12".
    return logicalChannel < 10 ? lap + QString::number(logicalChannel) : lap + QLatin1Char(' ');
}

QString EventLineFormat::specialChannelLabel(uint logicalChannel, bool& isSpecial) const
{
    // isSpecial tells a label that is meant to be empty from no label at all. An unassigned
    // channel returns an empty text with true, which stops channelLabel from trying the split and
    // lap ranges.
    isSpecial = true;
    switch (logicalChannel) {
    case Qiv3Enum::QSTART:
        return text("START");
    case Qiv3Enum::QSWIMMING_BALANCE:
        return text("SPD", "StartPad");
    case Qiv3Enum::QSWIMMING_LAP_REMOVED:
        return QStringLiteral("-");
    case Qiv3Enum::QSWIMMING_LAP_ADDED:
        return QStringLiteral("+");
    case Qiv3Enum::MissedGateChannel:
        return text("MISS G");
    case Qiv3Enum::CountdownChannel:
        return text("COUNTD", "Countdown");
    case Qiv3Enum::QMANUAL:
        return text("MANUAL");
    case Qiv3Enum::QLAP_GENERIC:
        return text("LAP G");
    case Qiv3Enum::QNO_LOGICAL_CHANNEL:
    case Qiv3Enum::QNOT_ASSIGNED:
        return {};
    case Qiv3Enum::QAUX:
        return text("AUX");
    case Qiv3Enum::QSTOP:
        return text("STOP");
    default:
        isSpecial = false;
        return {};
    }
}

QString EventLineFormat::channelLabel(uint logicalChannel, uint flags, bool isTubeBlank) const
{
    // Comes before the named channels because the numbers mean tubes and manual inputs here, so a
    // channel that has a name elsewhere must not get it.
    if (isVintageCarsPcOnline()) {
        if (logicalChannel % 2 != 0)
            return text("M", "Manual");
        // Reached only by tubes: an annulled manual passage has already returned its "M".
        if ((flags & ANN_FLAG) && isTubeBlank)
            return QStringLiteral(" ");
        // The tube number counts from 1 and keeps its last digit only: channel 6 gives "T4",
        // channel 18 gives "T0".
        return text("T%1", "Tube").arg((logicalChannel / 2 + 1) % 10);
    }
    bool isSpecial = false;
    const QString special = specialChannelLabel(logicalChannel, isSpecial);
    if (isSpecial)
        return special;
    const bool isStopwatchSplit = isProgram(RaceParameters::SimpleStopwatchProgram) && (flags & QPISTA_R);
    // Split channels are numbered on from the highest lap number, which is subtracted again: the
    // channel 3 above it prints as "SPLIT  3".
    if ((logicalChannel > Qiv3Enum::QMAX_LAP_NUMBER && logicalChannel <= Qiv3Enum::LastSplitChannel)
        || isStopwatchSplit)
        return text("SPLIT") + QString::asprintf("%3u", logicalChannel - uint(Qiv3Enum::QMAX_LAP_NUMBER));
    if (logicalChannel >= 1 && logicalChannel <= Qiv3Enum::QMAX_LAP_NUMBER) {
        // In the training program the channel is the trial number that takesRowPassage wrote, so
        // the end of the second segment, if more follow, prints as "TR  2". The last segment
        // carries QSTOP and has already been named above.
        if (isProgram(RaceParameters::VintageCarsTrainingProgram))
            return text("TR", "Trial") + QString::asprintf("%3u", logicalChannel);
        return text("LAP") + QString::asprintf("%3u", logicalChannel);
    }
    return {};
}

} // namespace Kx::Qiv3::UI
