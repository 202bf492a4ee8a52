#pragma once

#include "biz/displayboardslistmodel.h"

#include <QJsonArray>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

// The displayboard list of the open race, and how the race saves and loads
// it with its settings: one "Displayboards" text. The displayboard subsystem
// implements it; the race owns it and publishes it as "DisplayboardModel".
class DisplayboardList : public Biz::DisplayboardsListModel
{
    Q_OBJECT

public:
    DisplayboardList(QObject* parent, DataSource dataSource, bool refreshNow)
        : Biz::DisplayboardsListModel(parent, std::move(dataSource), refreshNow)
    {
    }

    // The list as one "Displayboards" envelope; framed for the link when
    // framed is true.
    virtual QString convertToJSonString(bool framed) const = 0;
    // Takes the list of a "Displayboards" envelope. A text that is no such
    // envelope is refused (logged) and the rows stay: false.
    virtual bool convertFromJSonString(const QString& text) = 0;
    // Replaces the rows by the boards stored for the race; false (logged)
    // when they cannot be read.
    virtual bool loadFromIdRace(const QVariant& idRace) = 0;
    // Replaces the rows by the records a linked device sent; false (logged)
    // when the records are refused, which keeps the rows.
    virtual bool convertJSonArray(const QJsonArray& array) = 0;
    // Announces the whole list for the linked devices (netDataReady) while
    // the race's link is active; nothing otherwise.
    Q_INVOKABLE virtual void sendNetData() = 0;

signals:
    void netDataReady(QString netData);
};

} // namespace Kx::Qiv3::UI
