#include "prgs/singlestart/startthread.h"

#include "core/qiv3enum.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

const SingleStartWorker::Profile& StartThread::workerProfile()
{
    static const Profile profile{
        "StartThread",
        0, // mailbox
        0, // raw-event buffer
        {"txtStartNumber", "txtStartTime", "txtStartRun", "txtCategory"},
        {SLOT(onStartNumberCheckFocus()), SLOT(onStartTimeCheckFocus()), SLOT(onStartRunCheckFocus())},
        Qt::QueuedConnection,
        SIEnum::START_EDIT_DISABLED,
        SIEnum::STATUS_START_SELECTED,
        27, // entry timer
        {NumberCommand, NumberEntryCommand, SettingsCommand, RefreshCommand, NextNumberCommand, NewEventCommand},
        {IDLE, NUMBER_ENTRY, EVENT_NUMBER_EDIT, EVENT_NO_NUMBER_EDIT, NEXT_NUMBER, REFRESH, REQUEUE},
        false, // an unknown state refreshes
        false, // entry timer stopped when idle
        true, // entry timer stopped on quit
        {{SIGNAL(startNumberChanged(QString)), Qt::AutoConnection},
         {SIGNAL(startTimeChanged(QString)), Qt::AutoConnection},
         {SIGNAL(startRunChanged(QString)), Qt::AutoConnection},
         {SIGNAL(categoryChanged(QString)), Qt::AutoConnection},
         {SIGNAL(uiStatusChanged(SIEnum::UiStatus)), Qt::AutoConnection},
         {SIGNAL(uiStatusRefresh()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartNumber()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartRun()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartTime()), Qt::AutoConnection},
         {SIGNAL(forceFocusTxtStartCategory()), Qt::AutoConnection}},
        {{{SIEnum::STATUS_START_NUMBER_EDIT, SIEnum::STATUS_START_NUMBER_NO_TIME_EDIT}, "forceFocusTxtStartNumber"},
         {{SIEnum::STATUS_START_TIME_EDIT, SIEnum::STATUS_START_TIME_EDIT_NO_EVENT}, "forceFocusTxtStartTime"},
         {{SIEnum::STATUS_START_RUN_EDIT, SIEnum::STATUS_START_RUN_NO_TIME_EDIT}, "forceFocusTxtStartRun"},
         {{SIEnum::STATUS_START_CATEGORY_EDIT}, "forceFocusTxtStartCategory"}},
        "********~StartThread********"};
    return profile;
}

StartThread::StartThread(PrgSingleStart* program, QObject* form, QObject* parent)
    : SingleStartWorker(workerProfile(), program, form, parent)
{
    construct();
}

StartThread::~StartThread() = default;

QVector<SingleStartWorker::SavedNumber> StartThread::savedNumbers()
{
    return {
        {"StartNumber", false, 0, [this] { return qint64(startNumber()); },
         [this](qint64 v) { setStartNumber(uint(v)); }},
        {"CurrentStartRun", false, 1, [this] { return qint64(startRun()); },
         [this](qint64 v) { setStartRun(uint(v)); }},
        {"Category", true, 0, [this] { return qint64(category()); }, [this](qint64 v) { setCategory(int(v)); }},
    };
}

void StartThread::makeExtraConnection()
{
    if (const QSharedPointer<RunningRace> open = race())
        recordConnection(connect(open.data(), &RunningRace::isForerunnerEnabledChanged, this,
                                 &StartThread::onForerunnerEnabledChanged));
}

void StartThread::finishConstruction()
{
    const QSharedPointer<RunningRace> open = race();
    if (!open || open->isNewRace() != Qiv3Enum::RECALLED_RACE)
        return;
    loadSavedNumbers();
    // A race left in forerunner mode goes on in it.
    if (category() == -1)
        open->setIsForerunnerEnabled(true);
}

void StartThread::reinitialise()
{
    emit startRunChanged(QString::number(startRun()));
    emit startNumberChanged(QString::number(startNumber()));
    postToOwnMailbox(RefreshCommand);
}

void StartThread::addToCurrentGroup(uint bibNumber, int run)
{
    QMutexLocker lock(&m_groupMutex);
    m_currentGroup.append(qMakePair(bibNumber, run));
}

QVector<QPair<uint, int>> StartThread::currentGroup() const
{
    QMutexLocker lock(&m_groupMutex);
    return m_currentGroup;
}

// The start logic behind the screen's fields and the forerunner mode is not
// built yet: these slots do nothing for now.
void StartThread::onStartNumberCheckFocus() {}
void StartThread::onStartTimeCheckFocus() {}
void StartThread::onStartRunCheckFocus() {}
void StartThread::onForerunnerEnabledChanged(bool isEnabled)
{
    Q_UNUSED(isEnabled)
}

} // namespace Kx::Qiv3::UI
