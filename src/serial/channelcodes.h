#pragma once

#include <QByteArray>
#include <QMap>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The three-character code that names, in every serial record and text
// message, the input an event came from, by its physical channel code.
// Built once before any thread reads it and never changed afterwards, so
// that the timing threads read it without a lock.
class ChannelCodes
{
public:
    void build();
    // The code of a physical channel; empty when it has none.
    QByteArray code(int physicalChannel) const;
    // The first physical channel, from 0 up to the last one built, whose code
    // is the text; none when no channel has it.
    boost::optional<int> channelOf(const QByteArray& code) const;
    // The channels with an entry, those with an empty code included.
    int size() const { return m_codes.size(); }

private:
    QMap<int, QByteArray> m_codes;
};

} // namespace Kx::Qiv3::UI
