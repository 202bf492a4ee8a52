#include "displayboard/displayboardslistmodelex.h"

#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "displayboard/logcategories.h"
#include "displayboard/runningdisplayboard.h"
#include "events/devicelink.h"
#include "race/runningrace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <cmath>
#include <exception>

namespace Kx::Qiv3::UI {

using Entities::Displayboard;
using Entities::EntityList;
using Entities::EntityPtr;

namespace {

const QString ListType = QStringLiteral("Displayboards");
const QString KeyMember = QStringLiteral("idDisplayboard");
const QString RowIndexMember = QStringLiteral("RowIndex");
const QString PageMember = QStringLiteral("DisplayboardIndex");
const QString AddressMember = QStringLiteral("IPAddress");
const QString DataMember = QStringLiteral("Data");

// Whole numbers a JSON number holds exactly.
constexpr double LargestExactInteger = 9007199254740992.0;

QString newKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QJsonObject jsonOf(const Displayboard& board)
{
    QJsonObject object{{KeyMember, board.idDisplayboard().toString()},
                       {RowIndexMember, board.RowIndex()},
                       {PageMember, board.DisplayboardIndex()}};
    if (board.IPAddress())
        object.insert(AddressMember, *board.IPAddress());
    if (board.Data())
        object.insert(DataMember, *board.Data());
    return object;
}

// A key that is no UUID text reads as the all-zero UUID.
QString keyOf(const QJsonValue& value)
{
    if (!Utils::isJsonValueValid(value))
        return newKey();
    return QUuid::fromString(value.toString()).toString(QUuid::WithoutBraces);
}

// A member that is no number reads as 0; a number that is no whole number
// within the exact range is refused.
bool readInteger(const QJsonValue& value, qint64& integer)
{
    if (!value.isDouble()) {
        integer = 0;
        return true;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > LargestExactInteger)
        return false;
    integer = qint64(number);
    return true;
}

// The board of one element; null when the element is passed over. A
// refused element sets `refusal`.
EntityPtr<Displayboard> boardOf(const QJsonValue& element, int position, const EntityPtr<Entities::Race>& race,
                                QString& refusal)
{
    const QJsonObject object = element.toObject();
    const QJsonValue rowIndex = object.value(RowIndexMember);
    const QJsonValue page = object.value(PageMember);
    if (!Utils::isJsonValueValid(rowIndex) || !Utils::isJsonValueValid(page)) {
        qCWarning(lcDisplayBoard) << "Displayboard list: element" << position
                                  << "passed over: it has no RowIndex or DisplayboardIndex";
        return {};
    }
    qint64 line = 0;
    qint64 pageId = 0;
    if (!readInteger(rowIndex, line) || !readInteger(page, pageId)) {
        refusal = QStringLiteral("element %1 has a RowIndex or DisplayboardIndex that is no whole number").arg(position);
        return {};
    }
    if (line < 0 || line >= DisplayboardsListModelEx::MaxBoards) {
        qCWarning(lcDisplayBoard) << "Displayboard list: element" << position << "passed over: its RowIndex" << line
                                  << "is no board line";
        return {};
    }
    auto board = EntityPtr<Displayboard>::create(QVariant(keyOf(object.value(KeyMember))));
    board->setRowIndex(line);
    board->setDisplayboardIndex(pageId);
    const QJsonValue address = object.value(AddressMember);
    if (Utils::isJsonValueValid(address))
        board->setIPAddress(address.toString());
    const QJsonValue number = object.value(DataMember);
    if (Utils::isJsonValueValid(number)) {
        qint64 data = 0;
        if (!readInteger(number, data)) {
            refusal = QStringLiteral("element %1 has a Data that is no whole number").arg(position);
            return {};
        }
        board->setData(data);
    }
    board->setidRace(race);
    return board;
}

// The "Data" of a "Displayboards" envelope. False (logged) for a text that
// is no such envelope, or whose "Data" is no array: that must not read as
// an empty list, which would empty the race's.
bool listOfEnvelope(const QString& text, QJsonArray& data, const QString& source)
{
    QString type;
    QString section;
    QString id;
    if (!Utils::parseJsonData(text, type, section, id, data) || type != ListType
        || (data.isEmpty() && !QJsonDocument::fromJson(text.toUtf8()).object().value(DataMember).isArray())) {
        qCWarning(lcDisplayBoard) << "Displayboard list kept:" << source << "holds no list of displayboards";
        return false;
    }
    return true;
}

} // namespace

QString DisplayboardsListModelEx::convertToJSonString(bool framed) const
{
    try {
        QJsonArray data;
        for (const auto& board : rows())
            data.append(jsonOf(*board));
        return Utils::createJsonData(ListType, QString(), newKey(), data, framed);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

bool DisplayboardsListModelEx::convertJSonArray(const QJsonArray& array)
{
    const EntityPtr<Entities::Race> race = openRace();
    EntityList<Displayboard> boards;
    QSet<QString> keys;
    QString refusal;
    for (int position = 0; position < array.size() && refusal.isEmpty(); ++position) {
        const EntityPtr<Displayboard> board = boardOf(array.at(position), position, race, refusal);
        if (!board)
            continue;
        const QString key = board->idDisplayboard().toString();
        if (keys.contains(key))
            refusal = QStringLiteral("element %1 repeats the key %2").arg(position).arg(key);
        else if (boards.size() >= MaxBoards)
            refusal = QStringLiteral("it has more boards than the %1 board lines").arg(MaxBoards);
        keys.insert(key);
        boards.append(board);
    }
    if (!refusal.isEmpty()) {
        qCWarning(lcDisplayBoard).noquote() << "Displayboard list refused, the boards are kept:" << refusal;
        return false;
    }
    return replaceBoards(boards, "Kx::Qiv3::UI::DisplayboardsListModelEx::convertJSonArray");
}

bool DisplayboardsListModelEx::convertFromJSonString(const QString& text)
{
    QJsonArray data;
    return listOfEnvelope(text, data, QStringLiteral("the race's setting")) && convertJSonArray(data);
}

bool DisplayboardsListModelEx::exportToFile(const QString& fileName) const
{
    const QString text = convertToJSonString(false);
    if (text.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        qCWarning(lcDisplayBoard) << "Displayboard list not exported to" << fileName << ":" << file.errorString();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcDisplayBoard) << "Displayboard list not exported to" << fileName << ":" << file.errorString();
        return false;
    }
    return true;
}

bool DisplayboardsListModelEx::importFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    auto* running = qobject_cast<RunningDisplayboard*>(m_displayboard.data());
    const bool hadAlge = running && running->hasAlge();
    const bool hadOSM6 = running && running->hasOSM6();
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // A file of another kind imports nothing, and is no failure.
    QJsonArray data;
    const bool imported = !listOfEnvelope(text, data, fileName) || convertJSonArray(data);
    if (running) {
        running->recreateBdispFunctions();
        running->checkSelectedDisplayboards(running->hasAlge() != hadAlge || running->hasOSM6() != hadOSM6);
    }
    return imported;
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

} // namespace Kx::Qiv3::UI
