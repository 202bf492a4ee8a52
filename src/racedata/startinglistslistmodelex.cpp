#include "racedata/startinglistslistmodelex.h"

#include "biz/athletesbiz.h"
#include "biz/startinglistsbiz.h"
#include "core/corecontext.h"
#include "core/datetime.h"
#include "core/entities/startinglist.h"
#include "core/kxexception.h"
#include "db/openpool.h"
#include "events/printoutput.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/logcategories.h"

#include <QUuid>

#include <algorithm>
#include <iterator>

namespace Kx::Qiv3::UI {

using Entities::Athlete;
using Entities::StartingList;
using AthletePtr = Entities::EntityPtr<Athlete>;
using StartingListPtr = StartingListsListModelEx::StartingListPtr;
using StartingLists = StartingListsListModelEx::StartingLists;

namespace {

// The athlete's column each athlete role shows, from SurnameRole on: its
// name and its value, read straight from the athlete (the views ask for
// them row by row).
struct AthleteColumn {
    const char* name;
    StartingListsListModelEx::AthleteValue value;
};
const AthleteColumn AthleteColumns[] = {
    {"Surname", &Athlete::Surname},     {"Name", &Athlete::Name},           {"AuxiliaryName", &Athlete::AuxiliaryName},
    {"Nation", &Athlete::Nation},       {"Sex", &Athlete::Sex},             {"BirthDate", &Athlete::BirthDate},
    {"Category", &Athlete::Category},   {"GroupName", &Athlete::GroupName}, {"Club", &Athlete::Club},
    {"Notes", &Athlete::Notes},
};

const AthleteColumn* athleteColumn(int role)
{
    const int column = role - StartingListsListModelEx::SurnameRole;
    return column >= 0 && column < int(std::size(AthleteColumns)) ? &AthleteColumns[column] : nullptr;
}

int idAthleteRole()
{
    static const int role = Biz::StartingListsListModel::roleOf("idAthlete");
    return role;
}

boost::optional<int> filterOf(const QVariant& value)
{
    return value.isNull() ? boost::optional<int>() : boost::optional<int>(value.toInt());
}

// Bibs are looked up as 32-bit numbers.
int bibKey(qint64 bibNumber)
{
    return int(bibNumber);
}

// The list shows every bib but the last ones: more than this many bibs end
// in ",...".
constexpr int ShownBibs = 7;

const QString ErrorColor = QStringLiteral("#d12f2f");
constexpr int ErrorMessageMs = 3000;

// What moving planned starts adds: the time, plus the days when a number
// of days other than 0 is given; none without either.
boost::optional<qint64> plannedStartShift(const QString& addTime, const QString& addDate)
{
    boost::optional<qint64> shift;
    DateTime::stringToTimeWithPoint(addTime, shift, false, ':', '.');
    const qint64 days = addDate.toInt();
    if (!addDate.isEmpty() && days != 0)
        shift = days * DateTime::QH24 + shift.value_or(0);
    return shift;
}

} // namespace

StartingListsListModelEx::StartingListsListModelEx(RaceState* race, bool onlyNotStarted, QObject* parent)
    : StartingListsListModelEx(race, QVariant(), onlyNotStarted, parent)
{
}

StartingListsListModelEx::StartingListsListModelEx(RaceState* race, uint run, bool onlyNotStarted, QObject* parent)
    : StartingListsListModelEx(race, QVariant(run), onlyNotStarted, parent)
{
}

StartingListsListModelEx::StartingListsListModelEx(RaceState* race, const QVariant& run, bool onlyNotStarted,
                                                   QObject* parent)
    : RaceDataModel(race, parent, [this] { return openRaceRows(); }), m_run(run), m_onlyNotStarted(onlyNotStarted)
{
    if (race) {
        // Every entry imported or uploaded without a row index asks the race
        // file for the run's highest one.
        Dal_QxORM::addStartingListsLookupIndex();
        // Whether a bib has started, asked of every entry at each reload of
        // the entries still to start and for the next automatic start, is a
        // search of the events by bib, run and channel: without the index
        // each entry reads every event of the file.
        Dal_QxORM::addEventsLookupIndex();
        m_forerunnerEnabled = race->isForerunnerEnabled();
        connect(race, &RaceState::isForerunnerEnabledChanged, this,
                [this](bool enabled) { setForerunnerEnabled(enabled); });
    }
    refresh();
}

StartingListsListModelEx::~StartingListsListModelEx()
{
    waitForPendingSends();
}

// A race without key (no race file behind it) has no rows to read.
StartingLists StartingListsListModelEx::openRaceRows()
{
    QMutexLocker locker(mutex());
    if (m_forerunnerEnabled) {
        m_nextAutoStart.reset();
        return {};
    }
    const QVariant idRace = raceKey();
    if (!idRace.isValid())
        return {};
    StartingLists rows;
    try {
        rows = biz().listFilter(idRace, filterOf(m_run), filterOf(m_heat), m_onlyNotStarted);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "StartingListsListModelEx", failure, __FILE__, __LINE__);
    }
    refreshNextAutoStart();
    refreshAthleteList();
    return rows;
}

QVariant StartingListsListModelEx::data(const QModelIndex& index, int role) const
{
    const AthleteColumn* column = athleteColumn(role);
    if (!column && role != idAthleteRole())
        return RaceDataModel::data(index, role);
    if (race() && race()->isGroupMode())
        return groupModeData(index, role);
    if (!index.isValid())
        return QVariant();
    const AthleteValue value = column ? column->value : nullptr;
    if (onModelThread())
        return shownData(index.row(), role, value);
    const StartingListPtr entry = at(index.row());
    return entry ? entryData(*entry, athleteOf(*entry).data(), value) : QVariant();
}

// The views ask row by row on the model's thread, where the rows and the
// athlete table are read without taking a lock or a reference.
QVariant StartingListsListModelEx::shownData(int row, int role, AthleteValue value) const
{
    const StartingLists& shown = shownRows();
    if (row >= shown.size() || !shown.at(row))
        return QVariant();
    if (value) {
        const boost::optional<QString>& text = shownTexts(role, value).at(row);
        return text ? QVariant(*text) : QVariant();
    }
    return entryData(*shown.at(row), shownAthleteAt(row), value);
}

// Without a value asked for: the athlete's key, the entry's own first.
QVariant StartingListsListModelEx::entryData(const StartingList& entry, const Athlete* athlete, AthleteValue value)
{
    if (!value && entry.idAthlete())
        return entry.idAthlete()->Key();
    if (!athlete)
        return QVariant();
    if (!value)
        return athlete->Key();
    const boost::optional<QString> text = (athlete->*value)();
    return text ? QVariant(*text) : QVariant();
}

// The groups model asks the starting list while it holds its own lock: the
// entry is read under this model's lock, the group's name after it is
// released.
QVariant StartingListsListModelEx::groupModeData(const QModelIndex& index, int role) const
{
    if (role != NameRole)
        return QVariant();
    const StartingListPtr entry = index.isValid() ? at(index.row()) : nullptr;
    if (!entry || !entry->Run() || entry->BibNumber().value_or(0) < 1)
        return QVariant();
    const GroupsListModelEx* groups = race()->groupsModel();
    if (!groups)
        return QVariant();
    return groups->getGroupName(uint(*entry->Run()), uint(*entry->BibNumber() - 1));
}

bool StartingListsListModelEx::clear()
{
    refreshAthleteList();
    return RaceDataModel::clear();
}

QHash<int, QByteArray> StartingListsListModelEx::roleNames() const
{
    QHash<int, QByteArray> roles = RaceDataModel::roleNames();
    for (int role = SurnameRole; role <= AthleteNotesRole; ++role)
        roles.insert(role, athleteColumn(role)->name);
    return roles;
}

QVariant StartingListsListModelEx::run() const
{
    QMutexLocker locker(mutex());
    return m_run;
}

void StartingListsListModelEx::setRun(const QVariant& run)
{
    setFilter(m_run, run, &StartingListsListModelEx::runChanged);
}

QVariant StartingListsListModelEx::heat() const
{
    QMutexLocker locker(mutex());
    return m_heat;
}

void StartingListsListModelEx::setHeat(const QVariant& heat)
{
    setFilter(m_heat, heat, &StartingListsListModelEx::heatChanged);
}

void StartingListsListModelEx::setFilter(QVariant& filter, const QVariant& value,
                                         void (StartingListsListModelEx::*changed)())
{
    {
        QMutexLocker locker(mutex());
        if (filter == value)
            return;
        filter = value;
    }
    refresh();
    emit(this->*changed)();
}

void StartingListsListModelEx::setForerunnerEnabled(bool enabled)
{
    if (m_forerunnerEnabled.exchange(enabled) != enabled)
        refresh();
}

bool StartingListsListModelEx::isGundersen() const
{
    const RaceState* running = race();
    const TimingProgram* program = running ? running->program() : nullptr;
    return program && program->isPursuitStart();
}

// The planned-start columns of a pursuit run are the Gundersen list's to
// write, not the form's.
bool StartingListsListModelEx::insert(int row, const QVariantMap& entityMap)
{
    QVariantMap fields = entityMap;
    for (const char* notTaken : {"Gap", "Aux", "Reference"})
        fields.remove(QLatin1String(notTaken));
    try {
        const auto entity = StartingListPtr::create();
        setFromMap(*entity, fields, true);
        QMutexLocker locker(mutex());
        if (row < 0 || row > rowCount())
            return false;
        insertStored(row, entity);
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "insert", failure, __FILE__, __LINE__);
        return false;
    }
}

void StartingListsListModelEx::insert(int row, const StartingListPtr& entity)
{
    try {
        QMutexLocker locker(mutex());
        insertStored(row, entity);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "insert", failure, __FILE__, __LINE__);
    }
}

// An entry without key gets one before any row index moves: an entry the
// store refuses for want of a key would leave a gap in the run's order.
void StartingListsListModelEx::insertStored(int row, const StartingListPtr& entity)
{
    if (entity->Key().isEmpty())
        entity->setidStartingList(QUuid::createUuid().toString(QUuid::WithoutBraces));
    syncViews();
    const StartingLists listed = rows();
    for (const StartingListPtr& other : listed) {
        if (other->Run() != entity->Run() || !other->RowIndex())
            continue;
        if (entity->RowIndex() && *other->RowIndex() < *entity->RowIndex())
            continue;
        const StartingListPtr moved = Entities::copyOf(*other);
        moved->setRowIndex(*other->RowIndex() + 1);
        biz().update(moved);
        entityChanged(other, moved);
    }
    const StartingListPtr stored = biz().add(entity);
    if (!stored)
        throw Exceptions::KxException(QStringLiteral("the entry was not stored"));
    placeRow(row, stored);
}

QString StartingListsListModelEx::getStartListString() const
{
    QString bibs;
    const StartingLists listed = getStartingLists();
    for (int row = 0; row < listed.size(); ++row) {
        if (row == ShownBibs) {
            bibs += QStringLiteral(",...");
            break;
        }
        if (!bibs.isEmpty())
            bibs += QLatin1Char(',');
        if (const boost::optional<qint64> bib = listed.at(row)->BibNumber())
            bibs += QString::number(*bib);
    }
    return bibs;
}

// Called on its own, the athletes are read before the lock is taken, so
// that a slow read does not hold up the views (a reload holds it already);
// a failed read keeps the table as it was.
void StartingListsListModelEx::refreshAthleteList()
{
    const QVariant idRace = raceKey();
    if (!idRace.isValid())
        return;
    try {
        const Entities::EntityList<Athlete> athletes = Biz::AthletesBiz().listFilter(idRace);
        QHash<int, AthletePtr> byBib;
        byBib.reserve(athletes.size());
        QSet<QString> keys;
        for (const AthletePtr& athlete : athletes) {
            keys.insert(athlete->Key());
            if (athlete->BibNumber())
                byBib.insert(bibKey(*athlete->BibNumber()), athlete);
        }
        QMutexLocker locker(&m_athletesLock);
        m_athletesByBib.swap(byBib);
        m_athleteKeys.swap(keys);
        m_athletesVersion.fetch_add(1, std::memory_order_release);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "refreshAthleteList", failure, __FILE__, __LINE__);
    }
}

AthletePtr StartingListsListModelEx::getAthlete(const StartingListPtr& entry) const
{
    if (!entry)
        return {};
    return athleteOf(*entry);
}

AthletePtr StartingListsListModelEx::athleteOf(const StartingList& entry) const
{
    if (!entry.BibNumber())
        return nullptr;
    const int bib = athleteBibOf(entry);
    QMutexLocker locker(&m_athletesLock);
    return m_athletesByBib.value(bib);
}

// The model's thread only: the athletes of the shown rows are looked up
// again only after the rows changed or a read of the athletes renewed the
// table (then a shared copy of it is taken).
void StartingListsListModelEx::syncShownAthletes() const
{
    const unsigned athletesVersion = m_athletesVersion.load(std::memory_order_acquire);
    const bool athletesRenewed = athletesVersion != m_shownAthletesVersion;
    if (athletesRenewed) {
        QMutexLocker locker(&m_athletesLock);
        m_shownAthletesByBib = m_athletesByBib;
        m_shownAthletesVersion = m_athletesVersion.load(std::memory_order_relaxed);
    }
    // A pursuit race lists the athletes of later runs under their own bibs.
    const bool pursuit = isGundersen();
    if (!athletesRenewed && m_shownAthleteRowsVersion == shownRowsVersion() && m_shownAthleteRowsPursuit == pursuit)
        return;
    m_shownAthleteRowsPursuit = pursuit;
    const StartingLists& shown = shownRows();
    m_shownAthleteRows.resize(shown.size());
    for (int i = 0; i < shown.size(); ++i)
        m_shownAthleteRows[i] = shown.at(i) ? shownAthleteOf(*shown.at(i)) : nullptr;
    m_shownAthleteRowsVersion = shownRowsVersion();
    for (auto& texts : m_shownTexts)
        texts.reset();
}

const Athlete* StartingListsListModelEx::shownAthleteAt(int row) const
{
    syncShownAthletes();
    return m_shownAthleteRows.value(row);
}

// One column of every shown row, read once from the athletes: a view
// scrolling through a long list then copies the texts alone. The texts are
// copied out of the athletes, so that those of neighbouring rows lie close
// together rather than each beside its athlete.
const StartingListsListModelEx::ShownTexts& StartingListsListModelEx::shownTexts(int role, AthleteValue value) const
{
    syncShownAthletes();
    boost::optional<ShownTexts>& texts = m_shownTexts.at(size_t(role - SurnameRole));
    if (texts)
        return *texts;
    texts.emplace(m_shownAthleteRows.size());
    for (int row = 0; row < texts->size(); ++row) {
        const Athlete* athlete = m_shownAthleteRows.at(row);
        if (const boost::optional<QString> text = athlete ? (athlete->*value)() : boost::none)
            (*texts)[row] = QString(text->constData(), text->size());
    }
    return *texts;
}

const Athlete* StartingListsListModelEx::shownAthleteOf(const StartingList& entry) const
{
    if (!entry.BibNumber())
        return nullptr;
    const auto found = m_shownAthletesByBib.constFind(athleteBibOf(entry));
    return found != m_shownAthletesByBib.constEnd() ? found->data() : nullptr;
}

// In a pursuit run after the first, the entry holds the athlete's own bib.
int StartingListsListModelEx::athleteBibOf(const StartingList& entry) const
{
    if (entry.Run_() > 1 && entry.Aux() && isGundersen())
        return bibKey(*entry.Aux());
    return bibKey(entry.BibNumber_());
}

int StartingListsListModelEx::maxStartListIndex(uint run) const
{
    QMutexLocker locker(mutex());
    return Biz::StartingListsBiz().getMaxRowIndexByRun(raceKey(), int(run));
}

void StartingListsListModelEx::clearStartingLists()
{
    deleteStoredAndReload([this] { biz().deleteByRace(raceKey()); });
}

void StartingListsListModelEx::clearStartingLists(uint run)
{
    deleteStoredAndReload([this, run] { biz().deleteByRun(raceKey(), int(run)); });
}

// Only the open race's entries: the file may hold other races, whose
// entries are not this race's to delete.
void StartingListsListModelEx::removeEmptyValues()
{
    deleteStoredAndReload([this] { biz().removeEmptyValues(raceKey()); });
}

// The list is read again after a failure too: part of the rows may be gone.
void StartingListsListModelEx::deleteStoredAndReload(const std::function<void()>& deletion)
{
    {
        QMutexLocker locker(mutex());
        try {
            deletion();
        } catch (const std::exception& failure) {
            RaceDataExchange::logFailure(*this, "clearStartingLists", failure, __FILE__, __LINE__);
        }
    }
    refresh();
}

bool StartingListsListModelEx::exist(int bibNumber, int run, const QVariant& heat) const
{
    const boost::optional<int> heatFilter = heat.isValid() ? boost::optional<int>(heat.toInt()) : boost::none;
    QMutexLocker locker(mutex());
    return Biz::StartingListsBiz().getElement(raceKey(), bibNumber, run, heatFilter) != nullptr;
}

// The list changes on the calling thread: the list template brings the
// views up to date on the model's thread, so that a worker never waits for
// the user interface.
bool StartingListsListModelEx::removeFromList(const StartingListPtr& entity)
{
    try {
        QMutexLocker locker(mutex());
        syncViews();
        const int row = indexOf(entity);
        if (row < 0)
            return false;
        dropRows(row, 1);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StartingListsListModelEx::isGundersenRun(uint run) const
{
    if (!isGundersen())
        return false;
    const StartingLists listed = getStartingLists();
    return std::any_of(listed.cbegin(), listed.cend(), [run](const StartingListPtr& entry) {
        return entry->Run() == qint64(run) && entry->Aux();
    });
}

// The bib is counted wider than the arguments, so that a step past the last
// bib cannot wrap round.
bool StartingListsListModelEx::insertAutoStart(int fromNumber, int toNumber, int run, int increment,
                                               const QVariant& interval, const QString& startTime,
                                               const QString& startDate)
{
    if (increment < 1) {
        qCWarning(lcRaceData) << "insertAutoStart refused: the increment" << increment << "of bibs" << fromNumber
                              << "to" << toNumber << "is below 1";
        CoreContext::showInfoMessage(tr("The increment must be at least 1"), ErrorMessageMs, ErrorColor);
        return false;
    }
    qint64 bib = fromNumber;
    try {
        QMutexLocker locker(mutex());
        int rowIndex = biz().getMaxRowIndexByRun(raceKey(), run);
        boost::optional<qint64> plannedStart = DateTime::enteredDateAndTime(startTime, startDate);
        const qint64 intervalTicks = interval.isValid() ? qint64(interval.toInt()) * DateTime::QSEC1 : 0;
        const qint64 step = fromNumber <= toNumber ? qint64(increment) : -qint64(increment);
        for (; step > 0 ? bib <= toNumber : bib >= toNumber; bib += step) {
            addPlannedEntry(bib, run, ++rowIndex, plannedStart);
            if (plannedStart)
                *plannedStart += intervalTicks;
        }
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "insertAutoStart", failure, __FILE__, __LINE__);
        printRefusal(tr("Error to add N.%lld"), bib);
        return false;
    }
}

void StartingListsListModelEx::addPlannedEntry(qint64 bibNumber, int run, int rowIndex,
                                               const boost::optional<qint64>& plannedTicks)
{
    const auto entry = StartingListPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    entry->setidRace(RaceDataExchange::raceOf(race()));
    entry->setBibNumber(bibNumber);
    entry->setRun(run);
    entry->setRowIndex(rowIndex);
    if (plannedTicks)
        entry->setStartTime(DateTime::ticksToWallClock(*plannedTicks));
    if (!add(entry))
        throw Exceptions::KxException(QStringLiteral("the entry was not stored"));
}

// The starts move on the wall clock: a day later is the same time of day.
// The group's bibs are asked before this model's lock is taken, as the
// groups model asks the starting list while it holds its own.
bool StartingListsListModelEx::addTimeAutoStart(const QVariant& fromNumber, const QVariant& toNumber, int run,
                                                const QVariant& group, const QString& addTime,
                                                const QString& addDate)
{
    boost::optional<qint64> bib;
    try {
        const boost::optional<QSet<qint64>> groupBibs =
            group.isNull() ? boost::none : boost::make_optional(bibsOfGroup(run, group.toInt()));
        const boost::optional<qint64> shift = plannedStartShift(addTime, addDate);
        QMutexLocker locker(mutex());
        syncViews();
        const StartingLists listed = rows();
        for (const StartingListPtr& entry : listed) {
            if (!isShifted(*entry, fromNumber, toNumber, run, groupBibs))
                continue;
            bib = entry->BibNumber();
            if (!shift)
                throw Exceptions::KxException(QStringLiteral("neither a time nor days to add"));
            const StartingListPtr moved = Entities::copyOf(*entry);
            moved->setStartTime(DateTime::ticksToWallClock(DateTime::qDateTimeToTicks(*entry->StartTime()) + *shift));
            if (!update(moved))
                throw Exceptions::KxException(QStringLiteral("the entry was not stored"));
        }
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "addTimeAutoStart", failure, __FILE__, __LINE__);
        printRefusal(tr("Error to update N.%lld"), bib);
        return false;
    }
}

bool StartingListsListModelEx::isShifted(const StartingList& entry, const QVariant& fromNumber,
                                         const QVariant& toNumber, int run,
                                         const boost::optional<QSet<qint64>>& groupBibs)
{
    if (!entry.Run() || !entry.BibNumber() || *entry.Run() != run || !entry.StartTime())
        return false;
    const qint64 bib = *entry.BibNumber();
    return (fromNumber.isNull() || bib >= fromNumber.toInt()) && (toNumber.isNull() || bib <= toNumber.toInt())
        && (!groupBibs || groupBibs->contains(bib));
}

QSet<qint64> StartingListsListModelEx::bibsOfGroup(int run, int group) const
{
    QSet<qint64> members;
    const GroupsListModelEx* groups = race() ? race()->groupsModel() : nullptr;
    if (!groups || group < 1)
        return members;
    const boost::optional<uint> position = uint(group - 1);
    QSet<qint64> asked;
    for (const StartingListPtr& entry : getStartingLists()) {
        if (entry->Run() != qint64(run) || !entry->BibNumber() || asked.contains(*entry->BibNumber()))
            continue;
        const qint64 bib = *entry->BibNumber();
        asked.insert(bib);
        if (groups->isOfGroup(uint(bib), uint(run), position) == position)
            members.insert(bib);
    }
    return members;
}

bool StartingListsListModelEx::addElement(const StartingListPtr& entity)
{
    try {
        if (!entity)
            throw Exceptions::KxException(QStringLiteral("no starting-list entry to add"));
        entity->setidRace(RaceDataExchange::raceOf(race()));
        if (entity->Key().isEmpty())
            entity->setidStartingList(QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!entity->RowIndex()) {
            if (!entity->Run())
                throw Exceptions::KxException(QStringLiteral("an entry without run has no row index"));
            entity->setRowIndex(maxStartListIndex(uint(*entity->Run())) + 1);
        }
        if (!add(entity))
            throw Exceptions::KxException(QStringLiteral("the entry was not stored"));
        return true;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "addElement", failure, __FILE__, __LINE__);
        printRefusal(tr("Error to add N.%lld"), entity ? entity->BibNumber() : boost::none);
        return false;
    }
}

void StartingListsListModelEx::printRefusal(const QString& format, const boost::optional<qint64>& bibNumber) const
{
    PrintOutput* printer = race() ? race()->printer() : nullptr;
    if (!printer)
        return;
    const QString bib = bibNumber ? QString::number(*bibNumber) : QString();
    printer->printText(0, 0, QString(format).replace(QLatin1String("%lld"), bib) + QStringLiteral("\r\n"));
}

StartingListPtr StartingListsListModelEx::getElement(int bibNumber, int run, const boost::optional<int>& heat) const
{
    try {
        QMutexLocker locker(mutex());
        return Biz::StartingListsBiz().getElement(raceKey(), bibNumber, run, heat);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "getElement", failure, __FILE__, __LINE__);
        return {};
    }
}

bool StartingListsListModelEx::removeElement(int bibNumber, int run, const boost::optional<int>& heat)
{
    try {
        const StartingListPtr entry = getElement(bibNumber, run, heat);
        return entry && removeFromList(entry);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "removeElement", failure, __FILE__, __LINE__);
        return false;
    }
}

boost::optional<int> StartingListsListModelEx::getBibNumberChallenge(int run, int pair, int position) const
{
    try {
        const StartingLists entries = Biz::StartingListsBiz().listFilter(raceKey(), run, boost::none, false);
        const int index = 2 * pair + position - 3;
        if (index < 0 || entries.isEmpty())
            return boost::none;
        if (index >= entries.size())
            return 0;
        const qint64 bib = entries.at(index)->BibNumber().value_or(0);
        return bib != 0 ? boost::optional<int>(int(bib)) : boost::none;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "getBibNumberChallenge", failure, __FILE__, __LINE__);
        return boost::none;
    }
}

StartingLists StartingListsListModelEx::getStartingLists() const
{
    if (m_forerunnerEnabled)
        return {};
    QMutexLocker locker(mutex());
    return rows();
}

void StartingListsListModelEx::refreshNextAutoStart()
{
    try {
        QMutexLocker locker(mutex());
        m_nextAutoStart = biz().getNextAutoStart(raceKey());
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "refreshNextAutoStart", failure, __FILE__, __LINE__);
    }
}

StartingListPtr StartingListsListModelEx::getNextAutoStart() const
{
    QMutexLocker locker(mutex());
    return m_nextAutoStart;
}

StartingLists StartingListsListModelEx::getAllBibNumberFromReferenceGundersen(int reference, int run) const
{
    try {
        QMutexLocker locker(mutex());
        return Biz::StartingListsBiz().getAllBibNumberFromReferenceGundersen(raceKey(), run, reference);
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "getAllBibNumberFromReferenceGundersen", failure, __FILE__, __LINE__);
        return {};
    }
}

int StartingListsListModelEx::getOldBibNumberGundersen(int bibNumber, uint run) const
{
    try {
        if (run <= 1 || !isGundersen())
            return bibNumber;
        const StartingListPtr entry = getElement(bibNumber, int(run));
        return entry && entry->Aux() ? int(*entry->Aux()) : bibNumber;
    } catch (const std::exception& failure) {
        RaceDataExchange::logFailure(*this, "getOldBibNumberGundersen", failure, __FILE__, __LINE__);
        return bibNumber;
    }
}

QString StartingListsListModelEx::exchangeType() const
{
    return QStringLiteral("StartingLists");
}

// The planned-start columns of a pursuit run and the race stay at home: an
// imported entry is always one of the open race.
QByteArrayList StartingListsListModelEx::exchangedFields() const
{
    return {"idStartingList", "idAthlete", "BibNumber", "Run", "Heat", "Lane", "RowIndex", "Notes", "StartTime"};
}

// The entry keeps the athlete it names only when the open race has that
// athlete: the race file refuses a reference to any other, and with it the
// whole entry. The athlete columns follow the bib anyway.
void StartingListsListModelEx::setFromRecord(StartingList& entity, const QJsonObject& record) const
{
    RaceDataModel::setFromRecord(entity, record);
    if (!entity.idAthlete())
        return;
    QMutexLocker locker(&m_athletesLock);
    if (!m_athleteKeys.contains(entity.idAthlete()->Key()))
        entity.setidAthlete(nullptr);
}


} // namespace Kx::Qiv3::UI
