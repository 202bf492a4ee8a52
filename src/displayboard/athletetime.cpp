#include "displayboard/functiondisplayboard.h"

namespace Kx::Qiv3::UI {

void FunctionDisplayboard::showAthleteTime(const DisplayboardCommand& /*command*/, boost::optional<qint64>* time,
                                           uint /*computeOnly*/, const boost::optional<uint>& /*address*/,
                                           uint /*position*/, boost::optional<uint> /*format*/, Result* result,
                                           qint64* penalty, uint* precision, qint64* extraTime)
{
    if (time)
        *time = boost::none;
    if (result)
        result->reset();
    if (penalty)
        *penalty = 0;
    if (precision)
        *precision = raceTimePrecision();
    if (extraTime)
        *extraTime = 0;
}

void FunctionDisplayboard::getCurrentAthleteTime(DisplayboardCommand /*command*/,
                                                 const boost::optional<uint>& /*address*/,
                                                 boost::optional<qint64>* time, qint64* /*penalty*/,
                                                 uint* /*penaltyPrecision*/, double* /*points*/)
{
    if (time)
        *time = qint64(0);
}

uint FunctionDisplayboard::getDisplayTrack(const boost::optional<uint>& /*status1*/,
                                           const boost::optional<uint>& /*status2*/) const
{
    return 0;
}

} // namespace Kx::Qiv3::UI
