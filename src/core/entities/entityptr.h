#pragma once

#include <QSharedPointer>
#include <QVector>

namespace Kx::Qiv3::Entities {

class Athlete;
class ChangeLog;
class Configuration;
class Displayboard;
class DualTimerItem;
class Event;
class Group;
class GroupBib;
class HistoricalEvent;
class HistoricalPoint;
class Log;
class NextTo;
class Point;
class Program;
class Race;
class Ranking;
class RunDefinition;
class Setting;
class Software;
class StartingList;
class StartingListRelay;
class Synchronizatione;

// Entities travel between layers and threads only by shared handle: an
// entity lives as long as any handle to it, and a null handle means "none".
// The names are part of the interface: properties, queued invocations and
// the registered meta-types all spell them this way.
template <typename T>
using EntityPtr = QSharedPointer<T>;

template <typename T>
using EntityList = QVector<QSharedPointer<T>>;

// A list of entities that its owner changes in place, under its lock, while
// readers may hold copies of it (snapshots they read without the lock) and
// let go of them at any time. Qt decides whether to copy before a write with
// a relaxed read of the share count, which does not order a reader's last
// reads before the owner's write; taking a share for a moment reads the
// count in a way that does. Every change in place goes through this.
template <typename List>
List& writable(List& list)
{
    const List share = list;
    Q_UNUSED(share)
    return list;
}

} // namespace Kx::Qiv3::Entities
