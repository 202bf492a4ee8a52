/*
 * Answers what a bib typed for a track means by searching the event model, and carries out what
 * the operator decides about a number already used. Starts are looked up directly in the model,
 * while finishes and exits share one filtered search and differ only in their flag masks. A
 * correction is flattened to a variant list and rebuilt by position on the other side. A snapshot
 * of the pair's events tells afterwards whether one of them was changed.
 */
#include "prgs/duallane/bibentry.h"

#include "core/entities/event.h"
#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventfilter.h"
#include "events/eventsearch.h"
#include "events/eventslistmodelex.h"
#include "events/eventstatus.h"

namespace Kx::Qiv3::UI::BibEntry {

namespace {

using EventPtr = Entities::EntityPtr<Entities::Event>;

// A start that does not count as the athlete's start.
constexpr qint64 NotAStartFlags =
    EventFlags::ANN_FLAG | EventFlags::SPEED_BIT_FLAG | EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG;
// A finish that does not count.
constexpr qint64 NotAFinishFlags = EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG;
// A stop that takes the athlete out of the run, and what it may not be.
constexpr qint64 OutOfRunFlags = EventFlags::NA_FLAG | EventFlags::SQ_FLAG;
constexpr qint64 NotOutOfRunFlags = EventFlags::ANN_FLAG | EventFlags::NP_FLAG | EventFlags::SKIPPED_FLAG;

// Whether an event of the bib's finishes in the run meets the masks.
bool hasStop(const EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run, qint64 anyMask,
             qint64 nandMask)
{
    const EventSearch search(model, race);
    EventFilter filter;
    search.clearFilter(filter, true);
    filter.bibNumber = bibNumber;
    filter.run = run;
    filter.logicalChannel = Qiv3Enum::QSTOP;
    filter.anyMask = anyMask;
    filter.nandMask = nandMask;
    // A filter left without a cursor answers no, without a search.
    return filter.cursor && search.find(filter, false);
}

// Joins the three values into one text, so a change in one of them shows as a different text: bib
// 12 in run 1 with flags 64 gives "12/1/64".
QString valuesOf(const Entities::Event& event)
{
    return QStringLiteral("%1/%2/%3").arg(event.BibNumber()).arg(event.Run()).arg(event.Flag());
}

} // namespace

// The base is fixed at ten, so "007" is 7; a negative or overflowing number fails the conversion
// and gives 0 as well.
uint typedBib(const QString& text)
{
    bool ok = false;
    const uint bib = text.toUInt(&ok, 10);
    return ok ? bib : 0;
}

bool hasValidStart(const EventsListModelEx& model, uint bibNumber, uint run)
{
    return bool(model.findPrevious(QVariant(), bibNumber, run, Qiv3Enum::QSTART, EventPtr(), 0, NotAStartFlags));
}

bool hasValidFinish(const EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run)
{
    return hasStop(model, race, bibNumber, run, 0, NotAFinishFlags);
}

bool isOutOfRun(const EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run)
{
    // Both masks must hold: a stop that is disqualified but also annulled fails the second one and
    // does not take the bib out of the run.
    return hasStop(model, race, bibNumber, run, OutOfRunFlags, NotOutOfRunFlags);
}

bool confirmUsedNumber(EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run,
                       const UsedNumberTexts& texts, char serialKind)
{
    const QString none;
    // The last two of the five texts come back as F4 (Continue) and F5 (Modify); the first three
    // keys carry no text.
    const int answer = EventsListModelEx::askQuestion(texts.title, {none, none, none, texts.continueKey, texts.modifyKey},
                                                      Qiv3Enum::QKEY_ESCAPE);
    if (answer == Qiv3Enum::QKEY_F5 || answer == Qiv3Enum::QKEY_ESCAPE)
        return false;
    if (answer != Qiv3Enum::QKEY_F4)
        return true;
    if (!EventsListModelEx::askSure(texts.attention))
        return false;
    EventFilter filter;
    EventSearch(model, race).clearFilter(filter, false);
    filter.bibNumber = bibNumber;
    filter.run = run;
    // Events already annulled stay out of the filter, so they are not changed and sent out a
    // second time. No channel is set here, unlike in hasStop, so the annulment is not limited to
    // finishes.
    filter.nandMask = EventFlags::ANN_FLAG;
    EventStatus(model).setAllFlags(filter, EventFlags::ANN_FLAG, 0, serialKind);
    return true;
}

QVariant Correction::toVariant() const
{
    // The order is the contract with fromVariant, which reads the fields by position; a field
    // added here needs its place and the count changed there too.
    return QVariantList{track, oldBib, newBib, newRun, isExchange};
}

boost::optional<Correction> Correction::fromVariant(const QVariant& value)
{
    const QVariantList fields = value.toList();
    // The count tells a correction from another value: an invalid variant converts to a list of 0
    // fields and so gives none.
    if (fields.size() != 5)
        return boost::none;
    return Correction{fields[0].toInt(), fields[1].toUInt(), fields[2].toUInt(), fields[3].toUInt(),
                      fields[4].toBool()};
}

PairEvents PairEvents::of(const EventsListModelEx& model, uint bibA, uint runA, uint bibB, uint runB)
{
    const auto ofPair = [](const Entities::Event& event, uint bib, uint run) {
        // The test for 0 keeps an empty side of the pair from gathering events stored with the
        // number 0.
        return bib != 0 && event.BibNumber() == qlonglong(bib) && event.Run() == qlonglong(run);
    };
    PairEvents pair;
    for (const EventPtr& event : model.events()) {
        if (event && (ofPair(*event, bibA, runA) || ofPair(*event, bibB, runB)))
            pair.m_values.insert(event->idEvent().toString(), valuesOf(*event));
    }
    return pair;
}

bool PairEvents::changedIn(const EventsListModelEx& model) const
{
    for (const EventPtr& event : model.events()) {
        // Events added since the snapshot have no entry and are passed over; the first known event
        // whose text differs settles the answer.
        const auto before = event ? m_values.constFind(event->idEvent().toString()) : m_values.constEnd();
        if (before != m_values.constEnd() && *before != valuesOf(*event))
            return true;
    }
    return false;
}

} // namespace Kx::Qiv3::UI::BibEntry
