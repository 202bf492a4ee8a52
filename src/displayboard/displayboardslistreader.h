#pragma once

#include "core/entities/displayboard.h"
#include "core/entities/entityptr.h"
#include "core/entities/race.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace Kx::Qiv3::UI {

// The JSON form of a race's board list, as it is exported, kept with the
// race and exchanged with linked devices and serial lines: an envelope of
// type "Displayboards" whose "Data" holds one object per board. Reading
// checks the whole list before anything is changed.
class DisplayboardsListReader
{
public:
    static const QString ListType;
    // One board per board line: lines 0 to LineCount - 1.
    static constexpr int LineCount = 16;

    struct Result
    {
        Entities::EntityList<Entities::Displayboard> boards;
        // Why the whole list is refused; empty when it is taken.
        QString refusal;
    };

    // The boards of the array, of the race. An element without a usable
    // "RowIndex" (on a board line) or "DisplayboardIndex" is passed over
    // (logged); a number that is no whole number, a key that repeats one
    // before it or more boards than lines refuse the whole list.
    static Result read(const QJsonArray& array, const Entities::EntityPtr<Entities::Race>& race);
    // The "Data" of a "Displayboards" envelope; false (logged, naming the
    // source) for a text that is no such envelope or whose "Data" is no
    // array, which must not read as an empty list.
    static bool listOfEnvelope(const QString& text, QJsonArray& data, const QString& source);
    // The number as a whole number; false for a fraction, an infinity, NaN
    // or a number beyond the whole numbers a double holds exactly.
    static bool wholeNumber(double number, qint64& integer);
    // The element of one board: key, line and page always, IP address and
    // number when set.
    static QJsonObject jsonOf(const Entities::Displayboard& board);
};

} // namespace Kx::Qiv3::UI
