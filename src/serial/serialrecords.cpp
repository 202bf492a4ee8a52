#include "serial/serialrecords.h"

namespace Kx::Qiv3::UI::SerialRecords {

char programCharacter(int) { return ' '; }
boost::optional<uint> standardLogicalChannel(uint, bool) { return boost::none; }
QByteArray eventRecord(const EventFields&, Layout, const TimeStyle&) { return QByteArray(); }
QByteArray requestedRecord(const EventFields&, Layout, const TimeStyle&, char, uint, char, uint) { return QByteArray(); }
QByteArray runningTimeRecord(char, uint, char, qint64, uint, uint, const QByteArray&, const TimeStyle&) { return QByteArray(); }
QByteArray numberField(const boost::optional<uint>&) { return QByteArray(); }

} // namespace Kx::Qiv3::UI::SerialRecords
