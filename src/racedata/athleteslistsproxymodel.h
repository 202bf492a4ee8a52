#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The athletes of a race, optionally one bib.
class AthletesListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idRace READ idRace WRITE setIdRace NOTIFY idRaceChanged)
    Q_PROPERTY(QVariant bibNumber READ bibNumber WRITE setBibNumber NOTIFY bibNumberChanged)

public:
    // Roles of the athletes list model.
    enum Role { BibNumberRole = Qt::UserRole + 2 };

    explicit AthletesListsProxyModel(QObject* parent = nullptr);

    QVariant idRace() const { return m_idRace; }
    // The athletes model holds one race only: the race filters nothing and
    // writing it only filters again.
    void setIdRace(const QVariant& value);
    QVariant bibNumber() const { return m_bibNumber; }
    void setBibNumber(const QVariant& value);

signals:
    void idRaceChanged();
    void bibNumberChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVariant m_idRace;
    QVariant m_bibNumber;
};

} // namespace Kx::Qiv3::UI
