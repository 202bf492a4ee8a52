#pragma once

#include "core/entities/displayboard.h"
#include "core/entities/entityptr.h"
#include "displayboard/displayboardslistreader.h"
#include "events/boardoutput.h"
#include "events/displayboardlist.h"
#include "racedata/racedatamodel.h"

#include <QJsonArray>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace Kx::Qiv3::UI {

class FunctionDisplayboard;
class RunningRace;

// The displayboards of the open race ("DisplayboardModel"): one row per
// board line with the page it shows, and three roles the page answers about
// itself. The race file holds the rows the model shows; a list that is
// replaced whole (a linked device's list, an imported file, the race's
// stored text) is written in one transaction or not at all.
class DisplayboardsListModelEx : public DisplayboardList
{
    Q_OBJECT

public:
    enum ComputedRole { DisplayTypeRole = Qt::UserRole + 100, NumberRole, VisualizationRole };
    // One board per board line.
    static constexpr int MaxBoards = BoardOutput::BoardLineCount;
    static_assert(MaxBoards == DisplayboardsListReader::LineCount);

    DisplayboardsListModelEx(RunningRace* race, BoardOutput* displayboard, QObject* parent = nullptr);
    // Waits for the texts still being built for the linked devices.
    ~DisplayboardsListModelEx() override;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds a board (row null: on the line after the highest, or the lowest
    // free line once line 15 is taken; refused, logged, when the list is
    // full or no line is free), gives the
    // board of a line another page (and number), or removes it (page null).
    Q_INVOKABLE void set(const QVariant& row, const QVariant& displayboardIndex, const QVariant& data = QVariant());
    // Whether two boards share a line.
    Q_INVOKABLE bool checkSameRow() const;
    // Whether two boards share a non-empty IP address.
    Q_INVOKABLE bool checkSameIPAddress() const;
    Q_INVOKABLE void checkIsInSameNetwork() const {}
    // Whether a board line is left for one more board.
    Q_INVOKABLE bool canAddBoard() const;
    // Every role of the row by its name; empty outside the rows.
    Q_INVOKABLE QVariantMap getData(int row) const;

    bool loadFromIdRace(const QVariant& idRace) override;
    // Writes every row, as a board of the open race, into the race file in
    // one transaction; false (logged) when it fails, which keeps the rows
    // and the file as they were.
    Q_INVOKABLE bool saveListToDatabase();
    // The first row of that board line; null when none.
    Entities::EntityPtr<Entities::Displayboard> getFromRowIndex(qint64 rowIndex) const;
    // The board of a row; null outside the rows.
    Entities::EntityPtr<Entities::Displayboard> get(int row) const;
    // The rows as the calling thread sees them.
    Entities::EntityList<Entities::Displayboard> rows() const;
    // Puts the boards in place of the race's stored boards and of the rows,
    // in one transaction; false (logged under operation) when it fails,
    // which keeps both. Without an open race the rows alone are replaced.
    bool replaceBoards(const Entities::EntityList<Entities::Displayboard>& boards,
                       const char* operation = "Kx::Qiv3::UI::DisplayboardsListModelEx::replaceBoards");

    // --- Exchange as JSON (displayboardsexchange.cpp) ---
    // The list as one "Displayboards" envelope; framed for the link when
    // framed is true. Empty (logged) on a failure.
    Q_INVOKABLE QString convertToJSonString(bool framed) const override;
    // Replaces the rows by those of the array. Every element is read and
    // checked first: one without a usable "RowIndex" (0 to 15) or
    // "DisplayboardIndex" is passed over (logged); repeated keys, a number
    // that is no integer or more boards than lines refuse the whole list
    // (logged, false), which keeps the rows. Any thread.
    bool convertJSonArray(const QJsonArray& array) override;
    bool convertFromJSonString(const QString& text) override;
    // Writes the list to the file: the file is replaced only by the whole
    // text; false when it cannot be written.
    Q_INVOKABLE bool exportToFile(const QString& fileName) const;
    // Replaces the list by the file's; a text that is no list of boards
    // changes nothing. False when the file cannot be read or its list is
    // refused.
    Q_INVOKABLE bool importFromFile(const QString& fileName);
    // A job on the global pool builds the framed text under the link's
    // send lock and announces it (netDataReady); nothing without an active
    // link.
    Q_INVOKABLE void sendNetData() override;

private:
    // A value that holds a whole number the number of a page can be.
    static bool isWholeNumber(const QVariant& value, qint64& number);
    // A value that names a board line, 0 to 15.
    static bool isBoardLine(const QVariant& value);
    // The line a board added to these boards takes; -1 when none is free.
    static qint64 lineForNewBoard(const Entities::EntityList<Entities::Displayboard>& boards);
    Entities::EntityList<Entities::Displayboard> storedBoardsOfRace() const;
    Entities::EntityPtr<Entities::Race> openRace() const;
    QVariant computedRole(const Entities::Displayboard& board, int role) const;
    // Only the boards of the list may connect, once the list names any.
    void publishAllowedPeers();

    QPointer<RunningRace> m_race;
    QPointer<FunctionDisplayboard> m_displayboard;
    RaceDataExchange::SendJobs m_sendJobs;
};

} // namespace Kx::Qiv3::UI
