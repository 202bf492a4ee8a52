#include "displayboard/functiondisplayboard.h"

namespace Kx::Qiv3::UI {

uint FunctionDisplayboard::getRankPosition(const boost::optional<uint>& /*bibNumber*/, uint /*logicalChannel*/,
                                           uint /*run*/, const boost::optional<uint>& /*group*/,
                                           const boost::optional<uint>& /*position*/,
                                           boost::optional<bool>* /*lapFlag*/, RankingPtr& /*rowBuffer*/,
                                           RankingPtr* /*row1*/, RankingPtr* /*row2*/, RankingPtr* /*row3*/)
{
    return 0;
}

} // namespace Kx::Qiv3::UI
