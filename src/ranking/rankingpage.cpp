/*
 * Offers a race's rankings as maps of text, type, run and sometimes group, and turns a chosen map
 * back into the model's filter and a new computation. It also ties the model to the race's events:
 * their change signals start a single-shot timer, whose timeout asks the model to rank again. The
 * timer, the connections and the followed events model are kept in the rankings model, so the page
 * object holds nothing but its reference.
 */
#include "ranking/rankingpage.h"

#include "events/eventslistmodelex.h"
#include "events/racestate.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingslistmodelex.h"

#include <QTimer>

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

RankingPage::RankingPage(RankingsListModelEx& model) : m_model(model) {}

QVariantList RankingPage::rankingChoices(const RaceState* race)
{
    QVariantList choices;
    if (!race)
        return choices;
    EventsListModelEx* events = race->eventsModel();
    // At least run 1 is offered, even without an events model. With two runs the list is Run 1,
    // Run 2, Total carrying run 2, then one entry for each run that has groups.
    const uint lastRun = std::max(1u, events ? events->getMaxRun() : 0u);
    for (uint run = 1; run <= lastRun; ++run)
        choices << rankingChoice(RankingsListModelEx::tr("Run %1").arg(run), Qiv3Enum::RANK_RUN, run);
    if (lastRun > 1)
        choices << rankingChoice(RankingsListModelEx::tr("Total"), Qiv3Enum::RANK_TOTAL, lastRun);
    const GroupsListModelEx* groups = race->groupsModel();
    for (uint run = 1; groups && run <= lastRun; ++run) {
        if (groups->count(run) == 0)
            continue;
        const QString text =
            lastRun > 1 ? RankingsListModelEx::tr("Groups, run %1").arg(run) : RankingsListModelEx::tr("Groups");
        // Group -1 asks for every group apart, not for one group.
        choices << rankingChoice(text, Qiv3Enum::RANK_RUN, run, -1);
    }
    return choices;
}

void RankingPage::showRanking(const QVariantMap& choice)
{
    m_model.resetFilter();
    m_model.setRankRun(choice.value(QStringLiteral("run"), 1u).toUInt());
    m_model.setRankResultType(Qiv3Enum::RankDisplayMode(choice.value(QStringLiteral("type"), 0).toInt()));
    m_model.setRankGroup(choice.value(QStringLiteral("group")));
    // The false keeps redoRanking from resetting the filter just set; the true has the athletes
    // refreshed too.
    m_model.redoRanking(true, false);
}

void RankingPage::setIsFollowingEvents(bool value)
{
    if (value == m_model.isFollowingEvents())
        return;
    stopFollowing();
    if (value && m_model.m_race && m_model.m_race->eventsModel()) {
        ensureFollowTimer();
        m_model.m_followedEvents = m_model.m_race->eventsModel();
        QTimer* timer = m_model.m_followTimer;
        // Each change starts the timer afresh, so a burst of events leads to one ranking,
        // FollowDelayMs after the last of them.
        const auto changed = [timer] { timer->start(); };
        QAbstractItemModel* events = m_model.m_followedEvents;
        m_model.m_followConnections << QObject::connect(events, &QAbstractItemModel::rowsInserted, &m_model, changed)
                                    << QObject::connect(events, &QAbstractItemModel::rowsRemoved, &m_model, changed)
                                    << QObject::connect(events, &QAbstractItemModel::dataChanged, &m_model, changed)
                                    << QObject::connect(events, &QAbstractItemModel::modelReset, &m_model, changed);
    } else if (m_model.m_followTimer) {
        // A timeout still pending would rank once more after following has ended.
        m_model.m_followTimer->stop();
    }
    emit m_model.isFollowingEventsChanged();
}

void RankingPage::ensureFollowTimer()
{
    if (m_model.m_followTimer)
        return;
    RankingsListModelEx* model = &m_model;
    model->m_followTimer = new QTimer(model);
    model->m_followTimer->setSingleShot(true);
    model->m_followTimer->setInterval(RankingsListModelEx::FollowDelayMs);
    // The lambda holds the model, not the page, so the timer may outlive this object.
    QObject::connect(model->m_followTimer, &QTimer::timeout, model, [model] { model->redoRanking(false, false); });
}

void RankingPage::stopFollowing()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_model.m_followConnections))
        QObject::disconnect(connection);
    m_model.m_followConnections.clear();
    m_model.m_followedEvents = nullptr;
}

} // namespace Kx::Qiv3::UI
