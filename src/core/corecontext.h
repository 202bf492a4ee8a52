#pragma once

#include "core/timesynchronization.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>

#include <functional>

class QObject;

namespace Kx::Qiv3::UI {

class RaceParameters;
class WorkerMailboxes;

// What the core library knows of the program around it: the open race's
// parameters, the date settings, where information-bar messages and clock
// synchronisations go, the workers' mailboxes and semaphores, the names of
// the physical channels and the main window. The application object fills
// it as it starts and as races open and close; until then, and after it is
// cleared, core works with the defaults: no race, day-month-year dates, no
// time-zone shift, messages and synchronisations dropped, no mailboxes, no
// channel names, no window.
//
// Any thread may read it: the values are copied out under a small lock (or
// are atomic), so a reader keeps what it got, e.g. the parameters of a race
// that another thread closes meanwhile.
class CoreContext
{
public:
    CoreContext() = delete;

    // The context belongs to the owner that bound it last; only that owner's
    // unbind brings back the defaults, so that an owner replaced by a newer
    // one does not clear what the newer one filled.
    static void bind(const void* owner);
    static void unbind(const void* owner);
    // Every value back to its default, whoever bound it.
    static void reset();

    // The open race's parameters; null while no race is open.
    static QSharedPointer<RaceParameters> openRace();
    static void setOpenRace(const QSharedPointer<RaceParameters>& race);

    // The Qiv3Enum::DateFormat code of the date texts.
    static int dateFormat();
    static void setDateFormat(int format);
    // The shift of local time from UTC, in minutes.
    static int timeZoneShift();
    static void setTimeZoneShift(int minutes);

    // Where messages for the information bar go; they come from any thread.
    using InfoMessageSink = std::function<void(const QString& text, int timeMs, const QString& color)>;
    static void setInfoMessageSink(InfoMessageSink sink);
    static void showInfoMessage(const QString& text, int timeMs, const QString& color);

    // Where the time base's clock synchronisations are recorded.
    using SynchronizationSink = std::function<void(const TimeSynchronization& synchronization)>;
    static void setSynchronizationSink(SynchronizationSink sink);
    static void recordSynchronization(const TimeSynchronization& synchronization);

    // The workers' mailboxes and signal semaphores; the owner keeps them
    // alive while they are set.
    static WorkerMailboxes* mailboxes();
    static void setMailboxes(WorkerMailboxes* mailboxes);

    // The display name of a physical channel code; empty for a code without
    // a name.
    static QString physicalChannelName(int code);
    static void setPhysicalChannelNames(const QMap<int, QString>& names);

    // The main window, for the focus-debugging aid; null once it is deleted.
    static QObject* mainWindow();
    static void setMainWindow(QObject* window);
};

} // namespace Kx::Qiv3::UI
