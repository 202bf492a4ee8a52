#pragma once

#include "biz/sortfilterproxymodel.h"

#include <QVariant>

namespace Kx::Qiv3::UI {

// The five bit masks a page sets over one flag word of a row: every bit of
// the and-mask, none of the nand-mask, at least one of each or-mask and none
// of the nor-mask. Only the low 32 bits of masks and word count, as no flag
// lives above them; a mask without bits there (unset, empty text, 0) tests
// nothing.
struct FlagMasks
{
    QVariant andMask;
    QVariant nandMask;
    QVariant orMask;
    QVariant orMask2;
    QVariant norMask;

    bool accepts(const QVariant& flagWord) const;
};

// The base of the proxies over event rows (the events and the results
// lists): it holds the masks over the row's "Flag" word under the property
// names the pages write. What a write empties and when it filters again is
// each list's own, so the subclasses store the value.
class FlagMasksProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant andFlag READ andFlag WRITE setAndFlag NOTIFY andFlagChanged)
    Q_PROPERTY(QVariant nandFlag READ nandFlag WRITE setNandFlag NOTIFY nandFlagChanged)
    Q_PROPERTY(QVariant orFlag READ orFlag WRITE setOrFlag NOTIFY orFlagChanged)
    Q_PROPERTY(QVariant orFlag2 READ orFlag2 WRITE setOrFlag2 NOTIFY orFlag2Changed)
    Q_PROPERTY(QVariant norFlag READ norFlag WRITE setNorFlag NOTIFY norFlagChanged)

public:
    QVariant andFlag() const { return m_flagMasks.andMask; }
    void setAndFlag(const QVariant& value);
    QVariant nandFlag() const { return m_flagMasks.nandMask; }
    void setNandFlag(const QVariant& value);
    QVariant orFlag() const { return m_flagMasks.orMask; }
    void setOrFlag(const QVariant& value);
    QVariant orFlag2() const { return m_flagMasks.orMask2; }
    void setOrFlag2(const QVariant& value);
    QVariant norFlag() const { return m_flagMasks.norMask; }
    void setNorFlag(const QVariant& value);

signals:
    void andFlagChanged();
    void nandFlagChanged();
    void orFlagChanged();
    void orFlag2Changed();
    void norFlagChanged();

protected:
    using MaskNotify = void (FlagMasksProxyModel::*)();

    explicit FlagMasksProxyModel(QObject* parent = nullptr);

    // Stores a page's write of a mask: an equal value changes nothing,
    // otherwise the value is kept, announced and the rows filtered again
    // as the subclass's lists require.
    virtual void writeFlagMask(QVariant& stored, const QVariant& value, MaskNotify notify) = 0;

    // The row's word of the flag role passes the masks.
    bool passesFlagMasks(int sourceRow, const QModelIndex& sourceParent, int flagRole) const;

private:
    FlagMasks m_flagMasks;
};

} // namespace Kx::Qiv3::UI
