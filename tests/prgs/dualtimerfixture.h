#pragma once

// A dual timer race on a real race file, opened as the application opens
// it, with the lap display timers and the start light's lamps recorded.
#include "simplestopwatchfixture.h"

#include "core/entities/dualtimeritem.h"
#include "devices/sema.h"
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"
#include "prgs/dualtimer/dualtimerthread.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/programframe/programhooks.h"

#include <QUuid>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kx::Qiv3::Test {

class DualTimerTest : public SimpleStopwatchTest
{
protected:
    void SetUp() override
    {
        SimpleStopwatchTest::SetUp();
        // The lap display timers stopped, in order.
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        workers->stopSoftwareTimer = [this](int index) {
            QMutexLocker lock(&m_timerMutex);
            stoppedTimers.push_back(index);
        };
        UI::setProgramWorkerHooks(workers);
        // The start light's lamp outputs switched, as clear and set masks.
        auto links = std::make_shared<UI::Sema::Links>();
        links->lampOutput = [this](qint64, uint clearMask, uint setMask) {
            QMutexLocker lock(&m_timerMutex);
            lampOutputs.push_back({clearMask, setMask});
        };
        UI::Sema::setLinks(links);
    }

    void TearDown() override
    {
        UI::Sema::setLinks(nullptr);
        SimpleStopwatchTest::TearDown();
    }

    std::vector<std::pair<uint, uint>> lampOutputsSwitched()
    {
        QMutexLocker lock(&m_timerMutex);
        return lampOutputs;
    }

    // A dual timer race of the configuration code (one outside the
    // program's four is carried by a cycling race), new or recalled.
    UI::PrgDualTimer& openDual(const QString& code, bool isNew = true)
    {
        const bool isKnown = QStringList{"DT_CY", "DT_SK", "DT_SQ", "DT_RA"}.contains(code);
        auto* program = qobject_cast<UI::PrgDualTimer*>(openProgram(code, isNew, isKnown ? code : "DT_CY"));
        if (!program)
            throw std::runtime_error("no dual timer program");
        return *program;
    }

    std::string stored(const char* key) const
    {
        return sqlite3(path(), QStringLiteral("SELECT DataValue FROM Settings WHERE ParameterName = '%1'")
                                   .arg(QLatin1String(key)));
    }

    std::vector<int> takeStoppedTimers()
    {
        QMutexLocker lock(&m_timerMutex);
        return std::exchange(stoppedTimers, {});
    }

    // A marker of the track index for the list.
    Entities::EntityPtr<Entities::DualTimerItem> newMarker(const UI::DualTimerItemsListModelEx& list,
                                                           int itemIndex) const
    {
        auto item = Entities::EntityPtr<Entities::DualTimerItem>::create(
            QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        item->setidRace(m_entity);
        item->setQueueIndex(list.listType());
        item->setItemIndex(itemIndex);
        return item;
    }

    // A marker of the track index in the list, stored in the race file.
    void addMarker(UI::DualTimerItemsListModelEx& list, int itemIndex) { ASSERT_TRUE(list.add(newMarker(list, itemIndex))); }

    // As addMarker, while another thread may clear the lists: 1 when added,
    // 0 when the track's marker was still stored.
    int tryAddMarker(UI::DualTimerItemsListModelEx& list, int itemIndex) const
    {
        try {
            return list.add(newMarker(list, itemIndex)) ? 1 : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }

    std::string markersInFile() const { return sqlite3(path(), QStringLiteral("SELECT COUNT(*) FROM DualTimerItems")); }

    // Closes the race as the application does; the worker is stopped.
    void closeDual()
    {
        closeRace();
        runDeferredDeletes();
        m_race.reset();
    }

    std::vector<int> stoppedTimers;
    std::vector<std::pair<uint, uint>> lampOutputs;

private:
    QMutex m_timerMutex;
};

} // namespace Kx::Qiv3::Test
