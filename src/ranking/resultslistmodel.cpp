/*
 * Keeps the time results as a flat Qt list model and answers its roles. Changes such as add,
 * update or updateList are handed to inModelThread and carried out by the matching method ending
 * in InThread. The rows, the resultsChanged text and the athlete table share m_dataMutex, which
 * some methods take again while holding it, so it has to be recursive. data() copies one row out
 * and sends the role to the athlete, derived or plain field values. Work that starts from events
 * is passed to ResultsEvents.
 */
#include "ranking/resultslistmodel.h"

#include "biz/athletesbiz.h"
#include "core/datetime.h"
#include "core/entities/athlete.h"
#include "core/entities/event.h"
#include "core/kxexception.h"
#include "events/eventslistmodelex.h"
#include "events/nettimes.h"
#include "events/racestate.h"
#include "events/timingprogram.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/logcategories.h"
#include "ranking/resultsevents.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

// The record travels by these names in queued calls and to the user
// interface.
void registerResultTypes()
{
    // A local static is initialised once, even when several threads get here together, so later
    // models skip the registration.
    static const bool registered = [] {
        qRegisterMetaType<Result>("Result");
        qRegisterMetaType<QVector<Result>>("QVector<Result>");
        return true;
    }();
    Q_UNUSED(registered);
}

void logFailure(const std::exception& failure, const char* operation, int line)
{
    // Kept in a named variable because constData() points into it and must stay valid during the
    // call below.
    const QByteArray where = QByteArrayLiteral("ResultsListModel::") + operation;
    Exceptions::inlineExceptionHandler(failure.what(), where.constData(), __FILE__, unsigned(line));
}

} // namespace

ResultsListModel::ResultsListModel(RaceState* race, QObject* parent) : QAbstractListModel(parent), m_race(race)
{
    // The types are registered before a queued call can carry a Result, and the swimming data
    // thread starts last, after the athlete table has been read.
    registerResultTypes();
    refreshAthleteList();
    if (m_race && m_race->isSwimming())
        startSwimmingDataThread();
}

// --- Properties ---

void ResultsListModel::setIsResultsCompleted(bool value)
{
    // exchange() sets the value and returns the old one in a single step, so two threads that set
    // the same new value emit one signal between them.
    if (m_isResultsCompleted.exchange(value) != value)
        emit isResultsCompletedChanged();
}

void ResultsListModel::setResultMode(int value)
{
    if (m_resultMode.exchange(value) != value)
        emit resultModeChanged();
}

QString ResultsListModel::resultsChanged() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_resultsChanged;
}

void ResultsListModel::setResultsChanged(const QString& value)
{
    {
        // The inner block releases the mutex before the signal goes out, so that no slot runs
        // while this call holds it.
        QMutexLocker lock(&m_dataMutex);
        if (m_resultsChanged == value)
            return;
        m_resultsChanged = value;
    }
    emit isResultsCompletedChanged();
}

// --- Row key ---

bool ResultsListModel::isSameRow(const Result& row, const Result& key) const
{
    // When both sides have an id, the ids alone decide: a key with id 12 finds the row with id 12
    // even if its bib has changed since.
    if (row.idEvent.isValid() && key.idEvent.isValid())
        return row.idEvent == key.idEvent;
    const bool swimming = !m_race || m_race->isSwimming();
    // In swimming, or when there is no race, the event alone decides next. Elsewhere it does so
    // only if both sides have one.
    if (swimming || (row.event && key.event))
        return row.event == key.event;
    // The last resort takes all four fields: bib 7 in run 1 on channel 2 and the same bib and run
    // on channel 3 are two rows.
    return row.bibNumber == key.bibNumber && row.run == key.run && row.logicalChannel == key.logicalChannel
           && row.aux == key.aux;
}

// Gives the first match, or -1. The number holds only while the list stays as it is, so
// updateInThread and removeInThread keep the mutex from this call until their change is made.
int ResultsListModel::indexOf(const Result& key) const
{
    QMutexLocker lock(&m_dataMutex);
    for (int row = 0; row < m_rows.size(); ++row) {
        if (isSameRow(m_rows.at(row), key))
            return row;
    }
    return -1;
}

// --- Changes, handed to the model's thread ---

void ResultsListModel::add(const Result& entity)
{
    // The lambdas here and below capture their arguments by value, so they do not depend on the
    // caller's objects when they run.
    inModelThread([this, entity] { addInThread(entity); });
}

bool ResultsListModel::insert(int row, const Result& entity)
{
    return inModelThread([this, row, entity] { return insertInThread(row, entity); });
}

void ResultsListModel::update(const Result& entity)
{
    inModelThread([this, entity] { updateInThread(entity); });
}

bool ResultsListModel::remove(const Result& entity)
{
    return inModelThread([this, entity] { return removeInThread(entity); });
}

bool ResultsListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    Q_UNUSED(parent);
    return inModelThread([this, row, count] { return removeRowsInThread(row, count); });
}

bool ResultsListModel::clear()
{
    return inModelThread([this] { return clearInThread(); });
}

void ResultsListModel::updateList(const QVector<Result>& list)
{
    inModelThread([this, list] { updateListInThread(list); });
}

void ResultsListModel::copy(const QVector<Result>& list)
{
    updateList(list);
}

void ResultsListModel::addInThread(const Result& entity)
{
    // The row count is the position just past the last row, which insertInThread accepts as an
    // append.
    insertInThread(rowCount(), entity);
}

bool ResultsListModel::insertInThread(int row, const Result& entity)
{
    QMutexLocker lock(&m_dataMutex);
    // With 3 rows, positions 0 to 3 are accepted and 4 is refused. The check stands before
    // beginInsertRows, which must not announce a place that does not exist.
    if (row < 0 || row > m_rows.size()) {
        qCWarning(lcRanking) << "Result row" << row << "refused: the list has" << m_rows.size() << "rows";
        return false;
    }
    try {
        // Qt needs the announcement before the list changes and the end call after it; without the
        // pair, views and proxies lose track of their rows.
        beginInsertRows(QModelIndex(), row, row);
        m_rows.insert(row, entity);
        endInsertRows();
        return true;
    } catch (const std::exception& failure) {
        logFailure(failure, "insert", __LINE__);
        return false;
    }
}

void ResultsListModel::updateInThread(const Result& entity)
{
    int changed = -1;
    {
        QMutexLocker lock(&m_dataMutex);
        const int row = indexOf(entity);
        // An unknown row is added, so the caller need not find out first whether it is listed.
        if (row < 0) {
            addInThread(entity);
            return;
        }
        if (m_rows.at(row) == entity)
            return;
        m_rows[row] = entity;
        changed = row;
    }
    // Sent after the mutex is released. The empty role list tells the views that any role may have
    // changed; loadAllEvents sets m_silent to hold this signal back.
    if (!m_silent)
        emit dataChanged(index(changed), index(changed), {});
}

bool ResultsListModel::removeInThread(const Result& entity)
{
    QMutexLocker lock(&m_dataMutex);
    const int row = indexOf(entity);
    // false means that nothing matched, which ResultsEvents::removeEvent logs.
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

bool ResultsListModel::removeRowsInThread(int row, int count)
{
    QMutexLocker lock(&m_dataMutex);
    // A request that lies outside the list has nothing to remove and counts as done.
    if (row < 0 || count < 1 || row >= m_rows.size())
        return true;
    // Clips the request at the end of the list: with 5 rows, row 3 and count 10, last is min(13,
    // 5) - 1 = 4, so rows 3 and 4 go.
    const int last = std::min(row + count, int(m_rows.size())) - 1;
    try {
        beginRemoveRows(QModelIndex(), row, last);
        m_rows.remove(row, last - row + 1);
        endRemoveRows();
        return true;
    } catch (const std::exception& failure) {
        logFailure(failure, "removeRows", __LINE__);
        return false;
    }
}

bool ResultsListModel::clearInThread()
{
    QMutexLocker lock(&m_dataMutex);
    // beginRemoveRows needs at least one row; for an empty list the last row below would be -1.
    if (m_rows.isEmpty())
        return true;
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    m_rows.clear();
    endRemoveRows();
    return true;
}

// Changes the rows in place instead of resetting the model, so views can keep their selection.
// From A B C D to A X C, rows 0 to 2 are compared, row 1 is replaced, D is removed and dataChanged
// names row 1 only.
void ResultsListModel::updateListInThread(const QVector<Result>& list)
{
    int firstChanged = -1;
    int lastChanged = -1;
    {
        QMutexLocker lock(&m_dataMutex);
        const int common = std::min(list.size(), m_rows.size());
        for (int row = 0; row < common; ++row) {
            if (m_rows.at(row) == list.at(row))
                continue;
            m_rows[row] = list.at(row);
            // One range covers all replaced rows: if rows 1 and 4 differ, rows 1 to 4 are
            // signalled, the equal ones between them included.
            if (firstChanged < 0)
                firstChanged = row;
            lastChanged = row;
        }
        // At each turn row equals the current size, so append() puts the record at the place just
        // announced.
        for (int row = common; row < list.size(); ++row) {
            beginInsertRows(QModelIndex(), row, row);
            m_rows.append(list.at(row));
            endInsertRows();
        }
        // Surplus rows go from the end, one by one, so the rows that stay keep their numbers. This
        // loop has work only when the one above had none.
        while (m_rows.size() > list.size()) {
            const int last = m_rows.size() - 1;
            beginRemoveRows(QModelIndex(), last, last);
            m_rows.removeLast();
            endRemoveRows();
        }
    }
    // Both bounds lie in the part common to the two lists, so the insertions and removals above
    // have not moved them.
    if (!m_silent && firstChanged >= 0)
        emit dataChanged(index(firstChanged), index(lastChanged), {});
}

// --- Reading ---

bool ResultsListModel::empty() const
{
    QMutexLocker lock(&m_dataMutex);
    return m_rows.isEmpty();
}

boost::optional<Result> ResultsListModel::getResult(int row) const
{
    QMutexLocker lock(&m_dataMutex);
    // Also catches the row -1 of an invalid index, which data() passes on without a check.
    if (row < 0 || row >= m_rows.size())
        return boost::none;
    return m_rows.at(row);
}

int ResultsListModel::rowCount(const QModelIndex& parent) const
{
    // Only the root has rows. Otherwise a view that asks for children would find the whole list
    // again below each row.
    if (parent.isValid())
        return 0;
    QMutexLocker lock(&m_dataMutex);
    return m_rows.size();
}

bool ResultsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(value);
    return (role == RunTimeRole || role == RankingRunTimeRole) && getResult(index.row()).has_value();
}

bool ResultsListModel::isSequenceEvent(int mode, SWEnum::Configuration configuration, const Entities::Event& event)
{
    return ResultsEvents::isSequenceEvent(mode, configuration, event);
}

bool ResultsListModel::addEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    // The helper holds nothing but the model and its race, so a new one is made for each call; the
    // two methods below do the same.
    return ResultsEvents(*this).addEvent(event);
}

bool ResultsListModel::removeEvent(const Entities::EntityPtr<Entities::Event>& event)
{
    return ResultsEvents(*this).removeEvent(event);
}

bool ResultsListModel::loadAllEvents(bool resetModel)
{
    return ResultsEvents(*this).loadAllEvents(resetModel);
}

// The roles of the results model and the athletes of its rows.

namespace {

using Results = ResultsListModel;

// data() also picks its branch by comparing role numbers, so the order of the roles matters beyond
// these five values.
static_assert(Results::RunTimeRole == Qt::UserRole + 12 && Results::TimeCorrectionRole == Qt::UserRole + 21
                  && Results::FlagRole == Qt::UserRole + 28 && Results::RankRole == Qt::UserRole + 43
                  && Results::InfoRole == Qt::UserRole + 45,
              "the role numbers are those the pages and proxies use");

// An absent value becomes an invalid QVariant, which can be told from a real 0.
template <typename T>
QVariant valueOf(const boost::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Absent text becomes an empty string rather than an invalid value, so the text roles keep their
// type.
QVariant athleteText(const boost::optional<QString>& value)
{
    return value.value_or(QString());
}

// The status a result shows instead of its time; empty for none.
QString statusText(qint64 rankFlags)
{
    // The order decides when several flags are set: QRANK_NA wins over QRANK_NP, and that one over
    // QRANK_SQ.
    if (rankFlags & Qiv3Enum::QRANK_NA)
        return ResultsListModel::tr("DNF");
    if (rankFlags & Qiv3Enum::QRANK_NP)
        return ResultsListModel::tr("DNS");
    if (rankFlags & Qiv3Enum::QRANK_SQ)
        return ResultsListModel::tr("DSQ");
    return QString();
}

// A status takes the place of the time even when there is one. The time is shown as text only on
// the stop row, while RunTimeRole gives the number on any channel.
QVariant runTimeText(const Result& row, bool fullFormat)
{
    const QString status = statusText(row.rankFlags);
    if (!status.isEmpty())
        return status;
    if (!row.netTime || row.logicalChannel != Qiv3Enum::QSTOP)
        return QVariant();
    return fullFormat ? DateTime::displayNetTime(*row.netTime, Qiv3Enum::QFMT_CRONO_RIGHT_OVERWRITE)
                      : DateTime::displayNetTime(*row.netTime);
}

QVariant completeName(const Entities::Athlete& athlete)
{
    const boost::optional<QString> surname = athlete.Surname();
    const boost::optional<QString> name = athlete.Name();
    // Either part may be an empty string; trimming then removes the blank left at the end or the
    // start.
    if (surname && name)
        return QString(*surname + QLatin1Char(' ') + *name).trimmed();
    return athleteText(surname ? surname : name);
}

// The roles made from more than one field or from the row's events.
bool isDerivedRole(int role)
{
    // A role added to derivedValue must be listed here too, or data() sends it to fieldValue,
    // which has no value for it.
    switch (role) {
    case Results::RunTimeStringRole:
    case Results::RunTimeFullStringRole:
    case Results::EventTimeRole:
    case Results::EventIndexRole:
    case Results::EventFlagRole:
    case Results::GroupNameRole:
    case Results::LapsRole:
    case Results::InfoRole: return true;
    default: return false;
    }
}

} // namespace

QHash<int, QByteArray> ResultsListModel::roleNames() const
{
    // Built at the first call and shared by all models of the program. The roles of the base class
    // are kept beside the model's own.
    static const QHash<int, QByteArray> names = [this] {
        QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
        const std::pair<int, const char*> table[] = {
            {IndexRole, "Index"},
            {BibNumberRole, "BibNumber"},
            {RunRole, "Run"},
            {LogicalChannelRole, "LogicalChannel"},
            {LapNumberRole, "LapNumber"},
            {PhysicalChannelRole, "PhysicalChannel"},
            {LaneRole, "Lane"},
            {BestRunRole, "BestRun"},
            {GroupRole, "Group"},
            {TotalPenaltyRole, "TotalPenalty"},
            {AvgPenaltyRole, "AvgPenalty"},
            {EventPenaltyRole, "EventPenalty"},
            {RunTimeRole, "RunTime"},
            {RunTimeStringRole, "RunTimeString"},
            {RunTimeFullStringRole, "RunTimeFullString"},
            {RankingRunTimeRole, "RankingRunTime"},
            {LapTimeRole, "LapTime"},
            {TotalPenaltyTimeRole, "TotalPenaltyTime"},
            {TotalTimeRole, "TotalTime"},
            {AuxTimeRole, "AuxTime"},
            {AuxTime2Role, "AuxTime2"},
            {RadioSpeedRole, "RadioSpeed"},
            {AverageSpeedStSpRole, "AverageSpeedStSp"},
            {AverageSpeedRole, "AverageSpeed"},
            {EventTimeRole, "EventTime"},
            {EventIndexRole, "EventIndex"},
            {EventFlagRole, "EventFlag"},
            {FlagRole, "Flag"},
            {GapRole, "Gap"},
            {Aux2Role, "Aux2"},
            {SurnameRole, "Surname"},
            {NameRole, "Name"},
            {CompleteNameRole, "CompleteName"},
            {AuxiliaryNameRole, "AuxiliaryName"},
            {NationRole, "Nation"},
            {SexRole, "Sex"},
            {BirthDateRole, "BirthDate"},
            {CategoryRole, "Category"},
            {AthleteGroupNameRole, "AthleteGroupName"},
            {GroupNameRole, "GroupName"},
            {ClubRole, "Club"},
            {NotesRole, "Notes"},
            {RankRole, "Rank"},
            {LapsRole, "Laps"},
            {InfoRole, "Info"},
        };
        for (const auto& [role, name] : table)
            roles.insert(role, name);
        return roles;
    }();
    return names;
}

QVariant ResultsListModel::data(const QModelIndex& index, int role) const
{
    // The row is copied out, so that the other models asked below are never
    // waited for under the data mutex.
    const boost::optional<Result> row = getResult(index.row());
    // Roles outside the model's own range, Qt::DisplayRole among them, get no value.
    if (!row || role < IndexRole || role > InfoRole)
        return QVariant();
    try {
        // The range test relies on the athlete roles being numbered together. GroupNameRole is
        // excepted because it names the group of the row, not a field of the athlete, and goes to
        // derivedValue.
        if (role >= SurnameRole && role <= NotesRole && role != GroupNameRole)
            return athleteValue(*row, role);
        if (isDerivedRole(role))
            return derivedValue(*row, role);
        return fieldValue(*row, role);
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), "ResultsListModel::data", __FILE__, __LINE__);
        return QVariant();
    }
}

QVariant ResultsListModel::fieldValue(const Result& row, int role) const
{
    switch (role) {
    case IndexRole: return int(row.auxNumber);
    case BibNumberRole: return row.bibNumber;
    case RunRole: return row.run;
    case LogicalChannelRole: return row.logicalChannel;
    case LapNumberRole: return row.lapNumber;
    case PhysicalChannelRole: return row.physicalChannel;
    case LaneRole: return row.lane;
    case BestRunRole: return valueOf(row.bestRun);
    case GroupRole: return valueOf(row.group);
    case TotalPenaltyRole: return valueOf(row.penalty);
    case AvgPenaltyRole: return valueOf(row.averagePenalty);
    case EventPenaltyRole: return valueOf(row.eventPenalty);
    case RunTimeRole: return valueOf(row.netTime);
    // A row without a ranking time of its own shows its net time here.
    case RankingRunTimeRole: return valueOf(row.rankingRunTime ? row.rankingRunTime : row.netTime);
    case LapTimeRole: return valueOf(row.lapTime);
    case TotalPenaltyTimeRole: return valueOf(row.totalWithPenalty);
    case TotalTimeRole: return valueOf(row.totalTime);
    case AuxTimeRole: return valueOf(row.ticksAux);
    case AuxTime2Role: return valueOf(row.auxTime2);
    case TimeCorrectionRole: return valueOf(row.timeCorrection);
    case RadioSpeedRole: return valueOf(row.radioSpeed);
    case AverageSpeedStSpRole: return valueOf(row.averageSpeed);
    case AverageSpeedRole: return valueOf(row.lapSpeed);
    case FlagRole: return row.rankFlags;
    case GapRole: return valueOf(row.sequenceTime);
    case Aux2Role: return valueOf(row.aux2);
    case RankRole: return valueOf(row.rank);
    default: return QVariant();
    }
}

QVariant ResultsListModel::derivedValue(const Result& row, int role) const
{
    // The plain pointer stays valid because row holds the event throughout the call. Rows without
    // an event are allowed, so each use tests it.
    const Entities::Event* event = row.event.data();
    switch (role) {
    case RunTimeStringRole: return runTimeText(row, false);
    case RunTimeFullStringRole: return runTimeText(row, true);
    case EventTimeRole: return event ? valueOf(event->Ticks()) : QVariant();
    case EventIndexRole: return event ? QVariant(qint64(event->RowIndex())) : QVariant();
    // Passing through quint32 keeps a flag with its top bit set positive: 0x80000000 gives
    // 2147483648 and not a negative number.
    case EventFlagRole: return event ? QVariant(qint64(quint32(event->Flag()))) : QVariant();
    case GroupNameRole: {
        const GroupsListModelEx* groups = m_race ? m_race->groupsModel() : nullptr;
        return row.group && groups ? QVariant(groups->getGroupName(row.run, *row.group)) : QVariant();
    }
    case LapsRole: {
        const EventsListModelEx* events = m_race ? m_race->eventsModel() : nullptr;
        return event && events ? QVariant(events->getListLapTimes(0, 0, 0, false, row.event)) : QVariant();
    }
    case InfoRole: {
        // Only a training light race whose program shows event information has this text, and it
        // is made from the row's start, not from its event.
        const TimingProgram* program = m_race && m_race->isTrainingLight() ? m_race->program() : nullptr;
        return program && program->showsEventInfo() ? QVariant(NetTimes::getInfo(row.start)) : QVariant();
    }
    default: return QVariant();
    }
}

QVariant ResultsListModel::athleteValue(const Result& row, int role) const
{
    const Entities::EntityPtr<Entities::Athlete> athlete = getAthlete(row);
    // For an unknown athlete the text roles still give an empty text; the birth date gives no
    // value.
    if (!athlete)
        return role == BirthDateRole ? QVariant() : QVariant(QString());
    switch (role) {
    case SurnameRole: return athleteText(athlete->Surname());
    case NameRole: return athleteText(athlete->Name());
    case CompleteNameRole: return completeName(*athlete);
    case AuxiliaryNameRole: return athleteText(athlete->AuxiliaryName());
    case NationRole: return athleteText(athlete->Nation());
    case SexRole: return athleteText(athlete->Sex());
    case BirthDateRole: return valueOf(athlete->BirthDate());
    case CategoryRole: return athleteText(athlete->Category());
    case AthleteGroupNameRole: return athleteText(athlete->GroupName());
    case ClubRole: return athleteText(athlete->Club());
    case NotesRole: return athleteText(athlete->Notes());
    default: return QVariant();
    }
}

// --- Athletes ---

boost::optional<qint64> ResultsListModel::athleteBibOf(const Result& row) const
{
    // Chooses the bib to look up in the athlete table. A pursuit run after the first is tested
    // first and takes the bib the starting list gives. Next, a program with another bib source
    // takes aux2, so a row with bib 7 and aux2 42 shows athlete 42. Otherwise the row's own bib
    // counts.
    const TimingProgram* program = m_race ? m_race->program() : nullptr;
    const StartingListsListModelEx* startingLists = m_race ? m_race->startingListModel() : nullptr;
    if (program && program->isPursuitStart() && row.run > 1 && startingLists)
        return startingLists->getOldBibNumberGundersen(int(row.bibNumber), row.run);
    if (program && program->bibSource() != TimingProgram::BibSource::EventBib) {
        // There is no fallback to the row's own bib here: without aux2 the row has no athlete.
        if (!row.aux2)
            return boost::none;
        return qint64(quint32(*row.aux2));
    }
    return qint64(row.bibNumber);
}

Entities::EntityPtr<Entities::Athlete> ResultsListModel::getAthlete(const Result& row) const
{
    // Worked out before the lock, so that the program and the starting list are not asked under
    // the data mutex.
    const boost::optional<qint64> bib = athleteBibOf(row);
    if (!bib)
        return {};
    QMutexLocker lock(&m_dataMutex);
    // The key is the bib written as text, exactly as refreshAthleteList stores it; both places
    // must change together. A bib that is not in the table gives a null athlete.
    return m_athletes.value(QString::number(*bib));
}

void ResultsListModel::refreshAthleteList()
{
    if (!m_race)
        return;
    Entities::EntityList<Entities::Athlete> athletes;
    try {
        // Read into a local list without the mutex, so that readers of the rows do not wait for
        // the store. The lock is taken only to exchange the table.
        athletes = Biz::AthletesBiz().listFilter(m_race->idRace());
    } catch (const std::exception& failure) {
        // The table kept so far stays: a failed read loses no name.
        Exceptions::inlineExceptionHandler(failure.what(), "ResultsListModel::refreshAthleteList", __FILE__,
                                           __LINE__);
        return;
    }
    QMutexLocker lock(&m_dataMutex);
    m_athletes.clear();
    for (const Entities::EntityPtr<Entities::Athlete>& athlete : athletes) {
        // Athletes without a bib are left out, since the lookup goes by bib.
        if (athlete && athlete->BibNumber())
            m_athletes.insert(QString::number(*athlete->BibNumber()), athlete);
    }
}

} // namespace Kx::Qiv3::UI
