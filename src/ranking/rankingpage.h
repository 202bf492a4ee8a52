#pragma once

#include <QVariant>

namespace Kx::Qiv3::UI {

class RankingsListModelEx;
class RaceState;

// What the rankings page asks of its model: the rankings it can offer for
// the open race, one of them ranked, and the model ranking again as the
// race's events change while the page is shown. Works on the model's own
// state, on the thread the model's caller runs on.
class RankingPage
{
public:
    explicit RankingPage(RankingsListModelEx& model);

    // See RankingsListModelEx::rankingChoices; none without a race.
    static QVariantList rankingChoices(const RaceState* race);
    void showRanking(const QVariantMap& choice);
    void setIsFollowingEvents(bool value);

private:
    // The follow timer, made on first use, owned by the model.
    void ensureFollowTimer();
    void stopFollowing();

    RankingsListModelEx& m_model;
};

} // namespace Kx::Qiv3::UI
