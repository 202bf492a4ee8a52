/*
 * Keeps the displayboards of the open race as model rows and the race file in step with them. Rows
 * come from the file at first, are edited singly through set and setData, or are replaced whole by
 * replaceBoards, where saveListToDatabase also ends. Three further roles are not stored but asked
 * of the page a board shows. Changes of the rows also renew the addresses the device server
 * accepts. Methods that hold the model's mutex call others that lock it again, so it has to be
 * recursive.
 */
#include "displayboard/displayboardslistmodelex.h"

#include "biz/displayboardsbiz.h"
#include "biz/rolevalues.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "db/dbsession.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/functiondisplayboard.h"
#include "displayboard/logcategories.h"
#include "displayboard/pagequery.h"
#include "race/runningrace.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace Kx::Qiv3::UI {

using Entities::Displayboard;
using Entities::EntityList;
using Entities::EntityPtr;

namespace {

// The list page enters addresses in a fixed mask, three digits a part
// ("192.168.001.010"): each part is read as a decimal number, never as the
// octal that a leading zero means to the usual parsers.
QHostAddress boardAddress(const QString& entered)
{
    // An entry that does not have four parts, such as an IPv6 address, is left to Qt's own parser.
    const QStringList parts = entered.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QHostAddress(entered);
    quint32 address = 0;
    for (const QString& part : parts) {
        bool isNumber = false;
        const uint value = part.trimmed().toUInt(&isNumber, 10);
        // An empty part or one above 255 spoils the whole entry: the null address returned is
        // logged and left out by publishAllowedPeers.
        if (!isNumber || value > 255)
            return QHostAddress();
        // The first part ends up in the highest byte: 192, 168, 001 and 010 build up C0, C0A8,
        // C0A801 and C0A8010A in hexadecimal, which is 192.168.1.10.
        address = (address << 8) | value;
    }
    return QHostAddress(address);
}

QString enteredAddress(const Displayboard& board)
{
    return board.IPAddress().value_or(QString());
}

} // namespace

// m_displayboard stays null when the output is no FunctionDisplayboard; the list still works, with
// empty computed roles and no server to inform.
DisplayboardsListModelEx::DisplayboardsListModelEx(RunningRace* race, BoardOutput* displayboard, QObject* parent)
    : DisplayboardList(parent, {}, false), m_race(race), m_displayboard(qobject_cast<FunctionDisplayboard*>(displayboard))
{
    setDataSource([this] { return storedBoardsOfRace(); });
    // This first load runs before the signals are connected, so the constructor itself calls
    // publishAllowedPeers at its end. Without that call the server would learn of the stored
    // boards only at the next change.
    refresh();
    // The server follows the list on the model's thread, once the views
    // have the change.
    for (const auto& changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, changed, this, &DisplayboardsListModelEx::publishAllowedPeers);
    connect(this, &QAbstractItemModel::modelReset, this, &DisplayboardsListModelEx::publishAllowedPeers);
    connect(this, &QAbstractItemModel::dataChanged, this, &DisplayboardsListModelEx::publishAllowedPeers);
    publishAllowedPeers();
}

DisplayboardsListModelEx::~DisplayboardsListModelEx()
{
    // The jobs read the rows and emit a signal of this object, so they must end before its members
    // and its base are destroyed.
    m_sendJobs.waitForAll();
}

EntityPtr<Entities::Race> DisplayboardsListModelEx::openRace() const
{
    return m_race ? m_race->race() : EntityPtr<Entities::Race>();
}

EntityList<Displayboard> DisplayboardsListModelEx::storedBoardsOfRace() const
{
    const EntityPtr<Entities::Race> race = openRace();
    return race ? Biz::DisplayboardsBiz().listFilter(race->idRace()) : EntityList<Displayboard>();
}

QHash<int, QByteArray> DisplayboardsListModelEx::roleNames() const
{
    QHash<int, QByteArray> roles = DisplayboardList::roleNames();
    roles.insert(DisplayTypeRole, "DisplayType");
    roles.insert(NumberRole, "Number");
    roles.insert(VisualizationRole, "Visualization");
    return roles;
}

QVariant DisplayboardsListModelEx::data(const QModelIndex& index, int role) const
{
    if (role != DisplayTypeRole && role != NumberRole && role != VisualizationRole)
        return DisplayboardList::data(index, role);
    // Held from finding the board until its page has answered, so the row cannot be changed by
    // another thread in between.
    QMutexLocker locker(mutex());
    const EntityPtr<Displayboard> board = index.isValid() ? at(index.row()) : nullptr;
    return board ? computedRole(*board, role) : QVariant();
}

QVariant DisplayboardsListModelEx::computedRole(const Displayboard& board, int role) const
{
    // A missing displayboard gives an empty string, as does a page that leaves the question
    // unanswered below. An index without a board gives an invalid value instead, in data.
    if (!m_displayboard)
        return QString();
    const uint line = board.RowIndex() < 0 ? 0 : uint(board.RowIndex());
    const auto ask = [&](uint code) {
        return PageQuery::ask(*m_displayboard, board.DisplayboardIndex(), code, line,
                              "Kx::Qiv3::UI::DisplayboardsListModelEx::data");
    };
    QVariant answer;
    switch (role) {
    case DisplayTypeRole:
        answer = ask(DisplayboardCommand::GET_BOARD_TYPE);
        break;
    case NumberRole:
        answer = ask(DisplayboardCommand::GET_LINES);
        break;
    default:
        answer = ask(DisplayboardCommand::GET_NAME_WITH_DATA);
        // The name with data is preferred; a page that gives none is asked for its plain name.
        if (answer.isNull())
            answer = ask(DisplayboardCommand::GET_NAME);
        break;
    }
    return answer.isNull() ? QVariant(QString()) : answer;
}

bool DisplayboardsListModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the range is checked here. A line that another board already has passes this test, and
    // checkSameRow is what reports it.
    if (role == roleOf("RowIndex") && !isBoardLine(value)) {
        qCWarning(lcDisplayBoard) << "Displayboard address" << value.toString() << "refused: the board lines are 0 to"
                                  << MaxBoards - 1;
        return false;
    }
    // A failed edit becomes the false a view expects, since Qt does not support exceptions thrown
    // through its event handling.
    try {
        return DisplayboardList::setData(index, value, role);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool DisplayboardsListModelEx::isWholeNumber(const QVariant& value, qint64& number)
{
    // The page hands over what the user typed as a JavaScript number: an
    // empty answer is NaN, which has no integer value.
    bool isNumber = false;
    const double typed = value.toDouble(&isNumber);
    return isNumber && DisplayboardsListReader::wholeNumber(typed, number);
}

bool DisplayboardsListModelEx::isBoardLine(const QVariant& value)
{
    bool isNumber = false;
    const qlonglong line = value.toLongLong(&isNumber);
    return isNumber && line >= 0 && line < MaxBoards;
}

qint64 DisplayboardsListModelEx::lineForNewBoard(const EntityList<Displayboard>& boards)
{
    // Never more boards than lines: a longer list would not be read back.
    if (boards.size() >= MaxBoards)
        return -1;
    QSet<qint64> taken;
    qint64 next = 0;
    for (const auto& board : boards) {
        taken.insert(board->RowIndex());
        next = std::max(next, board->RowIndex() + 1);
    }
    // The line after the highest, as long as there is one; then the lowest
    // line left free, which gaps in the list (a preset leaves line 0 empty)
    // or addresses edited down may have freed.
    if (next < MaxBoards)
        return next;
    for (qint64 line = 0; line < MaxBoards; ++line) {
        if (!taken.contains(line))
            return line;
    }
    return -1;
}

bool DisplayboardsListModelEx::canAddBoard() const
{
    return lineForNewBoard(rows()) >= 0;
}

QVariantMap DisplayboardsListModelEx::getData(int row) const
{
    return Biz::RoleValues::rowValues(*this, row);
}

void DisplayboardsListModelEx::set(const QVariant& row, const QVariant& displayboardIndex, const QVariant& data)
{
    // A missing argument arrives from QML as an invalid value and a JavaScript null as a valid but
    // null one; both count as not given.
    const bool hasPage = displayboardIndex.isValid() && !displayboardIndex.isNull();
    const bool hasRow = row.isValid() && !row.isNull();
    const QVariant number = data.isValid() && !data.isNull() ? data : QVariant();
    qint64 numberValue = 0;
    // Checked before anything is touched, so a bad number stops the whole call, even one that
    // would only remove a board.
    if (number.isValid() && !isWholeNumber(number, numberValue)) {
        qCWarning(lcDisplayBoard) << "Displayboard not set: its number" << number.toString() << "is no whole number";
        return;
    }
    try {
        // Held from the choice of the line until the board is added, so two callers cannot be
        // given the same free line.
        QMutexLocker locker(mutex());
        const EntityList<Displayboard> boards = rows();
        if (!hasRow) {
            if (!hasPage)
                return;
            const qint64 line = lineForNewBoard(boards);
            if (line < 0) {
                qCWarning(lcDisplayBoard) << "Displayboard not added: the list has a board on every line";
                return;
            }
            auto board = EntityPtr<Displayboard>::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
            board->setRowIndex(line);
            board->setDisplayboardIndex(displayboardIndex.toLongLong());
            if (number.isValid())
                board->setData(numberValue);
            board->setidRace(openRace());
            add(board);
            return;
        }
        const EntityPtr<Displayboard> listed = getFromRowIndex(row.toLongLong());
        if (!listed)
            return;
        if (!hasPage) {
            remove(listed);
            return;
        }
        // The change is made on a copy, so the listed board keeps its old page and number if
        // update throws.
        const EntityPtr<Displayboard> changed = Entities::copyOf(*listed);
        changed->setDisplayboardIndex(displayboardIndex.toLongLong());
        if (number.isValid())
            changed->setData(numberValue);
        else
            changed->setData(boost::none);
        update(changed);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

bool DisplayboardsListModelEx::checkSameRow() const
{
    const EntityList<Displayboard> boards = rows();
    for (int first = 0; first < boards.size(); ++first) {
        for (int second = first + 1; second < boards.size(); ++second) {
            if (boards.at(first)->RowIndex() == boards.at(second)->RowIndex())
                return true;
        }
    }
    return false;
}

bool DisplayboardsListModelEx::checkSameIPAddress() const
{
    const EntityList<Displayboard> boards = rows();
    for (int first = 0; first < boards.size(); ++first) {
        const QString address = enteredAddress(*boards.at(first));
        // Boards without an address are passed over, so several of them do not count as sharing
        // one.
        if (address.isEmpty())
            continue;
        for (int second = first + 1; second < boards.size(); ++second) {
            if (enteredAddress(*boards.at(second)) == address)
                return true;
        }
    }
    return false;
}

bool DisplayboardsListModelEx::loadFromIdRace(const QVariant& idRace)
{
    try {
        QMutexLocker locker(mutex());
        syncViews();
        // The stored boards are fetched before resetRows is entered, so a failed read leaves the
        // rows as they were.
        resetRows(Biz::DisplayboardsBiz().listFilter(idRace));
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

bool DisplayboardsListModelEx::saveListToDatabase()
{
    // Held until replaceBoards returns, so no edit can slip in between the copying and the
    // replacement and be lost.
    QMutexLocker locker(mutex());
    EntityList<Displayboard> boards;
    for (const auto& listed : rows()) {
        // The race is set on copies, which leaves the listed boards untouched if the write fails.
        const EntityPtr<Displayboard> board = Entities::copyOf(*listed);
        board->setidRace(openRace());
        boards.append(board);
    }
    return replaceBoards(boards, "Kx::Qiv3::UI::DisplayboardsListModelEx::saveListToDatabase");
}

bool DisplayboardsListModelEx::replaceBoards(const EntityList<Displayboard>& boards, const char* operation)
{
    QMutexLocker locker(mutex());
    syncViews();
    if (!openRace()) {
        resetRows(boards);
        return true;
    }
    try {
        {
            // Removing and adding belong to one session. An exception before the commit also skips
            // resetRows, so the file and the rows keep the same old list.
            Dal_QxORM::DbSession session;
            Biz::DisplayboardsBiz& store = biz();
            for (const auto& old : store.listFilter(openRace()->idRace()))
                store.remove(old);
            // Keys are unique in the whole file: a list taken from another
            // race of it gets keys of its own.
            QSet<QString> otherRaces;
            // Read after this race's boards are removed, so the keys found belong to other races.
            // Read earlier, it would include the race's own keys, and saving an unchanged list
            // would give every board a new one.
            for (const auto& other : store.list(false))
                otherRaces.insert(other->Key());
            for (const auto& board : boards) {
                // The new key is written into the board that was passed in, the same one the rows
                // show afterwards, so row and file agree.
                if (otherRaces.contains(board->Key()))
                    board->setidDisplayboard(QUuid::createUuid().toString(QUuid::WithoutBraces));
                store.add(board);
            }
            session.commit();
        }
        // The rows keep the boards as made, with the open race itself.
        resetRows(boards);
        return true;
    } catch (const std::exception& failure) {
        Exceptions::inlineExceptionHandler(failure.what(), operation, __FILE__, __LINE__);
        return false;
    }
}

EntityPtr<Displayboard> DisplayboardsListModelEx::getFromRowIndex(qint64 rowIndex) const
{
    QMutexLocker locker(mutex());
    for (const auto& board : DisplayboardList::rows()) {
        if (board->RowIndex() == rowIndex)
            return board;
    }
    return {};
}

EntityPtr<Displayboard> DisplayboardsListModelEx::get(int row) const
{
    return at(row);
}

EntityList<Displayboard> DisplayboardsListModelEx::rows() const
{
    // The lock covers the copying of the list. Callers can then walk their own list while the
    // model changes, but its boards are the objects the model holds, so they must be copied before
    // a change.
    QMutexLocker locker(mutex());
    return DisplayboardList::rows();
}

void DisplayboardsListModelEx::publishAllowedPeers()
{
    // Another kind of displayboard, or one already destroyed, has no list of peers to keep and
    // ends the method here.
    auto* server = qobject_cast<DeviceDisplayboard*>(m_displayboard.data());
    if (!server)
        return;
    QList<QHostAddress> peers;
    bool namesAddresses = false;
    for (const auto& board : rows()) {
        const QString entered = enteredAddress(*board).trimmed();
        if (entered.isEmpty())
            continue;
        namesAddresses = true;
        const QHostAddress address = boardAddress(entered);
        if (address.isNull())
            qCWarning(lcDisplayBoard) << "Displayboard" << board->RowIndex() << "has no valid IP address:" << entered;
        else if (!peers.contains(address))
            peers.append(address);
    }
    // A list whose every address is mistyped must not open the server to
    // anyone: it stays closed until an address is mended.
    if (namesAddresses && peers.isEmpty())
        qCWarning(lcDisplayBoard) << "No displayboard client is served: no IP address of the board list is valid";
    server->setAllowedPeers(peers, namesAddresses ? DeviceDisplayboard::PeerRule::OnlyListedPeers
                                                  : DeviceDisplayboard::PeerRule::AnyPeerWhenNoneListed);
}

} // namespace Kx::Qiv3::UI
