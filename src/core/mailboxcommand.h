#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QVariant>
#include <QtGlobal>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// One item of a worker's mailbox: a command code and up to two values; a
// value the command does not carry is an invalid variant.
struct MailboxCommand
{
    int id = 0;
    QVariant a;
    QVariant b;
};

// The workers' mailboxes, by the index every sender and taker passes to the
// mailbox functions of Utils. Only one race is open at a time, so each
// mailbox has one consuming worker.
enum WorkerMailbox : int {
    // The start, lap and stop workers of single and group start.
    StartWorkerMailbox = 0,
    LapWorkerMailbox = 1,
    StopWorkerMailbox = 2,
    // The one worker of every other program.
    ProgramWorkerMailbox = 3,
    // 4 and 5 have no worker; they stay so that the indices in use keep
    // their values.
    WorkerMailboxCount = 6
};

// The command telling a worker that the state shown to the operator changed
// (a batch of received events, received race parameters).
constexpr int StateChangedCommand = 13;
// The command the start light sends when one of its cycles ended.
constexpr int StartLightCycleEndedCommand = 5;

// The command telling the start worker of single start to take its next
// number again: the start list it numbers from changed.
constexpr int NextStartNumberCommand = 9;

// The command telling a program's single worker to clear its run: a new
// timing begins with nothing taken.
constexpr int ClearRunCommand = 12;
// The command telling a program's single worker that an event was annulled
// (its RowIndex).
constexpr int EventAnnulledCommand = 17;

// The numbers a command hands to a timing worker, shared through a
// QSharedPointer<SetData> inside the command's first value. Each field may be
// absent; a worker reads only those it needs.
struct SetData
{
    boost::optional<quint32> bibNumber;
    boost::optional<quint32> logicalChannel;
    boost::optional<quint32> run;
};

} // namespace Kx::Qiv3::UI

Q_DECLARE_METATYPE(Kx::Qiv3::UI::SetData)
Q_DECLARE_METATYPE(QSharedPointer<Kx::Qiv3::UI::SetData>)
