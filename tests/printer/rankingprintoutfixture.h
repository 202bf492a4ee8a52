#pragma once

// A race of a race file attached to a printer whose paper the test reads,
// and a ranking proxy over rows the test writes: the rows carry the rank
// and event flags of any section, which timing alone rarely produces.
#include "../race/racefilefixture.h"
#include "paperrecorder.h"
#include "proxysourcemodel.h"

#include "core/corecontext.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "printer/printer.h"
#include "racedata/groupslistmodelex.h"
#include "ranking/rankingproxymodel.h"
#include "ranking/rankingslistmodelex.h"

#include <QRegularExpression>

#include <initializer_list>
#include <memory>
#include <string>

namespace rankingprintout_fixture {

using namespace Kx::Qiv3;
using UI::Printer;
using UI::TestPaper::PaperRecorder;

namespace KT = Kx::Qiv3::Test;

constexpr qint64 SecondTicks = 50000;

// One ranking row as the model gives it; an empty text is an absent value.
struct Rank
{
    QString position{};
    QString bib{};
    QString netTime{};
    QString timeGap{};
    qint64 rankingFlag = 0;
    QString run = QStringLiteral("1");
    QString surname{};
    QString name{};
    QString nation{};
    QString penalty{};
    QString group{};
    QString challenge{};
    qint64 flag = 0;
};

// Whole seconds as the tick text of a NetTime or TimeGap role.
inline QString ticks(double seconds)
{
    return QString::number(qint64(seconds * SecondTicks));
}

enum RankRole {
    PositionRole = Qt::UserRole + 1,
    BibRole,
    RunRole,
    NetTimeRole,
    GapRole,
    RankingFlagRole,
    SurnameRole,
    NameRole,
    NationRole,
    PenaltyRole,
    GroupRole,
    ChallengeRole,
    FlagRole,
};

inline QHash<int, QByteArray> rankRoles()
{
    return {{PositionRole, "RankingPosition"}, {BibRole, "BibNumber"},     {RunRole, "Run"},
            {NetTimeRole, "NetTime"},          {GapRole, "TimeGap"},         {RankingFlagRole, "RankingFlag"},
            {SurnameRole, "Surname"},          {NameRole, "Name"},           {NationRole, "Nation"},
            {PenaltyRole, "Penalty"},          {GroupRole, "RankingGroup"},  {ChallengeRole, "Challenge"},
            {FlagRole, "Flag"}};
}

inline QVariant valueOf(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

inline KT::ProxySourceModel::Row rowOf(const Rank& rank)
{
    return {{PositionRole, valueOf(rank.position)}, {BibRole, valueOf(rank.bib)},
            {RunRole, valueOf(rank.run)},           {NetTimeRole, valueOf(rank.netTime)},
            {GapRole, valueOf(rank.timeGap)},       {RankingFlagRole, rank.rankingFlag},
            {SurnameRole, valueOf(rank.surname)},   {NameRole, valueOf(rank.name)},
            {NationRole, valueOf(rank.nation)},     {PenaltyRole, valueOf(rank.penalty)},
            {GroupRole, valueOf(rank.group)},       {ChallengeRole, valueOf(rank.challenge)},
            {FlagRole, rank.flag}};
}

class RankingPrintoutTest : public KT::RaceFileTest
{
protected:
    void TearDown() override
    {
        closeFixture();
        RaceFileTest::TearDown();
    }

    void openFixture(const char* configuration)
    {
        closeFixture();
        stored = KT::RaceFileTest::storeRace(QString::fromLatin1(configuration));
        race = QSharedPointer<UI::RunningRace>(openRace(stored).release());
        UI::CoreContext::setOpenRace(race);
        race->setRankingModel(std::make_unique<UI::RankingsListModelEx>(race.data()));
        printer.setRunningRace(race.data());
        printer.setModels(race->eventsModel(), race->groupsModel(), race->rankingModel(), nullptr, nullptr);
        printer.setIsPrintGap(true);
        proxy.setSource(&source);
        proxy.componentComplete();
    }

    void closeFixture()
    {
        if (!race)
            return;
        printer.setModels(nullptr, nullptr, nullptr, nullptr, nullptr);
        printer.setRunningRace(nullptr);
        UI::CoreContext::setOpenRace(nullptr);
        close(race);
    }

    void setRows(std::initializer_list<Rank> ranks)
    {
        QVector<KT::ProxySourceModel::Row> rows;
        for (const Rank& rank : ranks)
            rows.append(rowOf(rank));
        source.reset(rows);
    }

    // The ranking as printed, saved under the name; the date and the hour of
    // the footer read "<date>" and "<hour>".
    QStringList print(const QString& name, bool allLaps = false)
    {
        paper.clear();
        printer.printRanking(&proxy, QStringLiteral("Ranking"), allLaps);
        paper.save(name);
        QStringList lines = paper.lines();
        for (QString& line : lines) {
            line.replace(QRegularExpression(QStringLiteral("^Date: .*")), QStringLiteral("Date: <date>"));
            line.replace(QRegularExpression(QStringLiteral("^Hour: .*")), QStringLiteral("Hour: <hour>"));
        }
        return lines;
    }

    // The lines of the rows: what follows the header message, without the
    // footer.
    static QStringList body(const QStringList& lines)
    {
        const int first = int(lines.indexOf(QStringLiteral("Ranking"))) + 1;
        const int footer = int(lines.indexOf(QStringLiteral("Date: <date>")));
        return lines.mid(first, footer - first - 1);
    }

    static std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

    Entities::EntityPtr<Entities::Race> stored;
    QSharedPointer<UI::RunningRace> race;
    Printer printer;
    PaperRecorder paper{printer};
    KT::ProxySourceModel source{rankRoles()};
    UI::RankingProxyModel proxy;
};

} // namespace rankingprintout_fixture
