/*
 * Derives the ranking mark from an event's flag word, orders an athlete's runs for a best-runs
 * total and recognises finish events. Sorting goes through isRunEntryBefore(), so a single
 * comparison and the sorted list cannot disagree.
 */
#include "core/entities/event.h"

#include "core/eventflags.h"

#include <algorithm>
#include <cmath>

namespace Kx::Qiv3::Entities {

Event::Event(QObject* parent) : BaseEntity(parent) {}

Event::Event(const QVariant& key, QObject* parent) : BaseEntity(parent), m_idEvent(key) {}

uint Event::eventFlagToRankFlag(qlonglong flag)
{
    // The first status of the list that the word carries gives the mark.
    static const struct
    {
        qint64 eventFlag;
        Qiv3Enum::RankFlag rankFlag;
    } statusMarks[] = {
        {EventFlags::FG_FLAG, Qiv3Enum::QRANK_FG}, {EventFlags::EL_FLAG, Qiv3Enum::QRANK_EL},
        {EventFlags::SQ_FLAG, Qiv3Enum::QRANK_SQ}, {EventFlags::NP_FLAG, Qiv3Enum::QRANK_NP},
        {EventFlags::NA_FLAG, Qiv3Enum::QRANK_NA},
    };
    // Table order decides: a word with both EL_FLAG and SQ_FLAG gives QRANK_EL.
    for (const auto& mark : statusMarks) {
        if (flag & mark.eventFlag)
            return mark.rankFlag;
    }
    return 0;
}

namespace {

bool hasPenalty(const RunEntry& entry)
{
    // Presence is tested first because an empty optional must not be dereferenced.
    return entry.penalty && !std::isnan(*entry.penalty);
}

// a has a penalty and b none or a smaller one.
bool outranksOnPenalty(const RunEntry& a, const RunEntry& b)
{
    return hasPenalty(a) && (!hasPenalty(b) || *b.penalty < *a.penalty);
}

} // namespace

bool isRunEntryBefore(const RunEntry& a, const RunEntry& b, Qiv3Enum::PenaltyOrder order)
{
    const bool largestPenaltyFirst = order == Qiv3Enum::PENALTY_DESC;
    // With penalties 2 for a and 1 for b, a leads under PENALTY_DESC and b under any other order.
    if (outranksOnPenalty(a, b))
        return largestPenaltyFirst;
    if (outranksOnPenalty(b, a))
        return !largestPenaltyFirst;
    // Reached only when the penalties are equal or both runs have none.
    if (a.ticks != b.ticks)
        return a.ticks < b.ticks;
    // std::sort is not stable, so the run number has to settle equal times.
    return a.run < b.run;
}

void sortRunEntries(QVector<RunEntry>& entries, Qiv3Enum::PenaltyOrder order)
{
    std::sort(entries.begin(), entries.end(),
              [order](const RunEntry& a, const RunEntry& b) { return isRunEntryBefore(a, b, order); });
}

bool isStopEvent(const Event& event)
{
    return event.LogicalChannel() == Qiv3Enum::QSTOP;
}

} // namespace Kx::Qiv3::Entities
