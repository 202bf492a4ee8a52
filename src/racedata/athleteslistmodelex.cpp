/*
 * Serves a race's athletes as a Qt model, finds them by bib and makes their display names. Name
 * requests pass through athleteOf, which may first swap the bib for another in a pursuit race, and
 * then through getAthleteByBibNumber, which keeps its answers in m_byBib. Changes to the rows
 * empty that cache and raise m_byBibGeneration, so an answer fetched before a change is not kept
 * after it. The rows are read under mutex() and the cache under m_byBibMutex, which is not held
 * during the query.
 */
#include "racedata/athleteslistmodelex.h"

#include "core/entities/startinglist.h"
#include "db/openpool.h"
#include "events/timingprogram.h"
#include "events/racestate.h"
#include "events/rankingrefresh.h"
#include "events/resultsfeed.h"
#include "racedata/startinglistslistmodelex.h"

#include <limits>

namespace Kx::Qiv3::UI {

using Entities::Athlete;
using AthletePtr = Entities::EntityPtr<Athlete>;

namespace {

// A bib left empty by the user interface.
constexpr qint64 NoBib = -1;

int bibNumberRole()
{
    // The role is looked up by name once and kept, as data() asks for it on each call.
    static const int role = Biz::AthletesListModel::roleOf("BibNumber");
    return role;
}

} // namespace

// A name shown by bib asks the race file for the bib's athlete once until
// the rows change.
AthletesListModelEx::AthletesListModelEx(RaceState* race, QObject* parent) : RaceDataModel(race, parent)
{
    if (race)
        Dal_QxORM::addAthletesLookupIndex();
}

AthletesListModelEx::~AthletesListModelEx()
{
    // The parts that belong to this class are gone once this body ends, so sends still under way
    // must finish first.
    waitForPendingSends();
}

QVariant AthletesListModelEx::data(const QModelIndex& index, int role) const
{
    if (role == bibNumberRole()) {
        // Held only while the row is looked at and released before the base class reads the value.
        // A stored -1 shows as an empty cell; a bib that is not set does not equal -1 and is left
        // to the base class.
        QMutexLocker locker(mutex());
        const AthletePtr athlete = index.isValid() ? at(index.row()) : nullptr;
        if (athlete && athlete->BibNumber() == NoBib)
            return QVariant();
    }
    return RaceDataModel::data(index, role);
}

// A bib is stored only when it changes; clearing it stores -1, so that an
// athlete whose bib was cleared is not taken for an empty row.
bool AthletesListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != bibNumberRole())
        return RaceDataModel::setData(index, value, role);
    try {
        QMutexLocker locker(mutex());
        const AthletePtr listed = index.isValid() ? entityOfShownRow(index.row()) : nullptr;
        if (!listed)
            return false;
        // An unchanged bib counts as success without a write. An athlete with no bib set always
        // goes on to the update.
        if (listed->BibNumber() && value == QVariant(qlonglong(*listed->BibNumber())))
            return true;
        // The change is made on a copy, so the listed athlete keeps its old bib if update()
        // throws, and entityChanged can be given both the old and the new state.
        const AthletePtr changed = Entities::copyOf(*listed);
        // A null value becomes -1, not 0, because removeEmptyValues deletes athletes whose bib is
        // 0 or not set.
        changed->setBibNumber(value.isNull() ? NoBib : qint64(value.toLongLong()));
        biz().update(changed);
        entityChanged(listed, changed);
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "setData", failure, __FILE__, __LINE__);
        return false;
    }
}

AthletePtr AthletesListModelEx::getAthleteByBibNumber(uint bibNumber)
{
    try {
        // A bib beyond the stored range names nobody (the query takes a
        // signed 32-bit bib, which such a bib would wrap to).
        if (bibNumber > uint(std::numeric_limits<int>::max()))
            return {};
        // Noted together with the miss. If the rows change while the query runs, say from
        // generation 4 to 5, the numbers differ below and the answer goes to the caller without
        // being cached.
        quint64 generation = 0;
        {
            QMutexLocker kept(&m_byBibMutex);
            const auto found = m_byBib.constFind(bibNumber);
            // The test is on the entry, not on the pointer: a null athlete is cached too, so an
            // unknown bib is not queried again until the cache is emptied. A query that throws
            // leaves no entry, and the next call tries again.
            if (found != m_byBib.constEnd())
                return *found;
            generation = m_byBibGeneration;
        }
        const AthletePtr athlete = biz().getSingleByBib(raceKey(), int(bibNumber), false);
        QMutexLocker kept(&m_byBibMutex);
        if (generation == m_byBibGeneration)
            m_byBib.insert(bibNumber, athlete);
        return athlete;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "getAthleteByBibNumber", failure, __FILE__, __LINE__);
        return {};
    }
}

QString AthletesListModelEx::getName(const QVariant& bibNumber)
{
    if (!bibNumber.isValid())
        return QString();
    // With no run given, the bib is used as it stands. A bib of -1 becomes 4294967295 as uint,
    // which lies beyond the int range and so gives an empty name.
    return getNameByBibNumber(uint(bibNumber.toLongLong()), boost::none);
}

bool AthletesListModelEx::isPursuitRace() const
{
    const RaceState* running = race();
    const TimingProgram* program = running ? running->program() : nullptr;
    return program && running->programType() == RaceState::SingleStartProgram && program->isPursuitStart();
}

uint AthletesListModelEx::athleteBib(uint bibNumber, const boost::optional<uint>& run) const
{
    if (!run || !isPursuitRace())
        return bibNumber;
    // race() is not null here, as isPursuitRace() has tested it. The entry for this bib and run
    // may carry another bib in Aux: with bib 1, run 2 and Aux 57 the athlete looked up is 57.
    // Without an entry or an Aux the given bib stands.
    const StartingListsListModelEx* startingList = race()->startingListModel();
    const Entities::EntityPtr<Entities::StartingList> entry =
        startingList ? startingList->getElement(int(bibNumber), int(*run)) : nullptr;
    return entry && entry->Aux() ? uint(*entry->Aux()) : bibNumber;
}

AthletePtr AthletesListModelEx::athleteOf(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run)
{
    if (!bibNumber)
        return {};
    // getAthleteByBibNumber handles its own exceptions; this try also covers the start list lookup
    // in athleteBib.
    try {
        return getAthleteByBibNumber(athleteBib(*bibNumber, run));
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "getNameByBibNumber", failure, __FILE__, __LINE__);
        return {};
    }
}

QString AthletesListModelEx::getNameByBibNumber(const boost::optional<uint>& bibNumber,
                                                const boost::optional<uint>& run)
{
    const AthletePtr athlete = athleteOf(bibNumber, run);
    if (!athlete)
        return QString();
    QString text;
    if (athlete->Surname())
        text = athlete->Surname()->toUpper() + QLatin1Char(' ');
    if (athlete->Name())
        text += *athlete->Name();
    // Trimming drops the space left after a surname when there is no first name. The first name
    // stays as stored, so "berg" and "eva" give "BERG eva".
    return text.trimmed();
}

bool AthletesListModelEx::getNameByBibNumber(const boost::optional<uint>& bibNumber,
                                             const boost::optional<uint>& run, QString& name, QString& nation)
{
    // Cleared before the lookup, so a false return leaves no earlier name or nation behind.
    name.clear();
    nation.clear();
    const AthletePtr athlete = athleteOf(bibNumber, run);
    if (!athlete)
        return false;
    const QString surname = athlete->Surname_();
    const QString first = athlete->Name_();
    QString text;
    if (!surname.isEmpty())
        text = surname.toUpper() + QLatin1Char(' ');
    // Unlike the other overload, this one raises the first letter: "berg" and "eva" give "BERG
    // Eva".
    if (!first.isEmpty())
        text += first.left(1).toUpper() + first.mid(1);
    name = text.trimmed();
    nation = athlete->Nation_();
    return true;
}

AthletePtr AthletesListModelEx::addFromThread(const AthletePtr& athlete)
{
    return addOnModelThread(athlete);
}

// The kind and place of the change do not matter: an edit can move a bib to another athlete, and
// an added athlete can make a cached null wrong, so the whole cache goes.
void AthletesListModelEx::itemsChanged(ItemsChange, int, int, const Entities::EntityList<Athlete>&)
{
    forgetAthletesByBib();
}

void AthletesListModelEx::forgetAthletesByBib()
{
    QMutexLocker kept(&m_byBibMutex);
    m_byBib.clear();
    // Raised under the same lock as the clearing, so a lookup sees both or neither.
    ++m_byBibGeneration;
}

void AthletesListModelEx::removeEmptyValues()
{
    try {
        // Only the open race's athletes: the file may hold other races,
        // whose athletes are not this race's to delete.
        for (const AthletePtr& athlete : biz().listFilter(raceKey())) {
            // A bib that is not set counts as 0 and is deleted with the zeros; a cleared bib of -1
            // is kept.
            if (athlete->BibNumber().value_or(0) == 0)
                biz().remove(athlete);
        }
    } catch (const std::exception& failure) {
        // The first failure ends the loop, but athletes already removed stay removed, so the cache
        // is emptied on this path too.
        RaceDataExchange::logFailure(*this, "removeEmptyValues", failure, __FILE__, __LINE__);
    }
    // The rows are not read again, but the bibs no longer name the deleted.
    forgetAthletesByBib();
}

QString AthletesListModelEx::exchangeType() const
{
    return QStringLiteral("Athletes");
}

// The results show athletes' names in every program, swimming included.
void AthletesListModelEx::importDone()
{
    refreshAthleteLists();
    ResultsFeed* results = race() ? race()->resultsFeed() : nullptr;
    if (results)
        results->refreshAthleteList();
}

void AthletesListModelEx::refreshAthleteLists()
{
    RaceState* running = race();
    if (!running)
        return;
    // Swimming skips the start lists and the ranking; the results feed below is refreshed for
    // both. Each of these objects may be null and is tested before use.
    if (!running->isSwimming()) {
        for (StartingListsListModelEx* startingList :
             {running->startingListModel(), running->nextStartingListModel()}) {
            if (startingList)
                startingList->refreshAthleteList();
        }
        if (RankingRefresh* ranking = running->realTimeRankingRefresh())
            ranking->redoRanking(true, false);
    }
    if (ResultsFeed* results = running->resultsFeed())
        results->refreshAthleteList();
}

} // namespace Kx::Qiv3::UI
