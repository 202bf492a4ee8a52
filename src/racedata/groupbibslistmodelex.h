#pragma once

#include "biz/groupbibslistmodel.h"
#include "core/entities/group.h"
#include "racedata/rereadingracedatamodel.h"

#include <QJsonArray>

namespace Kx::Qiv3::UI {

// The bib ranges of the open race's groups ("GroupBibsModel"): each row
// gives one group the bibs from BibFrom to BibTo. A bound left empty is
// stored as -1 and shows empty. The groups model stores the ranges of its
// edits through this model, so that the list follows them; a range that is
// stored and read back carries its group.
class GroupBibsListModelEx : public RereadingRaceDataModel<Biz::GroupBibsListModel>
{
    Q_OBJECT

public:
    using GroupPtr = Entities::EntityPtr<Entities::Group>;
    using RangePtr = Entities::EntityPtr<Entities::GroupBib>;

    // A bound that is not set.
    static constexpr qlonglong NoBib = -1;

    explicit GroupBibsListModelEx(RaceState* race, QObject* parent = nullptr);
    ~GroupBibsListModelEx() override;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // convertToJSonArray(idGroup): the ranges of one group (its key), or of
    // every group (null), as records in row order.
    Q_INVOKABLE QString convertToJSonString(bool framed) const override
    {
        return RereadingRaceDataModel::convertToJSonString(framed);
    }
    using RereadingRaceDataModel::convertToJSonString;

    // Imports ranges. Without a group the list is replaced: the ranges shown
    // are deleted first. A record needs both bounds; it belongs to the group
    // it names ("idGroup") and, when it names none, to the group of the
    // record before (or to the group given). A record whose group the open
    // race does not have is dropped. Any thread. False when it stopped on a
    // failure.
    bool convertJSonArray(const QJsonArray& array, GroupPtr group);
    Q_INVOKABLE bool convertJSonArray(const QJsonArray& array) override { return convertJSonArray(array, {}); }

    Q_INVOKABLE void sendNetData() override { RereadingRaceDataModel::sendNetData(); }
    Q_INVOKABLE bool loadFromIdRace(const QVariant& idRace) { return RereadingRaceDataModel::loadFromIdRace(idRace); }
    Q_INVOKABLE void saveListToDatabase() { RereadingRaceDataModel::saveListToDatabase(); }
    // Deletes the ranges without a first bib and makes a range without a
    // last bib that one bib; the list is not read again.
    Q_INVOKABLE void removeEmptyValues() { RereadingRaceDataModel::removeEmptyValues(); }

    // Deletes the ranges shown, on the model's thread; the caller waits.
    using RereadingRaceDataModel::clearOnModelThread;

signals:
    void netDataReady(QString netData);

protected:
    QString exchangeType() const override;
    void netDataBuilt(const QString& netData) override { emit netDataReady(netData); }
    QByteArrayList exchangedFields() const override;
    bool isExported(const Entities::GroupBib& range, const QVariant& idGroup) const override;

private:
    // The open race's group a record names, as stored; null when the race
    // has no group with that key.
    GroupPtr storedGroup(const QString& idGroup) const;
};

} // namespace Kx::Qiv3::UI
