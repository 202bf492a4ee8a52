#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace Kx::Qiv3::UI {

class BoardOutput;
class FunctionDisplayboard;
class RunningRace;

// The pages a board can show ("AvailableDisplayboardModel"): those of the
// page table that serve the open race's program, for one board type and
// number of lines, each with its name, samples and the prompt for the
// number it needs.
class AvailableDisplayboardsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IndexRole = Qt::UserRole,
        TypeRole,
        InfoRole,
        NumberRole,
        VisualizationRole,
        VisualizationRow1Role,
        VisualizationRow2Role,
        AskDataRole
    };

    struct Item
    {
        int id = 0;
        QString type;
        QString info;
        int number = 0;
        QString visualization;
        QString visualizationRow1;
        QString visualizationRow2;
        QString askData;
    };

    AvailableDisplayboardsListModel(RunningRace* race, BoardOutput* displayboard, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Lists, in ascending page id, the pages for board line `row` with
    // `number` lines of board type `info`; announced as a model reset.
    Q_INVOKABLE void loadList(int row, int number = 0, const QString& info = QString());
    Q_INVOKABLE QString getDisplayboardVisualization(int index) const;
    Q_INVOKABLE QString getDisplayboardVisualizationRow1(int index) const;
    Q_INVOKABLE QString getDisplayboardVisualizationRow2(int index) const;
    // The prompt for the number page `index` needs; empty when none.
    Q_INVOKABLE QString askDataRole(int index) const;
    Q_INVOKABLE QVariantMap getData(int row) const;

private:
    QString askPage(int index, uint code, const char* operation) const;
    // The page's item, or false when it is not listed.
    bool itemOfPage(uint pageId, int row, int number, const QString& info, Item& item) const;

    QPointer<RunningRace> m_race;
    QPointer<FunctionDisplayboard> m_displayboard;
    mutable QRecursiveMutex m_mutex;
    QVector<Item> m_items;
};

} // namespace Kx::Qiv3::UI
