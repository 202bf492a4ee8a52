/*
 * Routes each setting read or write to one of two stores, chosen anew per call by comparing the
 * calling thread's handle with an atomic one, so get and add take no lock. A session swaps in its
 * own handle and store, then puts the former pair back, so sessions on one thread nest and must
 * end innermost first.
 */
#include "race/racesettings.h"

#include "core/utils.h"

#include <QThread>

namespace Kx::Qiv3::UI {

RaceSettings::RaceSettings() = default;

bool RaceSettings::inSession() const
{
    return m_sessionThread.load(std::memory_order_acquire) == QThread::currentThreadId();
}

Biz::SettingsBiz& RaceSettings::currentStore()
{
    return inSession() ? *m_sessionStore : m_rows;
}

QVariant RaceSettings::get(const QVariant& idRace, const QString& key)
{
    return currentStore().get(idRace, key);
}

void RaceSettings::add(const Entities::EntityPtr<Entities::Setting>& setting)
{
    currentStore().add(setting);
}

RaceSettings::Session::Session(RaceSettings& settings, const QString& fileName)
    : m_settings(settings), m_lock(&settings.m_parametersMutex)
{
    // Comes before begin(): if this throws, the destructor won't run to undo a switch.
    m_store.useXmlSettingsStore(fileName);
    begin();
}

RaceSettings::Session::Session(RaceSettings& settings, QJsonObject& object)
    : m_settings(settings), m_lock(&settings.m_parametersMutex)
{
    m_store.useJsonSettingsStore(object);
    begin();
}

// Only the thread holding the parameters lock gets here, and only it reads
// m_sessionStore while m_sessionThread names it.
void RaceSettings::Session::begin()
{
    // Null when outermost; in a nested session, this same thread and the outer store.
    m_previousThread = m_settings.m_sessionThread.load(std::memory_order_relaxed);
    m_previousStore = m_settings.m_sessionStore;
    m_settings.m_sessionStore = &m_store;
    m_settings.m_sessionThread.store(QThread::currentThreadId(), std::memory_order_release);
}

RaceSettings::Session::~Session()
{
    m_settings.m_sessionThread.store(m_previousThread, std::memory_order_release);
    m_settings.m_sessionStore = m_previousStore;
    // Still under the lock, which m_lock releases only after m_store is destroyed.
    m_store.useDatabaseSettingsStore();
}

void RaceSettings::Session::breathe()
{
    // With the handle null, inSession() is false here too, so event handlers reach m_rows. The
    // lock stays held; a session opened by a handler saves and restores null.
    const Qt::HANDLE thread = m_settings.m_sessionThread.exchange(nullptr, std::memory_order_acq_rel);
    Biz::SettingsBiz* const store = std::exchange(m_settings.m_sessionStore, nullptr);
    Utils::processEvents(0);
    m_settings.m_sessionStore = store;
    m_settings.m_sessionThread.store(thread, std::memory_order_release);
}

} // namespace Kx::Qiv3::UI
