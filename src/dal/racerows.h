#pragma once

#include "db/dao.h"
#include "db/querybuilder.h"

#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Dal_QxORM {

// The rows of one race, or of one run of it, in a table whose rows belong
// to a race (column idRace) and, where runs are asked for, to a run
// (column Run).
template <typename Persistent>
class RaceRows
{
public:
    static QueryBuilder where(const QVariant& idRace, const boost::optional<int>& run = boost::none)
    {
        QueryBuilder query;
        query.where(column(QStringLiteral("idRace"))).isEqualTo(idRace);
        if (run)
            query.and_(column(QStringLiteral("Run"))).isEqualTo(*run);
        return query;
    }

    static void remove(const QVariant& idRace, const boost::optional<int>& run = boost::none)
    {
        Dao::deleteByQuery<Persistent>(where(idRace, run));
    }

    static bool isEmpty(const QVariant& idRace) { return Dao::count<Persistent>(where(idRace)) == 0; }

private:
    static QString column(const QString& name) { return Persistent::table_name() + QLatin1Char('.') + name; }
};

} // namespace Kx::Qiv3::Dal_QxORM
