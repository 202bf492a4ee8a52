#pragma once

#include "biz/athleteslistmodel.h"
#include "racedata/racedatamodel.h"

#include <QHash>
#include <QMutex>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The athletes of the open race ("AthletesModel"), one row per athlete in
// bib order, with the athlete's name by bib for every printout, board and
// worker that shows one. A bib stored as -1 is an athlete without bib: it
// shows empty, and clearing a bib stores -1.
class AthletesListModelEx : public RaceDataModel<Biz::AthletesListModel>
{
    Q_OBJECT
    KX_RACE_DATA_EXCHANGE

public:
    explicit AthletesListModelEx(RaceState* race, QObject* parent = nullptr);
    ~AthletesListModelEx() override;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The race's athlete with the bib; null when none, when two share it and
    // after a failure. Any thread.
    Entities::EntityPtr<Entities::Athlete> getAthleteByBibNumber(uint bibNumber);
    // "SURNAME Name" of the bib's athlete; the empty text without one.
    Q_INVOKABLE QString getName(const QVariant& bibNumber);
    // "SURNAME Name" of the athlete of a bib in a run, trimmed; the empty
    // text without one and after a failure (logged). In a pursuit
    // (Gundersen) single-start race the bib of a run is the athlete's own
    // bib that its starting-list entry keeps. Any thread.
    QString getNameByBibNumber(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run);
    // The same with the name's first letter upper-cased, and the athlete's
    // nation; false (both empty) without an athlete.
    bool getNameByBibNumber(const boost::optional<uint>& bibNumber, const boost::optional<uint>& run, QString& name,
                            QString& nation);

    // Stores the athlete and appends its row, from any thread; null when it
    // could not be stored.
    Entities::EntityPtr<Entities::Athlete> addFromThread(const Entities::EntityPtr<Entities::Athlete>& athlete);

    Q_INVOKABLE bool isEmpty(const QVariant& idRace) { return RaceDataModel::isEmpty(idRace); }
    // Deletes the open race's athletes without bib (none or 0); an athlete
    // whose bib was cleared here (-1) stays. The list is not read again.
    Q_INVOKABLE void removeEmptyValues();
    // The lists that show athletes' names read them again: the starting
    // lists and the real-time ranking (a swimming race has no starting lists
    // or ranking of athletes) and the results. After an import and when the
    // athletes page is left.
    Q_INVOKABLE void refreshAthleteLists();
    Q_INVOKABLE bool loadFromIdRace(const QVariant& idRace) { return RaceDataModel::loadFromIdRace(idRace); }
    Q_INVOKABLE void saveListToDatabase() { RaceDataModel::saveListToDatabase(); }

protected:
    QString exchangeType() const override;
    void importDone() override;
    // Every change of the rows may change whom a bib names.
    void itemsChanged(ItemsChange kind, int first, int last,
                      const Entities::EntityList<Entities::Athlete>& entities) override;

private:
    // The athlete's bib of a bib in a run: in a pursuit race the entry's
    // own bib (Aux) of that run.
    uint athleteBib(uint bibNumber, const boost::optional<uint>& run) const;
    // The athlete of a bib in a run; null without one and after a failure.
    Entities::EntityPtr<Entities::Athlete> athleteOf(const boost::optional<uint>& bibNumber,
                                                     const boost::optional<uint>& run);
    bool isPursuitRace() const;
    void forgetAthletesByBib();

    // The athletes found by bib (null: none, or two share it), kept until
    // the rows change: the boards ask for the same names on every refresh.
    // A lookup that began before a change is not kept.
    QMutex m_byBibMutex;
    QHash<uint, Entities::EntityPtr<Entities::Athlete>> m_byBib;
    quint64 m_byBibGeneration = 0;
};

} // namespace Kx::Qiv3::UI
