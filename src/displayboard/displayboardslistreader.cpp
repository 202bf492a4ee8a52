/*
 * Turns the JSON form of a race's board list into Displayboard entities and back. listOfEnvelope
 * takes the array out of the enveloping text, read builds one board from each usable element, and
 * jsonOf writes a board as an element under the same member names. Reading is all or nothing: the
 * first refusal ends the loop and drops the boards gathered so far, while an element passed over
 * leaves a log line and the rest goes on. No state is kept between calls; a caller tells a refused
 * list from an empty one by the refusal text.
 */
#include "displayboard/displayboardslistreader.h"

#include "core/utils.h"
#include "displayboard/logcategories.h"

#include <QJsonDocument>
#include <QSet>

#include <cmath>

namespace Kx::Qiv3::UI {

using Entities::Displayboard;
using Entities::EntityPtr;

const QString DisplayboardsListReader::ListType = QStringLiteral("Displayboards");

namespace {

const QString KeyMember = QStringLiteral("idDisplayboard");
const QString RowIndexMember = QStringLiteral("RowIndex");
const QString PageMember = QStringLiteral("DisplayboardIndex");
const QString AddressMember = QStringLiteral("IPAddress");
const QString DataMember = QStringLiteral("Data");

// A member that is no number reads as 0; a number that is no whole number
// within the exact range is refused.
bool readInteger(const QJsonValue& value, qint64& integer)
{
    // Set first, so the result is defined when a value that is no number takes the short way out:
    // the text "7" gives 0 and true, 2.5 gives false and leaves 0.
    integer = 0;
    return !value.isDouble() || DisplayboardsListReader::wholeNumber(value.toDouble(), integer);
}

// The board of one element; null when the element is passed over or
// refused (refusal set).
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
    // Tested as a 64-bit number before the board gets it, so a huge value cannot slip into the
    // range by narrowing. With 16 lines, 0 and 15 are taken, -1 and 16 are passed over without
    // refusing the list.
    if (line < 0 || line >= DisplayboardsListReader::LineCount) {
        qCWarning(lcDisplayBoard) << "Displayboard list: element" << position << "passed over: its RowIndex" << line
                                  << "is no board line";
        return {};
    }
    auto board = EntityPtr<Displayboard>::create(QVariant(Utils::normalisedKey(object.value(KeyMember))));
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

} // namespace

bool DisplayboardsListReader::wholeNumber(double number, qint64& integer)
{
    // Whole numbers a double holds exactly.
    constexpr double LargestExactInteger = 9007199254740992.0;
    // The limit also keeps the cast below defined, as a double outside the range of qint64 must
    // not be converted. 12.0 gives 12 and the limit itself is still taken; on false the integer is
    // left untouched.
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > LargestExactInteger)
        return false;
    integer = qint64(number);
    return true;
}

DisplayboardsListReader::Result DisplayboardsListReader::read(const QJsonArray& array,
                                                              const EntityPtr<Entities::Race>& race)
{
    Result result;
    QSet<QString> keys;
    for (int position = 0; position < array.size() && result.refusal.isEmpty(); ++position) {
        const EntityPtr<Displayboard> board = boardOf(array.at(position), position, race, result.refusal);
        // Null stands for both passed over and refused. The loop condition tells them apart: a set
        // refusal ends the loop before the next element.
        if (!board)
            continue;
        // Keys are compared after the normalising in boardOf, so two spellings of one key count as
        // a repeat. An element passed over does not get here and its key stays free.
        const QString key = board->idDisplayboard().toString();
        if (keys.contains(key))
            result.refusal = QStringLiteral("element %1 repeats the key %2").arg(position).arg(key);
        else if (result.boards.size() >= LineCount)
            result.refusal = QStringLiteral("it has more boards than the %1 board lines").arg(LineCount);
        keys.insert(key);
        result.boards.append(board);
    }
    if (!result.refusal.isEmpty())
        result.boards.clear();
    return result;
}

bool DisplayboardsListReader::listOfEnvelope(const QString& text, QJsonArray& data, const QString& source)
{
    QString type;
    QString section;
    QString id;
    // Empty data alone does not say whether the text holds an empty array or no array, so only
    // then is the text parsed again and the member itself looked at.
    if (!Utils::parseJsonData(text, type, section, id, data) || type != ListType
        || (data.isEmpty() && !QJsonDocument::fromJson(text.toUtf8()).object().value(DataMember).isArray())) {
        qCWarning(lcDisplayBoard) << "Displayboard list kept:" << source << "holds no list of displayboards";
        // Parsing may have filled the array, for instance from an envelope of another type, so it
        // is emptied before the caller sees it.
        data = QJsonArray();
        return false;
    }
    return true;
}

QJsonObject DisplayboardsListReader::jsonOf(const Displayboard& board)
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

} // namespace Kx::Qiv3::UI
