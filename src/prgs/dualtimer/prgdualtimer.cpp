#include "prgs/dualtimer/prgdualtimer.h"

#include "prgs/dualtimer/dualtimerthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

PrgDualTimer::PrgDualTimer(RunningRace* race, QObject* parent) : PrgBaseDual(race, parent) {}

QVariantMap PrgDualTimer::trackColor() const
{
    QMutexLocker lock(&m_trackColorMutex);
    return m_trackColor;
}

void PrgDualTimer::setTrackColor(const QVariantMap& colors)
{
    {
        QMutexLocker lock(&m_trackColorMutex);
        if (m_trackColor == colors)
            return;
        m_trackColor = colors;
    }
    emit trackColorChanged();
}

namespace {

// Each colour's name and its letter, a translation of its own: the letter
// need not be the name's first.
struct TrackColorTexts
{
    const char* name;
    struct
    {
        const char* source;
        const char* comment;
    } letter;
};

const TrackColorTexts* textsOf(DTEnum::Color color)
{
    static const TrackColorTexts texts[] = {
        {QT_TRANSLATE_NOOP("PrgDualTimer", "RED"), QT_TRANSLATE_NOOP3("PrgDualTimer", "R", "RED")},
        {QT_TRANSLATE_NOOP("PrgDualTimer", "BLUE"), QT_TRANSLATE_NOOP3("PrgDualTimer", "B", "BLUE")},
        {QT_TRANSLATE_NOOP("PrgDualTimer", "WHITE"), QT_TRANSLATE_NOOP3("PrgDualTimer", "W", "WHITE")},
        {QT_TRANSLATE_NOOP("PrgDualTimer", "GREEN"), QT_TRANSLATE_NOOP3("PrgDualTimer", "G", "GREEN")},
        {QT_TRANSLATE_NOOP("PrgDualTimer", "YELLOW"), QT_TRANSLATE_NOOP3("PrgDualTimer", "Y", "YELLOW")},
    };
    return color >= DTEnum::RED && color <= DTEnum::YELLOW ? &texts[color - DTEnum::RED] : nullptr;
}

} // namespace

DTEnum::Color PrgDualTimer::colorOfTrack(int index) const
{
    QMutexLocker lock(&m_trackColorMutex);
    const int code = m_trackColor.value(QString::number(index)).toInt();
    return code >= DTEnum::RED && code <= DTEnum::YELLOW ? DTEnum::Color(code) : DTEnum::NO_COLOR;
}

QString PrgDualTimer::getTrackColorString(int index) const
{
    const TrackColorTexts* texts = textsOf(colorOfTrack(index));
    return texts ? tr(texts->name) : QString();
}

char PrgDualTimer::getTrackColorChar(int index) const
{
    const TrackColorTexts* texts = textsOf(colorOfTrack(index));
    const QString letter = texts ? tr(texts->letter.source, texts->letter.comment) : QString();
    return letter.isEmpty() ? ' ' : letter.at(0).toLatin1();
}

QStringList PrgDualTimer::publishedNames()
{
    return {QStringLiteral("prgDualTimer"), QStringLiteral("prgBaseDual")};
}

PrgDualTimer::~PrgDualTimer() = default;

const SettingKeys& PrgDualTimer::settingKeys()
{
    using K = SettingKind;
    static const SettingKeys keys = baseSettingKeys() + SettingKeys{
        {"TimeLapBlocked", "timeLapBlocked", K::Int, 10},
        {"IsHandleHalfTurn", "isHandleHalfTurn", K::Bool, false},
        {"IsChangeTrackAfterStart", "isChangeTrackAfterStart", K::Bool, false},
        {"IsUseBibNumberInFlag", "isUseBibNumberInFlag", K::Bool, false},
        {"IsReverseTrack", "isReverseTrack", K::Bool, false},
    };
    return keys;
}

void PrgDualTimer::setDualTimerThread(std::unique_ptr<DualTimerThread> worker)
{
    m_dualTimerThread = std::move(worker);
}

void PrgDualTimer::showRunningTimeDualTimer(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

const TrackStarts* PrgDualTimer::workerStarts() const
{
    return m_dualTimerThread ? &m_dualTimerThread->trackStarts() : nullptr;
}

Entities::EntityPtr<Entities::Event> PrgDualTimer::getStartEvent1() const { return startEventOf(workerStarts(), 1); }
Entities::EntityPtr<Entities::Event> PrgDualTimer::getStartEvent2() const { return startEventOf(workerStarts(), 2); }
Entities::EntityPtr<Entities::Event> PrgDualTimer::getStartEvent3() const { return startEventOf(workerStarts(), 3); }
Entities::EntityPtr<Entities::Event> PrgDualTimer::getStartEvent4() const { return startEventOf(workerStarts(), 4); }
qint64 PrgDualTimer::getDisplayBaseTime1() const { return displayBaseTimeOf(workerStarts(), 1); }
qint64 PrgDualTimer::getDisplayBaseTime2() const { return displayBaseTimeOf(workerStarts(), 2); }
qint64 PrgDualTimer::getDisplayBaseTime3() const { return displayBaseTimeOf(workerStarts(), 3); }
qint64 PrgDualTimer::getDisplayBaseTime4() const { return displayBaseTimeOf(workerStarts(), 4); }

int PrgDualTimer::getTrackRun1() const
{
    return m_dualTimerThread ? int(currentRun()) : 0;
}

int PrgDualTimer::getTrackRun2() const
{
    return getTrackRun1();
}

void PrgDualTimer::saveSettings(RunningRace& race) const
{
    race.saveLapToBeStop();
    saveSettingKeys(race, *this, settingKeys());
}

// A dual timer race times four laps unless told otherwise.
void PrgDualTimer::loadSettings(RunningRace& race, const QVariant& idRace)
{
    constexpr uint DualTimerLaps = 4;
    race.loadLapToBeStop(idRace, DualTimerLaps);
    loadSettingKeys(race, idRace, *this, settingKeys());
}

boost::optional<DualLanes::QueuedTrack> PrgDualTimer::firstQueuedTrack(bool finishes) const
{
    const DualTimerItemsListModelEx& items = finishes ? stopItems() : lapItems();
    const DualTimerItemsListModelEx::ItemPtr first = items.get(0);
    if (!first)
        return boost::none;
    QueuedTrack queued;
    queued.track = int(first->QueueIndex()) + 1;
    const bool oddTrack = queued.track == 1 || queued.track == 3;
    queued.handedOver = isHandleHalfTurn() && (finishes ? isChangeTrackAfterStart() != oddTrack
                                                        : isChangeTrackAfterStart() == oddTrack);
    return queued;
}

} // namespace Kx::Qiv3::UI
