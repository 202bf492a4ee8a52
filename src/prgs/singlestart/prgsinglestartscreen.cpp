// What the timing screen asks of the program beyond its keys: whether it
// may be left, the event editor (the edit menu) it opens, the labels of the
// keys as the program's state gives them, and the category box with the
// race's groups to pick from.
#include "prgs/singlestart/prgsinglestart.h"

#include "events/eventslistmodelex.h"
#include "race/runningrace.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

namespace Kx::Qiv3::UI {

// --- Leaving the screen ---

bool PrgSingleStart::requestQuit()
{
    if (!checkQuit())
        return false;
    quitProgram();
    return true;
}

bool PrgSingleStart::isReviewOpen() const
{
    for (const SingleStartWorker* worker : workersInCreationOrder()) {
        if (!worker || !worker->isKeypadEntryOpen())
            continue;
        switch (worker->uiStatus()) {
        case SIEnum::STATUS_START_NUMBER_EDIT:
        case SIEnum::STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT:
        case SIEnum::STATUS_LAP_NUMBER_EDIT:
        case SIEnum::STATUS_STOP_NUMBER_EDIT:
            return true;
        default:
            break;
        }
    }
    return false;
}

// --- The edit menu ---

bool PrgSingleStart::requestEditMenu()
{
    if (!checkQuit())
        return false;
    enterInEditMenu();
    emit softKeysChanged();
    return true;
}

void PrgSingleStart::leaveEditMenu()
{
    setIsInEdit(false);
    onQuitFromSettings();
    RunningRace* open = race();
    if (RankingsListModelEx* ranking = open ? open->realTimeRankingModel() : nullptr)
        ranking->redoRanking(true);
    emit softKeysChanged();
}

// --- The labels of the keys ---

QStringList PrgSingleStart::softKeyTexts() const
{
    const bool isLapEnabled = m_lapThread && m_lapThread->editStatus() == SIEnum::LAP_EDIT_ENABLED;
    RunningRace* open = race();
    QStringList texts;
    texts << tr("Edit events");
    switch (autoSkip()) {
    case SIEnum::SKIP_AUTO:
        texts << tr("Autoskip");
        break;
    case SIEnum::SKIP_SEMIAUTO:
        texts << tr("Semi-autoskip");
        break;
    case SIEnum::SKIP_ALL:
        texts << tr("Skip all");
        break;
    default:
        texts << tr("No autoskip");
        break;
    }
    if (isLapEnabled)
        texts << tr("Skipped lap");
    else if (m_startThread && open && !open->isGroupMode())
        texts << tr("Category");
    else
        texts << QString();
    if (isFastEditActive())
        texts << QString();
    else if (isLapEnabled)
        texts << tr("Lap DNF");
    else if (open && open->sema())
        texts << tr("Start light");
    else
        texts << QString();
    if (!isFastEditActive() && isLapEnabled)
        texts << (lapMode() == SIEnum::LAP_MODE_MANUAL ? tr("Laps: manual") : tr("Laps: auto"));
    else
        texts << QString();
    return texts;
}

QStringList PrgSingleStart::sideKeyTexts(bool altPressed) const
{
    // E has no use of the program's: the screen gives it one of its own.
    return {tr("START"),
            tr("LAP"),
            tr("STOP"),
            altPressed ? tr("DNS") : tr("Skip START"),
            QString(),
            altPressed ? tr("DNF") : tr("Skip STOP")};
}

// --- The category box ---

QVariantMap PrgSingleStart::categoryChoices(uint run) const
{
    QVariantMap choices;
    RunningRace* open = race();
    const GroupsListModelEx* groups = open ? open->groupsModel() : nullptr;
    if (!groups)
        return choices;
    const int count = groups->count(run);
    for (int index = 0; index < count; ++index)
        choices.insert(QString::number(index + 1), groups->getGroupName(run, uint(index)));
    return choices;
}

int PrgSingleStart::askCategory(const QString& title, QString& text, const QStringList& softKeys,
                                const QVariantMap& choices)
{
    constexpr int MaxDigits = 3;
    const std::shared_ptr<const ApplicationHooks> application = hooks();
    if (application && application->askWithChoices)
        return application->askWithChoices(title, text, softKeys, Qt::ImhDigitsOnly, MaxDigits, choices);
    return EventsListModelEx::askInput(title, text, softKeys, Qt::ImhDigitsOnly, MaxDigits, QString());
}

} // namespace Kx::Qiv3::UI
