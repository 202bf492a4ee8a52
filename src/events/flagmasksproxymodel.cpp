/*
 * Decides whether a row's flag word passes five masks, and hands each mask a page sets to the
 * subclass's writeFlagMask, which stores it and filters again.
 */
#include "events/flagmasksproxymodel.h"

namespace Kx::Qiv3::UI {

namespace {

// An unset value or a text that is no number gives 0. A negative number keeps its bit pattern, so
// -2147483648 becomes 0x80000000.
quint32 lowBits(const QVariant& value)
{
    return quint32(value.toLongLong());
}

// Word 6 with mask 3 leaves 2, not 3, and fails.
bool hasAll(quint32 flag, const QVariant& mask)
{
    return (flag & lowBits(mask)) == lowBits(mask);
}

bool hasNone(quint32 flag, const QVariant& mask)
{
    return (flag & lowBits(mask)) == 0;
}

// A mask without bits tests nothing, rather than matching no row.
bool hasAny(quint32 flag, const QVariant& mask)
{
    return lowBits(mask) == 0 || (flag & lowBits(mask)) != 0;
}

} // namespace

bool FlagMasks::accepts(const QVariant& flagWord) const
{
    const quint32 flag = lowBits(flagWord);
    // The two or-masks are tested separately: with 1 and 2, word 1 fails the second and word 3
    // passes both.
    return hasAll(flag, andMask) && hasNone(flag, nandMask) && hasAny(flag, orMask) && hasAny(flag, orMask2)
           && hasNone(flag, norMask);
}

FlagMasksProxyModel::FlagMasksProxyModel(QObject* parent) : SortFilterProxyModel(parent) {}

// The mask goes by reference, as m_flagMasks is private to this class.
void FlagMasksProxyModel::setAndFlag(const QVariant& value)
{
    writeFlagMask(m_flagMasks.andMask, value, &FlagMasksProxyModel::andFlagChanged);
}

void FlagMasksProxyModel::setNandFlag(const QVariant& value)
{
    writeFlagMask(m_flagMasks.nandMask, value, &FlagMasksProxyModel::nandFlagChanged);
}

void FlagMasksProxyModel::setOrFlag(const QVariant& value)
{
    writeFlagMask(m_flagMasks.orMask, value, &FlagMasksProxyModel::orFlagChanged);
}

void FlagMasksProxyModel::setOrFlag2(const QVariant& value)
{
    writeFlagMask(m_flagMasks.orMask2, value, &FlagMasksProxyModel::orFlag2Changed);
}

void FlagMasksProxyModel::setNorFlag(const QVariant& value)
{
    writeFlagMask(m_flagMasks.norMask, value, &FlagMasksProxyModel::norFlagChanged);
}

bool FlagMasksProxyModel::passesFlagMasks(int sourceRow, const QModelIndex& sourceParent, int flagRole) const
{
    return m_flagMasks.accepts(sourceData(sourceRow, sourceParent, flagRole));
}

} // namespace Kx::Qiv3::UI
