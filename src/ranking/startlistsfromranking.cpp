#include "ranking/startlistsfromranking.h"

#include "biz/startinglistsbiz.h"
#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QMutexLocker>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

using Entities::Ranking;
using Entities::StartingList;
using Exceptions::KxException;

namespace {

using RankingRows = Entities::EntityList<Ranking>;
using StartingListPtr = Entities::EntityPtr<StartingList>;

// A count as the starting-list page passes it: none when it is no number,
// which limits nothing. A negative count is 0, so that no row outside the
// ranking is ever read.
boost::optional<int> countOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return boost::none;
    bool isNumber = false;
    const int count = value.toInt(&isNumber);
    if (!isNumber)
        return boost::none;
    return std::max(count, 0);
}

// Tied athletes start together: a later row ties with a row when it has the
// same time and the same penalty.
bool isTie(const Ranking& row, const Ranking& later)
{
    return later.NetTime() == row.NetTime() && Utils::isEqualDouble(later.Penalty(), row.Penalty());
}

// The first count rows (at most all of them) and the rows right after them
// that tie with the last of them.
int countWithTies(const RankingRows& ranked, int count)
{
    count = std::min(std::max(count, 0), int(ranked.size()));
    if (count == 0)
        return 0;
    const Ranking& last = *ranked.at(count - 1);
    while (count < ranked.size() && isTie(last, *ranked.at(count)))
        ++count;
    return count;
}

// The rank positions (from 0) bibo writes, in writing order: the block
// reversed, then the rest in rank order unless only the block is wanted.
QVector<int> reversedBlockOrder(int block, int rowCount, bool extract)
{
    QVector<int> order;
    for (int position = block - 1; position >= 0; --position)
        order.append(position);
    for (int position = block; !extract && position < rowCount; ++position)
        order.append(position);
    return order;
}

// The largest gap a pursuit start gives; 0 (no maximum) when none is
// entered or the entry is no positive time.
qint64 maximumGap(const QString& maxTime)
{
    qint64 gap = 0;
    if (maxTime.isEmpty() || !DateTime::stringToTimeWithPoint(maxTime, gap, false, ':', '.'))
        return 0;
    return std::max<qint64>(gap, 0);
}

// Pursuit gaps count whole seconds, rounded up only where the race rounds
// up.
qint64 wholeSeconds(qint64 ticks)
{
    DateTime::roundTime(ticks, DateTime::QSEC1, 0);
    return ticks;
}

// The first bib of a renumbering; none without one (empty or 0). A text
// that is no whole number of 0 or more would write nonsense bibs: refused.
boost::optional<qint64> firstNewBib(const QString& startBib)
{
    const QString text = startBib.trimmed();
    if (text.isEmpty())
        return boost::none;
    bool isNumber = false;
    const qint64 bib = text.toLongLong(&isNumber, 10);
    if (!isNumber || bib < 0)
        throw KxException(QStringLiteral("The start bib \"%1\" is not a bib number").arg(startBib));
    return bib == 0 ? boost::none : boost::make_optional(bib);
}

// Appends the entries of one call to the run's starting list, one row index
// after the other from the run's highest, through the race's starting-list
// model. The entry being written is kept until it is stored, so that a
// failure can name it.
class StartListAppender
{
public:
    StartListAppender(RaceState* race, int run) : m_race(race), m_run(run) {}

    // Reads the run's highest row index; a failure is passed on.
    void begin()
    {
        if (!m_race || !m_race->startingListModel())
            throw KxException(QStringLiteral("No open race with a starting list"));
        m_lastIndex = Biz::StartingListsBiz().getMaxRowIndexByRun(m_race->idRace(), m_run);
        m_firstIndex = m_lastIndex;
    }

    // A new entry of the run at the next row index.
    StartingList& newEntry(qint64 bibNumber)
    {
        m_entry = StartingListPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        m_entry->setidRace(m_race->race());
        m_entry->setBibNumber(bibNumber);
        m_entry->setRun(m_run);
        m_entry->setRowIndex(++m_lastIndex);
        return *m_entry;
    }

    void add()
    {
        if (!m_race->startingListModel()->add(m_entry))
            throw KxException(QStringLiteral("The starting-list entry was not stored"));
        m_entry.reset();
    }

    // Entries begun so far; once add has returned, entries written.
    qint64 written() const { return m_lastIndex - m_firstIndex; }

    // The receipt printer's line for a failure: the entry being written when
    // there is one (without a number when its bib was not set yet),
    // otherwise the failure's text.
    void printFailure(const std::exception& failure) const
    {
        PrintOutput* printer = m_race ? m_race->printer() : nullptr;
        if (!printer)
            return;
        if (!m_entry) {
            printer->printf(0, 0, "%s\r\n", failure.what());
            return;
        }
        const QString bib = m_entry->BibNumber() ? QString::number(*m_entry->BibNumber()) : QString();
        // The bib is put into the translated text rather than the text used
        // as a format: a translation cannot ask for arguments that are not
        // there.
        const QString line = RankingsListModelEx::tr("Error to add N.%lld").replace(QLatin1String("%lld"), bib);
        printer->printf(0, 0, "%s\r\n", line.toUtf8().constData());
    }

private:
    RaceState* const m_race;
    const int m_run;
    qint64 m_firstIndex = 0;
    qint64 m_lastIndex = 0;
    StartingListPtr m_entry;
};

} // namespace

StartListsFromRanking::StartListsFromRanking(RankingsListModelEx& model) : m_model(model) {}

Entities::EntityList<Ranking> StartListsFromRanking::shownRows() const
{
    QMutexLocker locker(m_model.mutex());
    return m_model.rows();
}

bool StartListsFromRanking::bibo(int toBeInverted, const QVariant& toBeInserted, int run, bool extract)
{
    const boost::optional<int> limit = countOf(toBeInserted);
    if (limit == 0)
        return true;
    StartListAppender appender(m_model.m_race, run);
    try {
        const RankingRows ranked = shownRows();
        const int block = countWithTies(ranked, toBeInverted);
        const boost::optional<int> rowLimit =
            limit ? boost::make_optional(countWithTies(ranked, *limit)) : boost::none;
        appender.begin();
        for (const int position : reversedBlockOrder(block, ranked.size(), extract)) {
            appender.newEntry(ranked.at(position)->BibNumber());
            appender.add();
            if (rowLimit && appender.written() >= *rowLimit)
                return true;
        }
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        appender.printFailure(failure);
        return false;
    }
}

bool StartListsFromRanking::gundersenList(const QVariant& toBeInserted, int run, const QString& startBib,
                                          const QString& maxTime, const QString& startTime, const QString& startDate)
{
    StartListAppender appender(m_model.m_race, run);
    try {
        const RankingRows ranked = shownRows();
        if (ranked.isEmpty())
            return true;
        const boost::optional<qint64> start = DateTime::enteredDateAndTime(startTime, startDate);
        const qint64 maxGap = maximumGap(maxTime);
        const boost::optional<int> limit = countOf(toBeInserted);
        const int count = limit ? countWithTies(ranked, *limit) : ranked.size();
        boost::optional<qint64> newBib = firstNewBib(startBib);
        const bool renumbering = newBib.has_value();
        const qint64 reference = renumbering ? *newBib : ranked.first()->BibNumber();
        appender.begin();
        const qint64 leaderTime = wholeSeconds(ranked.first()->NetTime());
        for (int position = 0; position < count; ++position) {
            const qint64 rankedBib = ranked.at(position)->BibNumber();
            StartingList& entry = appender.newEntry(renumbering ? (*newBib)++ : rankedBib);
            entry.setReference(reference);
            if (renumbering)
                entry.setAux(rankedBib);
            if (position > 0) {
                qint64 gap = wholeSeconds(ranked.at(position)->NetTime()) - leaderTime;
                if (maxGap > 0 && gap > maxGap)
                    gap = maxGap;
                entry.setGap(DateTime::ticksToWallClock(gap / DateTime::QSEC1 * DateTime::QSEC1));
            } else if (start) {
                entry.setStartTime(DateTime::ticksToWallClock(*start));
            }
            appender.add();
        }
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        appender.printFailure(failure);
        return false;
    }
}

} // namespace Kx::Qiv3::UI
