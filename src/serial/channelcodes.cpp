#include "serial/channelcodes.h"

namespace Kx::Qiv3::UI {

void ChannelCodes::build() {}

QByteArray ChannelCodes::code(int physicalChannel) const
{
    return m_codes.value(physicalChannel);
}

boost::optional<int> ChannelCodes::channelOf(const QByteArray& code) const
{
    Q_UNUSED(code)
    return boost::none;
}

} // namespace Kx::Qiv3::UI
