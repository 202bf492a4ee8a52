#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The race files of one program (all programs while idProgram is unset),
// by race date and then by file path, whatever sort role is named.
class RacesListsProxyModel : public SortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant idProgram READ idProgram WRITE setIdProgram NOTIFY idProgramChanged)

public:
    // Roles of the race-file list model.
    enum Role { RaceDateRole = Qt::UserRole + 5, IdProgramRole = Qt::UserRole + 8, PathRole = Qt::UserRole + 9 };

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
