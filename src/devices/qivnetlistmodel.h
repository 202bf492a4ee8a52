#pragma once

#include "devices/qivnetdevice.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QRecursiveMutex>
#include <QVector>

namespace Kx::Qiv3::UI {

class RunningRace;

// The devices linked to the open race ("QivNetListModel"), as the race's
// link reports them: the table of the link's settings page, which calls
// refresh() while it is shown.
class QivNetListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { NameRole = Qt::UserRole, IsConnectedRole, EndPointRole, BytesReceivedRole };

    explicit QivNetListModel(RunningRace* race, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A row outside 0 to the row count changes nothing (logged).
    Q_INVOKABLE void insert(int row, const Kx::Qiv3::UI::QivNetDevice& entity);
    Q_INVOKABLE void add(const Kx::Qiv3::UI::QivNetDevice& entity);
    // Replaces the device of the same name, or appends it.
    Q_INVOKABLE void update(const Kx::Qiv3::UI::QivNetDevice& entity);
    Q_INVOKABLE bool empty() const;
    Q_INVOKABLE bool removeRows(int row, int count);
    Q_INVOKABLE bool clear();
    // Brings the rows in line with what the race's link reports.
    Q_INVOKABLE void refresh();

    // The texts the table shows for a device's name and end point.
    static QString shownName(const QString& name);
    static QString shownEndPoint(const QString& endPoint);

private:
    void remove(const QivNetDevice& entity);
    int indexOf(const QString& name) const;
    void changed(int first, int last);

    QPointer<RunningRace> m_race;
    mutable QRecursiveMutex m_mutex;
    QVector<QivNetDevice> m_devices;
};

} // namespace Kx::Qiv3::UI
