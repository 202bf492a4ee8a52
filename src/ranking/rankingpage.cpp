// What the rankings page asks of its model: the rankings it can offer for
// the open race, one of them ranked, and the model ranking again as the
// race's events change while the page is shown.
#include "ranking/rankingslistmodelex.h"

#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "racedata/groupslistmodelex.h"

#include <algorithm>

namespace Kx::Qiv3::UI {

namespace {

QVariantMap rankingChoice(const QString& text, Qiv3Enum::RankDisplayMode type, uint run, const QVariant& group = QVariant())
{
    QVariantMap entry{{QStringLiteral("text"), text}, {QStringLiteral("type"), int(type)},
                      {QStringLiteral("run"), run}};
    if (group.isValid())
        entry.insert(QStringLiteral("group"), group);
    return entry;
}

} // namespace

QVariantList RankingsListModelEx::rankingChoices() const
{
    QVariantList choices;
    if (!m_race)
        return choices;
    EventsListModelEx* events = m_race->eventsModel();
    const uint lastRun = std::max(1u, events ? events->getMaxRun() : 0u);
    for (uint run = 1; run <= lastRun; ++run)
        choices << rankingChoice(tr("Run %1").arg(run), Qiv3Enum::RANK_RUN, run);
    if (lastRun > 1)
        choices << rankingChoice(tr("Total"), Qiv3Enum::RANK_TOTAL, lastRun);
    const GroupsListModelEx* groups = m_race->groupsModel();
    for (uint run = 1; groups && run <= lastRun; ++run) {
        if (groups->count(run) == 0)
            continue;
        const QString text = lastRun > 1 ? tr("Groups, run %1").arg(run) : tr("Groups");
        choices << rankingChoice(text, Qiv3Enum::RANK_RUN, run, -1);
    }
    return choices;
}

void RankingsListModelEx::showRanking(const QVariantMap& choice)
{
    resetFilter();
    setRankRun(choice.value(QStringLiteral("run"), 1u).toUInt());
    setRankResultType(Qiv3Enum::RankDisplayMode(choice.value(QStringLiteral("type"), 0).toInt()));
    setRankGroup(choice.value(QStringLiteral("group")));
    redoRanking(true, false);
}

void RankingsListModelEx::setIsFollowingEvents(bool value)
{
    if (value == isFollowingEvents())
        return;
    for (const QMetaObject::Connection& connection : qAsConst(m_followConnections))
        disconnect(connection);
    m_followConnections.clear();
    m_followedEvents = nullptr;
    if (value && m_race && m_race->eventsModel()) {
        if (!m_followTimer) {
            m_followTimer = new QTimer(this);
            m_followTimer->setSingleShot(true);
            m_followTimer->setInterval(FollowDelayMs);
            connect(m_followTimer, &QTimer::timeout, this, [this] { redoRanking(false, false); });
        }
        m_followedEvents = m_race->eventsModel();
        const auto changed = [this] { m_followTimer->start(); };
        m_followConnections << connect(m_followedEvents, &QAbstractItemModel::rowsInserted, this, changed)
                            << connect(m_followedEvents, &QAbstractItemModel::rowsRemoved, this, changed)
                            << connect(m_followedEvents, &QAbstractItemModel::dataChanged, this, changed)
                            << connect(m_followedEvents, &QAbstractItemModel::modelReset, this, changed);
    } else if (m_followTimer) {
        m_followTimer->stop();
    }
    emit isFollowingEventsChanged();
}

} // namespace Kx::Qiv3::UI
