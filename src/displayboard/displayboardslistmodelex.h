#pragma once

#include "core/entities/displayboard.h"
#include "core/entities/entityptr.h"
#include "events/displayboardlist.h"

#include <QJsonArray>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Kx::Qiv3::UI {

class BoardOutput;
class DeviceDisplayboard;
class RunningRace;

// The displayboards of the open race ("DisplayboardModel"). So far it keeps
// its rows in memory; storing them and showing them come with the
// displayboards.
class DisplayboardsListModelEx : public DisplayboardList
{
    Q_OBJECT

public:
    DisplayboardsListModelEx(RunningRace* race, BoardOutput* displayboard, QObject* parent = nullptr);

    Entities::EntityList<Entities::Displayboard> rows() const;

    // The list as one "Displayboards" envelope; framed for the link when
    // framed is true.
    QString convertToJSonString(bool framed) const override;
    // Replaces the rows by those of the array; an element without a usable
    // "RowIndex" or "DisplayboardIndex" is passed over.
    void convertJSonArray(const QJsonArray& array) override;
    // Built at once under the link's send lock: the list is short.
    void sendNetData() override;
    // Takes the list of a "Displayboards" envelope. A text that is no such
    // envelope is refused (logged) and the rows stay: false.
    bool convertFromJSonString(const QString& text) override;
    bool loadFromIdRace(const QVariant& idRace) override;
    // The first row of that board address; null when none.
    Entities::EntityPtr<Entities::Displayboard> getFromRowIndex(qint64 rowIndex) const;

private:
    void replaceRows(const Entities::EntityList<Entities::Displayboard>& rows);
    void storeRows(const Entities::EntityList<Entities::Displayboard>& rows);
    // Only the boards of the list may connect, once the list names any.
    void publishAllowedPeers();

    QPointer<RunningRace> m_race;
    QPointer<DeviceDisplayboard> m_displayboard;
    mutable QMutex m_mutex;
    Entities::EntityList<Entities::Displayboard> m_rows;
};

} // namespace Kx::Qiv3::UI
