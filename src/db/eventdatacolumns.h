/*
 * Keeps one column list as a macro that takes another macro, so each expansion gets the same
 * names, types and order. The list produces no code until it is expanded, and what it produces
 * depends on the macro passed as EACH. Nothing is included here, so the QIV_PERSISTENT_ macros
 * must be defined where the list is expanded.
 */
#pragma once

// The columns an event row and its kept history share, in table order, as
// EACH(kind, type, name) with kind COLUMN or NULLABLE_COLUMN.
#define QIV_EVENT_DATA_COLUMNS(EACH)              \
    EACH(COLUMN, qint64, LastModifiedDate)        \
    EACH(COLUMN, qint64, RowIndex)                \
    EACH(COLUMN, qint64, BibNumber)               \
    EACH(COLUMN, qint64, Run)                     \
    EACH(NULLABLE_COLUMN, qint64, Ticks)          \
    EACH(NULLABLE_COLUMN, qint64, TicksAux)       \
    EACH(COLUMN, qint64, PhysicalChannel)         \
    EACH(COLUMN, qint64, LogicalChannel)          \
    EACH(NULLABLE_COLUMN, double, Penalty)        \
    EACH(NULLABLE_COLUMN, qint64, RadioSpeed)     \
    EACH(NULLABLE_COLUMN, qint64, Aux)            \
    EACH(COLUMN, qint64, Flag)                    \
    EACH(NULLABLE_COLUMN, qint64, TimeCorrection) \
    EACH(NULLABLE_COLUMN, QString, Extra)         \
    EACH(NULLABLE_COLUMN, qint64, Aux2)           \
    EACH(NULLABLE_COLUMN, qint64, DeviceId)       \
    EACH(NULLABLE_COLUMN, double, X)              \
    EACH(NULLABLE_COLUMN, double, Y)              \
    EACH(NULLABLE_COLUMN, double, Z)              \
    EACH(NULLABLE_COLUMN, qint64, idSync)         \
    EACH(NULLABLE_COLUMN, qint64, SyncOrigin)     \
    EACH(NULLABLE_COLUMN, QString, DeviceType)    \
    EACH(NULLABLE_COLUMN, QString, DeviceSerialNumber) \
    EACH(NULLABLE_COLUMN, QString, DeviceVersionNumber)

// Pastes the kind onto the macro name: (NULLABLE_COLUMN, qint64, Ticks) becomes
// QIV_PERSISTENT_NULLABLE_COLUMN(qint64, Ticks).
#define QIV_DECLARE_EVENT_DATA_COLUMN(kind, type, name) QIV_PERSISTENT_##kind(type, name)
