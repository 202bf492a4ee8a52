#pragma once

#include "biz/settingsbiz.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QString>
#include <QVariant>

#include <atomic>

class QJsonObject;

namespace Kx::Qiv3::UI {

// Where one race's settings are read and written. Normally that is the
// race's rows in its race database. To export its parameters to a settings
// file, import them from one, or exchange them with a linked device as a
// JSON object, a thread opens a Session on that store: until the session
// ends, that thread's loads and saves go there, while every other thread
// (and the single-key saves of the user interface, see Session::breathe)
// goes on reading and writing the race's rows. So a value saved on its own
// never lands in a file or an object that someone else is filling.
//
// Sessions are taken under the race's parameters lock, which a thread may
// take again (a loader that saves), so two sessions never interleave.
class RaceSettings
{
public:
    RaceSettings();
    RaceSettings(const RaceSettings&) = delete;
    RaceSettings& operator=(const RaceSettings&) = delete;

    // The lock held while the race's parameters are loaded or saved as a
    // whole.
    QRecursiveMutex& parametersMutex() { return m_parametersMutex; }

    // The value of the race's setting in the calling thread's store; an
    // invalid QVariant when there is none. Store failures are thrown.
    QVariant get(const QVariant& idRace, const QString& key);
    // Writes the setting (its race and key say where) into the calling
    // thread's store. Store failures are thrown.
    void add(const Entities::EntityPtr<Entities::Setting>& setting);

    // Whether the calling thread reads and writes a session's store now.
    bool inSession() const;

    class Session;

private:
    Biz::SettingsBiz& currentStore();

    QRecursiveMutex m_parametersMutex;
    // The race's rows; never switched, so any thread may use it.
    Biz::SettingsBiz m_rows;
    // The thread whose loads and saves go to m_sessionStore; null while no
    // session is open or while its thread breathes. m_sessionStore is
    // written and read by that thread only.
    std::atomic<Qt::HANDLE> m_sessionThread{nullptr};
    Biz::SettingsBiz* m_sessionStore = nullptr;
};

// A settings file or a JSON object standing in for the race's rows on the
// calling thread while the object lives. The parameters lock is held for
// the whole session. Ending it releases the store, which writes a settings
// file; the thread's earlier session, if any, is current again.
class RaceSettings::Session
{
public:
    // The settings file at fileName (created when it does not exist). Throws
    // when the file cannot be used as a settings file; nothing is switched
    // then.
    Session(RaceSettings& settings, const QString& fileName);
    // The caller's object, which must outlive the session.
    Session(RaceSettings& settings, QJsonObject& object);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Pauses 10 ms and lets the thread's pending events run, so that the
    // screen stays alive during a long export or import. What those events
    // save or load meanwhile goes to the race's rows: it is not part of the
    // session.
    void breathe();

private:
    void begin();

    RaceSettings& m_settings;
    QMutexLocker m_lock;
    Biz::SettingsBiz m_store;
    Qt::HANDLE m_previousThread = nullptr;
    Biz::SettingsBiz* m_previousStore = nullptr;
};

} // namespace Kx::Qiv3::UI
