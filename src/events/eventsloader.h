#pragma once

#include "biz/eventsbiz.h"
#include "core/entities/entityptr.h"
#include "core/entities/event.h"
#include "core/workerthread.h"

#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <exception>
#include <memory>

namespace Kx::Qiv3::UI {

// Reads every stored event of a race on a thread of its own, a page at a
// time in the order the rows were stored, and hands the pages to whoever
// takes them, so that the thread that shows them never waits for the file.
// Each page is a statement of its own; the thread's connection to the file
// goes when it ends. The reading may begin before anyone listens: what was
// read meanwhile waits to be taken, and isDone says whether the end has
// already been signalled.
class EventsLoader : public QObject
{
    Q_OBJECT

public:
    EventsLoader(const QVariant& idRace, int pageSize) : m_idRace(idRace), m_pageSize(pageSize) {}
    // Stops the reading first.
    ~EventsLoader() override { stop(); }

    bool isStarted() const { return m_thread != nullptr; }

    void start()
    {
        m_thread.reset(QThread::create([this] { readPages(); }));
        m_thread->setObjectName(QStringLiteral("Events loader"));
        m_thread->start();
    }

    // No page is begun after this; returns once the thread has ended, so
    // that the file may then be closed or removed.
    void stop()
    {
        m_stopping = true;
        if (m_thread)
            m_thread->wait();
    }

    // The events read since the last call, in stored order.
    Entities::EntityList<Entities::Event> takeEvents()
    {
        Entities::EntityList<Entities::Event> taken;
        QMutexLocker lock(&m_mutex);
        taken.swap(m_events);
        return taken;
    }

    // Where the page after the last one read begins (for listStoredPage).
    qint64 next() const
    {
        QMutexLocker lock(&m_mutex);
        return m_next;
    }

    // The reading has ended (read to the end, stopped or failed) and
    // `finished` has been emitted or is being emitted.
    bool isDone() const
    {
        QMutexLocker lock(&m_mutex);
        return m_done;
    }

    const QVariant& idRace() const { return m_idRace; }

    // What ended the reading early; null when nothing did.
    std::exception_ptr failure() const
    {
        QMutexLocker lock(&m_mutex);
        return m_failure;
    }

signals:
    // Emitted on the reading thread after each page.
    void pageRead();
    // Emitted on the reading thread when it is done, stopped or failed.
    void finished();

private:
    void readPages()
    {
        Biz::EventsBiz events;
        try {
            qint64 after = 0;
            while (!m_stopping) {
                const Dal::StoredEventsPage page = events.listStoredPage(m_idRace, after, m_pageSize);
                if (page.events.isEmpty())
                    break;
                after = page.next;
                {
                    QMutexLocker lock(&m_mutex);
                    m_events += page.events;
                    m_next = after;
                }
                emit pageRead();
            }
        } catch (...) {
            QMutexLocker lock(&m_mutex);
            m_failure = std::current_exception();
        }
        runWorkerThreadCleanups();
        {
            QMutexLocker lock(&m_mutex);
            m_done = true;
        }
        emit finished();
    }

    const QVariant m_idRace;
    const int m_pageSize;
    std::atomic<bool> m_stopping{false};
    mutable QMutex m_mutex;
    // Under m_mutex.
    Entities::EntityList<Entities::Event> m_events;
    qint64 m_next = 0;
    std::exception_ptr m_failure;
    bool m_done = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace Kx::Qiv3::UI
