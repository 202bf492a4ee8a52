#include "serial/channelcodes.h"

namespace Kx::Qiv3::UI {

namespace {

constexpr int PodBlockStart = 16;
constexpr int PodBlockSize = 16;
constexpr int PodInputsWithCode = 8;
constexpr int PodCount = 10;
constexpr int RadioBaseStart = 176;
constexpr int SecondBaseStart = 192;
constexpr int LinkCodesStart = 217;
constexpr int RadioSerialStart = 224;
constexpr int RadioSerialCount = 64;
constexpr int BluetoothStart = 544;
constexpr int BlockSize = 16;
// The last channel any code can name: the reverse search stops here.
constexpr int LastSearchedChannel = 559;

QByteArray threeDigits(int number)
{
    return QByteArray::number(number).rightJustified(3, '0');
}

} // namespace

void ChannelCodes::build()
{
    m_codes.clear();
    m_codes.insert(0, QByteArray());
    const char* const fixedCodes[] = {"000", "001", "015", "016", "100", "101",
                                      "115", "116", "200", "300", "301", "315"};
    int channel = 1;
    for (const char* fixedCode : fixedCodes)
        m_codes.insert(channel++, fixedCode);
    for (; channel < PodBlockStart; ++channel)
        m_codes.insert(channel, QByteArray());

    for (int pod = 0; pod < PodCount; ++pod) {
        for (int input = 0; input < PodBlockSize; ++input) {
            const int podChannel = PodBlockStart + PodBlockSize * pod + input;
            m_codes.insert(podChannel, input < PodInputsWithCode ? threeDigits(400 + 10 * pod + input) : QByteArray());
        }
    }
    // The radio blocks count on without a gap: the bases, then the radio
    // serial and second radio blocks, then the Bluetooth devices.
    for (int offset = 0; offset < BlockSize; ++offset)
        m_codes.insert(RadioBaseStart + offset, threeDigits(500 + offset));
    for (int offset = 0; offset < RadioSerialCount; ++offset)
        m_codes.insert(RadioSerialStart + offset, threeDigits(516 + offset));
    for (int offset = 0; offset < BlockSize; ++offset)
        m_codes.insert(BluetoothStart + offset, threeDigits(580 + offset));
    for (int offset = 0; offset < BlockSize; ++offset)
        m_codes.insert(SecondBaseStart + offset, threeDigits(600 + offset));

    m_codes.insert(LinkCodesStart, "900");
    m_codes.insert(LinkCodesStart + 1, "901");
    for (int linkChannel = LinkCodesStart + 2; linkChannel < RadioSerialStart; ++linkChannel)
        m_codes.insert(linkChannel, QByteArray());
}

// value() rather than the subscript: the table is read by many threads at
// once and must never grow on a read.
QByteArray ChannelCodes::code(int physicalChannel) const
{
    return m_codes.value(physicalChannel);
}

boost::optional<int> ChannelCodes::channelOf(const QByteArray& code) const
{
    if (code.isEmpty())
        return boost::none;
    for (auto entry = m_codes.cbegin(); entry != m_codes.cend() && entry.key() <= LastSearchedChannel; ++entry) {
        if (entry.value() == code)
            return entry.key();
    }
    return boost::none;
}

} // namespace Kx::Qiv3::UI
