// The answers of the wireless timing devices, one parser per command code.
// A field whose mask bit is clear is an invalid value, or the default its
// answer gives.
#include "devices/btdeviceframe.h"
#include "devices/btdevices.h"

namespace Kx::Qiv3::UI {

namespace {

// Slot k's byte when bit (31 - k) is set.
QVariant byteIfMarked(const BTDeviceFrame& answer, int slot)
{
    // Slot 0 belongs to bit 31, the highest, and slot 3 to bit 28. The invalid value lets a
    // receiver tell a field that was not sent from one that holds 0.
    return answer.hasBit(31 - slot) ? QVariant(int(answer.byteAt(slot))) : QVariant();
}

// Whether slot k holds 1, when bit (31 - k) is set.
QVariant isOneIfMarked(const BTDeviceFrame& answer, int slot)
{
    return answer.hasBit(31 - slot) ? QVariant(answer.byteAt(slot) == 1) : QVariant();
}

// The same, false when the bit is clear.
bool isOne(const BTDeviceFrame& answer, int slot)
{
    // A plain bool, so a field that was not sent and one holding another number both come out as
    // false.
    return answer.hasBit(31 - slot) && answer.byteAt(slot) == 1;
}

// Two slots from k on, both marked.
bool hasPair(const BTDeviceFrame& answer, int slot)
{
    // For slot 2 these are bits 29 and 28. A 16-bit value is read only when both of its bytes are
    // marked.
    return answer.hasBits(31 - slot, 30 - slot);
}

} // namespace

// The signal goes out even when fields are missing; those arrive as empty strings.
bool BTDevices::receiveHwInfo(const BTDeviceFrame& answer)
{
    QString serialNumber;
    QString versionNumber;
    QString productType;
    if (hasPair(answer, 2))
        serialNumber = QString::number(answer.unsigned16(2));
    // Slots 7 to 9 are bits 24 to 22. The version is built only from all three numbers, so it is
    // never shown in part.
    if (answer.hasBits(24, 22)) {
        versionNumber = QStringLiteral("%1.%2.%3")
                            .arg(answer.byteAt(7))
                            .arg(answer.byteAt(8))
                            .arg(answer.byteAt(9));
    }
    if (answer.hasBit(21)) {
        // Read as a text: it ends at its first NUL.
        QByteArray raw = answer.bytes(10, 8);
        // A text that fills all eight bytes has no NUL: the index is -1 and nothing is cut.
        // Trimming comes after the cut, so it also removes blanks that stood before the NUL.
        const int end = raw.indexOf('\0');
        if (end >= 0)
            raw.truncate(end);
        productType = QString::fromLatin1(raw.trimmed());
    }
    emit receivedHwInfo(serialNumber, versionNumber, productType);
    return true;
}

bool BTDevices::receiveBatteryInfo(const BTDeviceFrame& answer)
{
    // Only the sign of the 16-bit value counts: -120 means not connected, 0 and 350 mean
    // connected.
    const QVariant isConnectedPowerSupply = hasPair(answer, 2) ? QVariant(answer.signed16(2) >= 0) : QVariant();
    const QVariant batteryPerc = hasPair(answer, 8) ? QVariant(int(answer.signed16(8))) : QVariant();
    // "QNR" answers carry the two external power modes in slots 17 and 18, the other devices in 21
    // and 22. The answer itself is not asked which device sent it; the selection decides.
    const bool isLineInput = selectedDevice() == QLatin1String("QNR");
    emit receivedBatteryInfo(batteryPerc, isConnectedPowerSupply, byteIfMarked(answer, isLineInput ? 17 : 21),
                             byteIfMarked(answer, isLineInput ? 18 : 22));
    return true;
}

bool BTDevices::receiveRadioSettings(const BTDeviceFrame& answer)
{
    const QVariant radioMode = byteIfMarked(answer, 1);
    const QVariant txPackets = byteIfMarked(answer, 2);
    const QVariant radioFrequency = byteIfMarked(answer, 3);
    // For this model the 500 mW flag is fixed to false and the radio to enabled, whatever the
    // answer holds in those slots.
    if (selectedDeviceModel() == QLatin1String("MRV004")) {
        const bool lbt = answer.hasBit(21) && answer.byteAt(13) == 1;
        emit receivedRadioSettings(radioFrequency, radioMode, txPackets, lbt, false, true);
        return true;
    }
    // Any value but 0 counts as enabled. Without both bytes the state stays invalid, unlike the
    // two flags below, which fall back to false.
    const QVariant isRadioEnabled = hasPair(answer, 4) ? QVariant(answer.unsigned16(4) != 0) : QVariant();
    emit receivedRadioSettings(radioFrequency, radioMode, txPackets, isOne(answer, 13), isOne(answer, 8),
                               isRadioEnabled);
    return true;
}

bool BTDevices::receiveDeviceSettings(const BTDeviceFrame& answer)
{
    // Read once, so a page that changes the selection meanwhile cannot mix two layouts in one
    // answer. With any other device code nothing is announced, yet the answer counts as taken.
    const QString device = selectedDevice();
    if (device == QLatin1String("MRV")) {
        const QVariant type = answer.hasBit(30) ? QVariant(answer.byteAt(1) & 0x0F) : QVariant();
        emit receivedDeviceSettingsMiravo(byteIfMarked(answer, 0), type, byteIfMarked(answer, 2),
                                          isOne(answer, 3), isOne(answer, 4), byteIfMarked(answer, 5));
    } else if (device == QLatin1String("SRV")) {
        // One byte carries both types, red in the high half and green in the low: 0x35 gives red 3
        // and green 5.
        const bool hasTypes = answer.hasBit(30);
        const QVariant typeRed = hasTypes ? QVariant(answer.byteAt(1) >> 4) : QVariant();
        const QVariant typeGreen = hasTypes ? QVariant(answer.byteAt(1) & 0x0F) : QVariant();
        const QVariant typeReceiver = answer.hasBit(25) ? QVariant(answer.byteAt(6) & 0x01) : QVariant();
        emit receivedDeviceSettingsSarvel(byteIfMarked(answer, 0), byteIfMarked(answer, 2), typeRed, typeGreen,
                                          typeReceiver);
    } else if (device == QLatin1String("QNR")) {
        emit receivedDeviceSettingsQuellinRadio(byteIfMarked(answer, 0));
    }
    return true;
}

bool BTDevices::receiveLineSettings(const BTDeviceFrame& answer)
{
    const QString device = selectedDevice();
    if (device == QLatin1String("MRV")) {
        const int deadTime = hasPair(answer, 2) ? int(answer.unsigned16(2)) : 0;
        emit receivedLineSettings(0, false, deadTime, isOne(answer, 0));
    } else if (device == QLatin1String("SRV")) {
        for (int line = 0; line < 2; ++line) {
            // An unmarked line is announced as normally open here, while the twelve-line device
            // below skips it.
            const bool isNormallyOpen = !answer.hasBit(31 - line) || answer.byteAt(line) == 0;
            const int deadSlot = 4 + 2 * line;
            const int deadTime = hasPair(answer, deadSlot) ? int(answer.unsigned16(deadSlot)) : 0;
            emit receivedLineSettings(line, isNormallyOpen, deadTime, false);
        }
    } else if (device == QLatin1String("QNR")) {
        for (int line = 0; line < 12; ++line) {
            if (answer.hasBit(31 - line))
                emit receivedLineSettings(line, answer.byteAt(line) == 0, 0, false);
        }
    }
    return true;
}

bool BTDevices::receiveGPSInfo(const BTDeviceFrame& answer)
{
    emit receivedGPSInfo(byteIfMarked(answer, 0), byteIfMarked(answer, 1), byteIfMarked(answer, 2),
                         byteIfMarked(answer, 3), isOneIfMarked(answer, 4), isOneIfMarked(answer, 5),
                         byteIfMarked(answer, 6));
    return true;
}

bool BTDevices::receiveTrackingSettings(const BTDeviceFrame& answer)
{
    static const QStringList trackingModels{QStringLiteral("MRV"), QStringLiteral("MRV1"), QStringLiteral("MRV002"),
                                            QStringLiteral("SRV"), QStringLiteral("SRV1")};
    // Compared with the model, not the device type: "MRV004" is not in the list, so its answer is
    // taken without a signal.
    if (trackingModels.contains(selectedDeviceModel()))
        emit receivedQuessaTrackingSettingsNelvora(byteIfMarked(answer, 0));
    return true;
}

bool BTDevices::receivePHTCBRD(const BTDeviceFrame& answer)
{
    // The signal carries a plain int, which cannot say "not sent", so an unmarked field gives no
    // signal at all.
    if (answer.hasBit(31))
        emit receivedPHTCBRD(answer.byteAt(0));
    return true;
}

bool BTDevices::receivePIN(const BTDeviceFrame& answer)
{
    // The PIN fills slots 12 to 15, bits 19 to 16; it is announced whole or not at all.
    if (answer.hasBits(19, 16))
        emit receivedPIN(int(quint32(answer.value(12, 4))));
    return true;
}

bool BTDevices::receiveSetPINOk(const BTDeviceFrame&)
{
    emit receivedSetPINOk();
    return true;
}

bool BTDevices::receiveSyncInformation(const BTDeviceFrame& answer)
{
    // The time difference is one 64-bit number in slots 1 to 8, bits 30 to 23, so the status
    // follows in slot 9.
    const QVariant diffTime = answer.hasBits(30, 23) ? QVariant(qlonglong(answer.value(1, 8))) : QVariant();
    emit receiveBTSyncInformation(byteIfMarked(answer, 0), diffTime, byteIfMarked(answer, 9));
    return true;
}

bool BTDevices::receiveIgnored(const BTDeviceFrame&)
{
    // Returning true marks the answer as taken, though nothing is read or announced.
    return true;
}

} // namespace Kx::Qiv3::UI
