/*
 * Makes the entity handles, entity lists and optional column types known to Qt's meta-type system.
 * The property declarations spell the handles by their alias names, while the real types are
 * QSharedPointer and QVector, so the aliases are registered as text. BaseEntity's constructor
 * triggers the registration through a static, before any property of an entity can be read.
 */
#include "core/entities/entitymetatypes.h"

#include "core/entities/athlete.h"
#include "core/entities/changelog.h"
#include "core/entities/configuration.h"
#include "core/entities/displayboard.h"
#include "core/entities/dualtimeritem.h"
#include "core/entities/event.h"
#include "core/entities/group.h"
#include "core/entities/groupbib.h"
#include "core/entities/historicalevent.h"
#include "core/entities/historicalpoint.h"
#include "core/entities/log.h"
#include "core/entities/nextto.h"
#include "core/entities/point.h"
#include "core/entities/program.h"
#include "core/entities/race.h"
#include "core/entities/ranking.h"
#include "core/entities/rundefinition.h"
#include "core/entities/setting.h"
#include "core/entities/software.h"
#include "core/entities/startinglist.h"
#include "core/entities/startinglistrelay.h"
#include "core/entities/synchronizatione.h"

#include <QMetaType>

namespace Kx::Qiv3::Entities {

namespace {

// E must be a complete class here, hence the entity headers above: Qt has to see that it derives
// from QObject to accept a shared pointer to it as a meta-type.
template <typename E>
void registerHandles(const char* ptrName, const char* listName)
{
    qRegisterMetaType<EntityPtr<E>>(ptrName);
    qRegisterMetaType<EntityList<E>>(listName);
}

} // namespace

// Builds both names from the bare class name, so Race gives "EntityPtr<Race>" and
// "EntityList<Race>". A namespace prefix in the argument would end up in the text and no longer
// match the properties.
#define KX_REGISTER_ENTITY_HANDLES(E) registerHandles<E>("EntityPtr<" #E ">", "EntityList<" #E ">")

// A new entity class needs its own line here.
void registerEntityMetaTypes()
{
    KX_REGISTER_ENTITY_HANDLES(Athlete);
    KX_REGISTER_ENTITY_HANDLES(ChangeLog);
    KX_REGISTER_ENTITY_HANDLES(Configuration);
    KX_REGISTER_ENTITY_HANDLES(Displayboard);
    KX_REGISTER_ENTITY_HANDLES(DualTimerItem);
    KX_REGISTER_ENTITY_HANDLES(Event);
    KX_REGISTER_ENTITY_HANDLES(Group);
    KX_REGISTER_ENTITY_HANDLES(GroupBib);
    KX_REGISTER_ENTITY_HANDLES(HistoricalEvent);
    KX_REGISTER_ENTITY_HANDLES(HistoricalPoint);
    KX_REGISTER_ENTITY_HANDLES(Log);
    KX_REGISTER_ENTITY_HANDLES(NextTo);
    KX_REGISTER_ENTITY_HANDLES(Point);
    KX_REGISTER_ENTITY_HANDLES(Program);
    KX_REGISTER_ENTITY_HANDLES(Race);
    KX_REGISTER_ENTITY_HANDLES(Ranking);
    KX_REGISTER_ENTITY_HANDLES(RunDefinition);
    KX_REGISTER_ENTITY_HANDLES(Setting);
    KX_REGISTER_ENTITY_HANDLES(Software);
    KX_REGISTER_ENTITY_HANDLES(StartingList);
    KX_REGISTER_ENTITY_HANDLES(StartingListRelay);
    KX_REGISTER_ENTITY_HANDLES(Synchronizatione);

    // No text is passed for the optionals; their names come from their meta-type declarations.
    qRegisterMetaType<boost::optional<QString>>();
    qRegisterMetaType<boost::optional<qint64>>();
    qRegisterMetaType<boost::optional<double>>();
    qRegisterMetaType<boost::optional<bool>>();
    qRegisterMetaType<boost::optional<QDateTime>>();
}

#undef KX_REGISTER_ENTITY_HANDLES

} // namespace Kx::Qiv3::Entities
