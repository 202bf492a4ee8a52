#pragma once

#include <QStandardItemModel>
#include <QString>

#include <functional>
#include <memory>

// Rows of a ranking as the rankings model gives them to a proxy, for the
// benchmarks of the reports and exports: bib i (from 1) ranked i-th, with
// the net time and gap the benchmark chooses.
namespace BenchRankingRows {

enum Role { PositionRole = Qt::UserRole + 1, BibRole, RunRole, NetTimeRole, GapRole, FlagRole, SurnameRole, NameRole };

inline std::unique_ptr<QStandardItemModel> model(int rows, const std::function<qint64(int bib)>& netTime,
                                                 const std::function<qint64(int bib)>& gap)
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setItemRoleNames({{PositionRole, "RankingPosition"},
                             {BibRole, "BibNumber"},
                             {RunRole, "Run"},
                             {NetTimeRole, "NetTime"},
                             {GapRole, "TimeGap"},
                             {FlagRole, "RankingFlag"},
                             {SurnameRole, "Surname"},
                             {NameRole, "Name"}});
    for (int bib = 1; bib <= rows; ++bib) {
        auto* item = new QStandardItem;
        item->setData(QString::number(bib), PositionRole);
        item->setData(bib, BibRole);
        item->setData(1, RunRole);
        item->setData(netTime(bib), NetTimeRole);
        item->setData(gap(bib), GapRole);
        item->setData(0, FlagRole);
        item->setData(QStringLiteral("Surname%1").arg(bib), SurnameRole);
        item->setData(QStringLiteral("Name"), NameRole);
        model->appendRow(item);
    }
    return model;
}

} // namespace BenchRankingRows
