#pragma once

#include "biz/racesfilesystemlistmodel.h"
#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The race files of one program (all programs while idProgram is unset),
// by race date and then by file path, whatever sort role is named.
class RacesListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idProgram READ idProgram WRITE setIdProgram NOTIFY idProgramChanged)

public:
    // The roles of the race-file list model read here.
    enum Role {
        RaceDateRole = Biz::RacesFileSystemListModel::RaceDateRole,
        IdProgramRole = Biz::RacesFileSystemListModel::IdProgramRole,
        PathRole = Biz::RacesFileSystemListModel::PathRole
    };

    explicit RacesListsProxyModel(QObject* parent = nullptr);

    QVariant idProgram() const { return m_idProgram; }
    void setIdProgram(const QVariant& value);

signals:
    void idProgramChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QVariant m_idProgram;
};

} // namespace Kx::Qiv3::UI
