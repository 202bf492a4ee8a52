/*
 * Builds a flat Qt list of the display board pages that suit one combination of line, line count
 * and board type, and serves it to views through named roles. loadList asks the board about each
 * registered page, keeps those that itemOfPage accepts and swaps the result in as a model reset.
 * Roles are then answered from these stored items, while the single-value getters go through
 * askPage and query the board again. The item list is shared state guarded by m_mutex.
 */
#include "displayboard/availabledisplayboardslistmodel.h"

#include "biz/rolevalues.h"
#include "displayboard/functiondisplayboard.h"
#include "displayboard/pagequery.h"
#include "race/runningrace.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

// The cast yields null when the board is absent or of another class; loadList then produces an
// empty list and askPage an empty string.
AvailableDisplayboardsListModel::AvailableDisplayboardsListModel(RunningRace* race, BoardOutput* displayboard,
                                                                 QObject* parent)
    : QAbstractListModel(parent), m_race(race), m_displayboard(qobject_cast<FunctionDisplayboard*>(displayboard))
{
}

int AvailableDisplayboardsListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent must report zero rows.
    if (parent.isValid())
        return 0;
    QMutexLocker locker(&m_mutex);
    return m_items.size();
}

QVariant AvailableDisplayboardsListModel::data(const QModelIndex& index, int role) const
{
    // Locking comes before the bounds check so that the size tested and the item read belong to
    // the same list.
    QMutexLocker locker(&m_mutex);
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item& item = m_items.at(index.row());
    switch (role) {
    case IndexRole:
        return item.id;
    case TypeRole:
        return item.type;
    case InfoRole:
        return item.info;
    case NumberRole:
        return item.number;
    case VisualizationRole:
        return item.visualization;
    case VisualizationRow1Role:
        return item.visualizationRow1;
    case VisualizationRow2Role:
        return item.visualizationRow2;
    case AskDataRole:
        return item.askData;
    default:
        return {};
    }
}

QHash<int, QByteArray> AvailableDisplayboardsListModel::roleNames() const
{
    // Starting from the base names keeps Qt's standard roles listed, although data() returns an
    // invalid value for them.
    QHash<int, QByteArray> roles = QAbstractListModel::roleNames();
    // "Index" carries the page id, not the row position; it is the value the single-value getters
    // expect.
    roles.insert(IndexRole, "Index");
    roles.insert(TypeRole, "Type");
    roles.insert(InfoRole, "Info");
    roles.insert(NumberRole, "Number");
    roles.insert(VisualizationRole, "Visualization");
    roles.insert(VisualizationRow1Role, "VisualizationRow1");
    roles.insert(VisualizationRow2Role, "VisualizationRow2");
    roles.insert(AskDataRole, "AskData");
    return roles;
}

// Returns true only if the page supports the current race program, has exactly the wanted line
// count and reports the wanted board type. On false, item may be partly filled and must be
// discarded.
bool AvailableDisplayboardsListModel::itemOfPage(uint pageId, int row, int number, const QString& info,
                                                 Item& item) const
{
    static const char* const Operation = "Kx::Qiv3::UI::AvailableDisplayboardsListModel::loadList";
    DisplayboardCommand query;
    query.boardIndex = 0;
    query.auxFlag = true;
    const uint line = row < 0 ? 0 : uint(row);
    // All questions reuse one query object, with only the code changing between calls.
    const auto ask = [&](uint code) {
        query.code = code;
        return PageQuery::ask(*m_displayboard, pageId, query, line, Operation);
    };
    const QVariant programs = ask(DisplayboardCommand::GET_PROGRAMS);
    if (programs.isNull() || !programs.toList().contains(QVariant(m_displayboard->raceProgramType())))
        return false;
    item.number = ask(DisplayboardCommand::GET_LINES).toInt();
    // toInt() gives 0 for an answer that is not a number, so without the zero test a requested 0
    // would match such a page.
    if (number == 0 || number != item.number)
        return false;
    item.info = ask(DisplayboardCommand::GET_BOARD_TYPE).toString();
    if (item.info != info)
        return false;
    // The remaining texts are requested only once the page has passed every filter, which spares
    // rejected pages five queries.
    item.id = int(pageId);
    item.type = ask(DisplayboardCommand::GET_KIND).toString();
    item.visualization = ask(DisplayboardCommand::GET_NAME).toString();
    item.visualizationRow1 = ask(DisplayboardCommand::GET_SAMPLE).toString();
    item.visualizationRow2 = ask(DisplayboardCommand::GET_SAMPLE_2).toString();
    item.askData = ask(DisplayboardCommand::GET_DATA_PROMPT).toString();
    return true;
}

// Replaces the whole list; with no usable board or a number of 0 the model ends up empty rather
// than keeping old rows.
void AvailableDisplayboardsListModel::loadList(int row, int number, const QString& info)
{
    QVector<Item> items;
    if (m_displayboard && number != 0) {
        // The table's keys come in ascending page id.
        const QList<uint> pageIds = m_displayboard->bdispFunctions().keys();
        for (uint pageId : pageIds) {
            Item item;
            if (itemOfPage(pageId, row, number, info, item))
                items.append(item);
        }
    }
    // The board queries are finished by now, so the lock covers just the replacement of the items.
    QMutexLocker locker(&m_mutex);
    beginResetModel();
    m_items = items;
    endResetModel();
}

QString AvailableDisplayboardsListModel::askPage(int index, uint code, const char* operation) const
{
    if (!m_displayboard)
        return {};
    QMutexLocker locker(&m_mutex);
    return PageQuery::ask(*m_displayboard, index, code, 0, operation).toString();
}

QString AvailableDisplayboardsListModel::getDisplayboardVisualization(int index) const
{
    return askPage(index, DisplayboardCommand::GET_NAME,
                   "Kx::Qiv3::UI::AvailableDisplayboardsListModel::getDisplayboardVisualization");
}

QString AvailableDisplayboardsListModel::getDisplayboardVisualizationRow1(int index) const
{
    return askPage(index, DisplayboardCommand::GET_SAMPLE,
                   "Kx::Qiv3::UI::AvailableDisplayboardsListModel::getDisplayboardVisualizationRow1");
}

QString AvailableDisplayboardsListModel::getDisplayboardVisualizationRow2(int index) const
{
    return askPage(index, DisplayboardCommand::GET_SAMPLE_2,
                   "Kx::Qiv3::UI::AvailableDisplayboardsListModel::getDisplayboardVisualizationRow2");
}

QString AvailableDisplayboardsListModel::askDataRole(int index) const
{
    return askPage(index, DisplayboardCommand::GET_DATA_PROMPT,
                   "Kx::Qiv3::UI::AvailableDisplayboardsListModel::askDataRole");
}

// Unlike the getters above, this takes a row of the model, not a page id.
QVariantMap AvailableDisplayboardsListModel::getData(int row) const
{
    return Biz::RoleValues::rowValues(*this, row);
}

} // namespace Kx::Qiv3::UI
