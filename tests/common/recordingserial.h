/*
 * Notes each output request in a list and then hands the same arguments to the base class, so the
 * real output still happens. Every override appends under one mutex and lets go of it before the
 * base call, so the base class may call another override of the same object without a deadlock.
 * Tests read the notes through getters that copy a list under that mutex, and may do so while
 * other threads are still sending. Nothing empties the lists, so notes add up over the object's
 * life.
 */
#pragma once

// The real serial lines, with a note of every event output, running-output
// update and restart asked of them, so that a test can tell what the
// timing reported without parsing the records.

#include "serial/serial.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace Kx::Qiv3::UI::TestSerial {

class RecordingSerial : public Serial
{
public:
    struct EventOutput
    {
        Entities::EntityPtr<Entities::Event> event;
        char kind = 0;
        bool online = true;
        bool immediate = true;
        bool resendAll = false;
    };
    struct DynamicOutputUpdate
    {
        int viaSignal = 0;
        uint bibNumber = 0;
        uint logicalChannel = 0;
        uint run = 0;
        char kind = 0;
        // Stays empty when the caller leaves the ticks out, which keeps that case apart from ticks
        // of 0.
        boost::optional<qint64> ticks;
    };

    using Serial::Serial;

    void serialOutEvent(bool online, bool immediate, const Entities::EntityPtr<Entities::Event>& event, char kind,
                        bool resendAll) override
    {
        // An event is noted only while isOutputEnabled() holds, but the base class is called
        // either way. A missing note can therefore mean that output was off, not that nobody
        // asked.
        if (event && isOutputEnabled()) {
            QMutexLocker lock(&m_notesMutex);
            m_sentEvents.append(EventOutput{event, kind, online, immediate, resendAll});
        }
        Serial::serialOutEvent(online, immediate, event, kind, resendAll);
    }
    void serialOutEventAsync(const Entities::EntityPtr<Entities::Event>& event, char kind) override
    {
        // Unlike serialOutEvent, this does not ask isOutputEnabled(), so a note here does not show
        // that output was on.
        if (event) {
            QMutexLocker lock(&m_notesMutex);
            // The call has no such arguments, so online and immediate keep their default true and
            // resendAll its default false in these notes.
            m_sentEventsAsync.append(EventOutput{event, kind});
        }
        Serial::serialOutEventAsync(event, kind);
    }
    void updateDynamicOutput(int viaSignal, uint bibNumber, uint logicalChannel, uint run, char kind,
                             const boost::optional<qint64>& ticks = boost::none) override
    {
        {
            QMutexLocker lock(&m_notesMutex);
            m_dynamicOutputUpdates.append(DynamicOutputUpdate{viaSignal, bibNumber, logicalChannel, run, kind, ticks});
        }
        Serial::updateDynamicOutput(viaSignal, bibNumber, logicalChannel, run, kind, ticks);
    }
    void restartRunningOutput(int line) override
    {
        {
            QMutexLocker lock(&m_notesMutex);
            m_runningOutputRestarts.append(line);
        }
        Serial::restartRunningOutput(line);
    }

    // A record formatted for the lines without a stored event (a split).
    struct EventLine
    {
        uint mask = 0;
        qint64 ticks = 0;
        uint bibNumber = 0;
        uint run = 0;
        uint logicalChannel = 0;
        char kind = 0;
    };
    void formatEventLine(uint mask, qint64 ticks, double value, uint bibNumber,
                         const boost::optional<uint>& groupOrLane, uint run, uint codeIndex, uint logicalChannel,
                         char kind, const boost::optional<qint64>& aux, uint rank,
                         const QString& text = QString()) override
    {
        {
            QMutexLocker lock(&m_notesMutex);
            // The value, group or lane, code index, aux, rank and text are passed on below but not
            // noted.
            m_eventLines.append(EventLine{mask, ticks, bibNumber, run, logicalChannel, kind});
        }
        Serial::formatEventLine(mask, ticks, value, bibNumber, groupOrLane, run, codeIndex, logicalChannel, kind, aux,
                                rank, text);
    }
    QVector<EventLine> eventLines() const
    {
        QMutexLocker lock(&m_notesMutex);
        // The copy shares its data with the member until the next append detaches it, so a list
        // fetched earlier does not grow.
        return m_eventLines;
    }

    // The texts formatted for the lines, with the mask of the lines.
    struct WrittenText
    {
        uint mask = 0;
        QString text;
    };
    void serialOutText(uint mask, int dataType, const QString& text) override
    {
        {
            QMutexLocker lock(&m_notesMutex);
            m_writtenTexts.append(WrittenText{mask, text});
        }
        Serial::serialOutText(mask, dataType, text);
    }
    QVector<WrittenText> writtenTexts() const
    {
        QMutexLocker lock(&m_notesMutex);
        return m_writtenTexts;
    }

    QVector<EventOutput> sentEvents() const
    {
        QMutexLocker lock(&m_notesMutex);
        return m_sentEvents;
    }
    QVector<EventOutput> sentEventsAsync() const
    {
        QMutexLocker lock(&m_notesMutex);
        return m_sentEventsAsync;
    }
    QVector<DynamicOutputUpdate> dynamicOutputUpdates() const
    {
        QMutexLocker lock(&m_notesMutex);
        return m_dynamicOutputUpdates;
    }
    QVector<int> runningOutputRestarts() const
    {
        QMutexLocker lock(&m_notesMutex);
        return m_runningOutputRestarts;
    }

private:
    // Guards all the lists below; mutable so that the const getters can lock it. It is not
    // recursive, so it must not be held across a base class call.
    mutable QMutex m_notesMutex;
    QVector<EventOutput> m_sentEvents;
    QVector<EventOutput> m_sentEventsAsync;
    QVector<DynamicOutputUpdate> m_dynamicOutputUpdates;
    QVector<int> m_runningOutputRestarts;
    QVector<EventLine> m_eventLines;
    QVector<WrittenText> m_writtenTexts;
};

} // namespace Kx::Qiv3::UI::TestSerial
