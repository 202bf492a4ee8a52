/*
 * Builds the built-in start light sequences as lists of timed intervals, each giving a moment
 * relative to the start, a sound, a colour and a flag. A sequence type number drives every lookup:
 * preset() switches on it to pick a builder, while name() and id() use it as an index into one
 * constant table. The two paths cover different ranges, since the Personal types have a name and
 * an identifier but no built-in intervals. Nothing here changes after initialisation, so calls
 * need no particular order.
 */
#include "devices/semasequences.h"

#include "core/semaenum.h"
#include "core/timingconstants.h"

#include <QCoreApplication>

#include <iterator>

namespace Kx::Qiv3::UI::SemaSequences {

namespace {

using Interval = StartLight::Interval;

// Interval times are in ticks, so seconds are scaled by this. The type is signed because moments
// before the start are negative, such as -10 * Second for the opening red.
constexpr qint64 Second = TicksPerSecond;

constexpr SemaEnum::SemaColor Off = SemaEnum::SEMA_COLOR_OFF;
constexpr SemaEnum::SemaColor Red = SemaEnum::SEMA_COLOR_RED;
constexpr SemaEnum::SemaColor Green = SemaEnum::SEMA_COLOR_GREEN;
constexpr SemaEnum::SemaColor Pixel = SemaEnum::SEMA_COLOR_PIXEL;
constexpr SemaEnum::SemaColor YellowPixel = SemaEnum::SEMA_COLOR_YELLOW_PIXEL;
constexpr SemaEnum::SemaSound Silent = SemaEnum::NO_SEMA_SOUND;
constexpr SemaEnum::SemaSound Bip = SemaEnum::SEMA_SOUND_BIP;
constexpr SemaEnum::SemaSound LongBip = SemaEnum::SEMA_SOUND_LONG_BIP;
constexpr SemaEnum::SemaSound LongBoop = SemaEnum::SEMA_SOUND_LONG_BOOP;

// Every sequence opens with ten seconds of red and a long low tone.
const Interval Warning{-10 * Second, LongBoop, Red, false};
// Time zero is the start itself; countdown entries lie below it and the closing entries above it.
const Interval GoGreen{0, LongBip, Green, true};

QVector<Interval> skiCountdown(bool nordic)
{
    // A nordic start opens the false-start window a second later, with the
    // light still red.
    const Interval minus5 = nordic ? Interval{-5 * Second, Bip, Red, false} : Interval{-5 * Second, Bip, Green, true};
    const Interval minus4 = nordic ? Interval{-4 * Second, Bip, Red, true} : Interval{-4 * Second, Bip, Green, true};
    // Entries run in ascending time. After green at 0, nordic returns to red at 3 s and alpine at
    // 5 s, and both go dark at 10 s. The flag is thus true on the entries from -4 s to 0 for
    // nordic and from -5 s to 0 for alpine.
    return {Warning,
            minus5,
            minus4,
            {-3 * Second, Bip, Green, true},
            {-2 * Second, Bip, Green, true},
            {-1 * Second, Bip, Green, true},
            GoGreen,
            {(nordic ? 3 : 5) * Second, Silent, Red, false},
            {10 * Second, Silent, Off, false}};
}

// The counter counts the last five seconds down; the light goes off at end.
QVector<Interval> pixelCountdown(qint64 offAt)
{
    // The flag stays false through the whole countdown and turns true only with green at 0. offAt
    // is in ticks and must be positive to keep the entries in time order.
    return {Warning,
            {-5 * Second, Bip, YellowPixel, false},
            {-4 * Second, Bip, Pixel, false},
            {-3 * Second, Bip, Pixel, false},
            {-2 * Second, Bip, Pixel, false},
            {-1 * Second, Bip, Pixel, false},
            {0, LongBip, Green, true},
            {offAt, Silent, Off, false}};
}

QVector<Interval> upHillWithoutCountdown()
{
    // With no entry between -10 s and 0, the list goes straight from red to green.
    return {Warning, GoGreen, {11 * Second, Silent, Off, false}};
}

struct Identity
{
    // Holds the untranslated source text; name() looks it up at run time under the same context
    // string that marks it here, and the two must match for a translation to be found.
    const char* name;
    const char* id;
};

// Indexed by SemaEnum::SemaSequenceType; the start clock knows the sequences
// only by these identifiers.
const Identity Identities[] = {
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Alpine ski"), "FB5BC35B-EAF3-4E19-BB64-F5387B230522"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Nordic ski"), "26DED030-6120-417C-934F-468598800AEC"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Rally"), "51F4980F-C131-44F2-9AB7-EA948759482F"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Shakedown"), "3CAA1A00-A880-40DF-9B95-D96568193981"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Personal 1"), "14550648-6CD3-4216-A132-4350379EE69A"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Personal 2"), "EA5541DD-58B5-493A-9675-0E6103F0044E"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Personal 3"), "CA1E5D48-244D-44C1-AB24-53FCFC415613"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Up hill no Countdown"), "03BFBD71-E2A3-41A0-8803-5EF1B5CC5508"},
    {QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Sema", "Up hill Countdown"), "F4268BDE-BCDB-4D41-B764-08B70CE3813E"},
};

// This checks the number of rows, not their order, so a new type also needs its row at the
// position of its enum value.
static_assert(std::size(Identities) == SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN + 1,
              "one identity per start sequence type");

// Returns a pointer into the static table, which callers must not free, or null when the type is
// negative or past the last row.
const Identity* identityOf(int sequenceType)
{
    if (sequenceType < 0 || sequenceType >= int(std::size(Identities)))
        return nullptr;
    return &Identities[sequenceType];
}

} // namespace

QVector<StartLight::Interval> preset(int sequenceType)
{
    switch (sequenceType) {
    case SemaEnum::SEMA_SEQUENCE_ALPINE_SKI:
        return skiCountdown(false);
    case SemaEnum::SEMA_SEQUENCE_NORDIC_SKI:
        return skiCountdown(true);
    case SemaEnum::SEMA_SEQUENCE_RALLY:
        return pixelCountdown(21 * Second);
    case SemaEnum::SEMA_SEQUENCE_SHAKEDOWN:
        return pixelCountdown(16 * Second);
    case SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN:
        return upHillWithoutCountdown();
    case SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN:
        return pixelCountdown(11 * Second);
    // The Personal types land here along with out-of-range numbers, so an empty result does not by
    // itself mean an unknown type.
    default:
        return {};
    }
}

QString name(int sequenceType)
{
    const Identity* identity = identityOf(sequenceType);
    // Translating on each call lets the text follow the translators installed at that moment.
    return identity ? QCoreApplication::translate("Kx::Qiv3::UI::Sema", identity->name) : QString();
}

QString id(int sequenceType)
{
    const Identity* identity = identityOf(sequenceType);
    return identity ? QString::fromLatin1(identity->id) : QString();
}

QVector<int> presetTypes()
{
    // Keep this list in step with the cases in preset(): a type added only there would not be
    // listed here.
    return {SemaEnum::SEMA_SEQUENCE_ALPINE_SKI,         SemaEnum::SEMA_SEQUENCE_NORDIC_SKI,
            SemaEnum::SEMA_SEQUENCE_RALLY,              SemaEnum::SEMA_SEQUENCE_SHAKEDOWN,
            SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN, SemaEnum::SEMA_SEQUENCE_UPHILL_COUNTDOWN};
}

} // namespace Kx::Qiv3::UI::SemaSequences
