#include "displayboard/displayboardslistmodelex.h"

#include "biz/displayboardsbiz.h"
#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/logcategories.h"
#include "events/devicelink.h"
#include "race/runningrace.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

const QString ListType = QStringLiteral("Displayboards");

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject jsonOf(const Entities::Displayboard& board)
{
    QJsonObject object{{QStringLiteral("idDisplayboard"), board.idDisplayboard().toString()},
                       {QStringLiteral("RowIndex"), board.RowIndex()},
                       {QStringLiteral("DisplayboardIndex"), board.DisplayboardIndex()}};
    if (board.IPAddress())
        object.insert(QStringLiteral("IPAddress"), *board.IPAddress());
    if (board.Data())
        object.insert(QStringLiteral("Data"), *board.Data());
    return object;
}

// A key that is no UUID text reads as the all-zero UUID.
QString keyOf(const QJsonValue& value)
{
    if (!Utils::isJsonValueValid(value))
        return newKey();
    return QUuid::fromString(value.toString()).toString(QUuid::WithoutBraces);
}

// The list page enters addresses in a fixed mask, three digits a part
// ("192.168.001.010"): each part is read as a decimal number, never as the
// octal that a leading zero means to the usual parsers.
QHostAddress boardAddress(const QString& entered)
{
    const QStringList parts = entered.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QHostAddress(entered);
    quint32 address = 0;
    for (const QString& part : parts) {
        bool isNumber = false;
        const uint value = part.trimmed().toUInt(&isNumber, 10);
        if (!isNumber || value > 255)
            return QHostAddress();
        address = (address << 8) | value;
    }
    return QHostAddress(address);
}

qint64 integerOf(const QJsonValue& value)
{
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

} // namespace

DisplayboardsListModelEx::DisplayboardsListModelEx(RunningRace* race, BoardOutput* displayboard, QObject* parent)
    : DisplayboardList(parent), m_race(race), m_displayboard(qobject_cast<DeviceDisplayboard*>(displayboard))
{
}

Entities::EntityList<Entities::Displayboard> DisplayboardsListModelEx::rows() const
{
    QMutexLocker lock(&m_mutex);
    return m_rows;
}

QString DisplayboardsListModelEx::convertToJSonString(bool framed) const
{
    QJsonArray data;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& board : m_rows)
            data.append(jsonOf(*board));
    }
    return Utils::createJsonData(ListType, QString(), newKey(), data, framed);
}

void DisplayboardsListModelEx::sendNetData()
{
    DeviceLink* link = m_race ? m_race->net() : nullptr;
    if (!link || !link->isActive())
        return;
    const QSharedPointer<QMutex> sendMutex = link->sendMutex();
    QMutexLocker lock(sendMutex.data());
    emit netDataReady(convertToJSonString(true));
}

void DisplayboardsListModelEx::convertJSonArray(const QJsonArray& array)
{
    const Entities::EntityPtr<Entities::Race> race = m_race ? m_race->race() : Entities::EntityPtr<Entities::Race>();
    Entities::EntityList<Entities::Displayboard> rows;
    for (const QJsonValue& element : array) {
        const QJsonObject object = element.toObject();
        const QJsonValue rowIndex = object.value(QStringLiteral("RowIndex"));
        const QJsonValue boardIndex = object.value(QStringLiteral("DisplayboardIndex"));
        if (!Utils::isJsonValueValid(rowIndex) || !Utils::isJsonValueValid(boardIndex))
            continue;
        auto board = Entities::EntityPtr<Entities::Displayboard>::create(
            QVariant(keyOf(object.value(QStringLiteral("idDisplayboard")))));
        board->setRowIndex(integerOf(rowIndex));
        board->setDisplayboardIndex(integerOf(boardIndex));
        const QJsonValue address = object.value(QStringLiteral("IPAddress"));
        if (Utils::isJsonValueValid(address))
            board->setIPAddress(address.toString());
        const QJsonValue number = object.value(QStringLiteral("Data"));
        if (Utils::isJsonValueValid(number))
            board->setData(integerOf(number));
        board->setidRace(race);
        rows.append(board);
    }
    replaceRows(rows);
    storeRows(rows);
}

// The race's database holds the boards the list shows, so that the race
// loads them again.
void DisplayboardsListModelEx::storeRows(const Entities::EntityList<Entities::Displayboard>& rows)
{
    const Entities::EntityPtr<Entities::Race> race = m_race ? m_race->race() : Entities::EntityPtr<Entities::Race>();
    if (!race)
        return;
    try {
        Biz::DisplayboardsBiz boards;
        for (const auto& stored : boards.listFilter(race->idRace()))
            boards.remove(stored);
        for (const auto& board : rows)
            boards.add(board);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void DisplayboardsListModelEx::replaceRows(const Entities::EntityList<Entities::Displayboard>& rows)
{
    {
        QMutexLocker lock(&m_mutex);
        m_rows = rows;
    }
    publishAllowedPeers();
}

bool DisplayboardsListModelEx::loadFromIdRace(const QVariant& idRace)
{
    try {
        replaceRows(Biz::DisplayboardsBiz().listFilter(idRace));
        return true;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

Entities::EntityPtr<Entities::Displayboard> DisplayboardsListModelEx::getFromRowIndex(qint64 rowIndex) const
{
    QMutexLocker lock(&m_mutex);
    for (const auto& board : m_rows) {
        if (board->RowIndex() == rowIndex)
            return board;
    }
    return {};
}

void DisplayboardsListModelEx::publishAllowedPeers()
{
    if (!m_displayboard)
        return;
    QList<QHostAddress> peers;
    for (const auto& board : rows()) {
        const QString entered = board->IPAddress().value_or(QString()).trimmed();
        if (entered.isEmpty())
            continue;
        const QHostAddress address = boardAddress(entered);
        if (address.isNull())
            qCWarning(lcDisplayBoard) << "Displayboard" << board->RowIndex() << "has no valid IP address:" << entered;
        else if (!peers.contains(address))
            peers.append(address);
    }
    m_displayboard->setAllowedPeers(peers);
}

bool DisplayboardsListModelEx::convertFromJSonString(const QString& text)
{
    QString type;
    QString section;
    QString id;
    QJsonArray data;
    if (!Utils::parseJsonData(text, type, section, id, data) || type != ListType) {
        qCWarning(lcDisplayBoard) << "Displayboard list kept: the text is no list of displayboards:" << text.left(80);
        return false;
    }
    convertJSonArray(data);
    return true;
}

} // namespace Kx::Qiv3::UI
