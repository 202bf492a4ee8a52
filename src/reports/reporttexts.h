#pragma once

#include "core/qiv3enum.h"

#include <QColor>
#include <QString>

namespace Kx::Qiv3::UI {

// The texts and colours the reports' contents share.
namespace ReportTexts {

// A text of the reports' contents, translated in their context.
QString text(const char* source, const char* disambiguation = nullptr);

// The status a result shows in place of its time: disqualified, deleted
// (only when withDeleted), did not finish, did not start, in that order;
// empty for none.
QString statusOf(qint64 rankFlags, bool withDeleted);

// The rank flags of a result out of the ranking (deleted, disqualified,
// did not finish, did not start): it shows no penalty and no gap.
constexpr qint64 OutOfRankingFlags =
    Qiv3Enum::QRANK_EL | Qiv3Enum::QRANK_SQ | Qiv3Enum::QRANK_NA | Qiv3Enum::QRANK_NP;

// The user interface gets a turn every so many rows of a report.
constexpr int RowsPerTurn = 10;

const QColor& green();
const QColor& red();
const QColor& grey();

} // namespace ReportTexts

} // namespace Kx::Qiv3::UI
