#pragma once

// The columns an event and its kept history share, in table order, as
// EACH(kind, type, name) with kind PROPERTY (NOT NULL) or NULLABLE: the one
// list of them, for the entities and for the persistent classes of the race
// database (db/events.h, db/historicalevents.h).
#define KX_EVENT_DATA_COLUMNS(EACH) \
    EACH(PROPERTY, qlonglong, LastModifiedDate) \
    EACH(PROPERTY, qlonglong, RowIndex) \
    EACH(PROPERTY, qlonglong, BibNumber) \
    EACH(PROPERTY, qlonglong, Run) \
    EACH(NULLABLE, qint64, Ticks) \
    EACH(NULLABLE, qint64, TicksAux) \
    EACH(PROPERTY, qlonglong, PhysicalChannel) \
    EACH(PROPERTY, qlonglong, LogicalChannel) \
    EACH(NULLABLE, double, Penalty) \
    EACH(NULLABLE, qint64, RadioSpeed) \
    EACH(NULLABLE, qint64, Aux) \
    EACH(PROPERTY, qlonglong, Flag) \
    EACH(NULLABLE, qint64, TimeCorrection) \
    EACH(NULLABLE, QString, Extra) \
    EACH(NULLABLE, qint64, Aux2) \
    EACH(NULLABLE, qint64, DeviceId) \
    EACH(NULLABLE, double, X) \
    EACH(NULLABLE, double, Y) \
    EACH(NULLABLE, double, Z) \
    EACH(NULLABLE, qint64, idSync) \
    EACH(NULLABLE, qint64, SyncOrigin) \
    EACH(NULLABLE, QString, DeviceType) \
    EACH(NULLABLE, QString, DeviceSerialNumber) \
    EACH(NULLABLE, QString, DeviceVersionNumber)

#define KX_DECLARE_EVENT_DATA_COLUMN(kind, type, name) KX_ENTITY_##kind(type, name)
