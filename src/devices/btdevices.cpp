/*
 * Turns requests into command frames and sorts the devices' answers. A send method emits its frame
 * through bluetoothDataReady and returns without waiting; the answer arrives later in parseData(),
 * which picks a receive method by the frame's code. Apart from the bib number, commands go to the
 * address selected at the moment of sending. A set command marks only the slots it fills, so the
 * same code serves several settings. The selection is shared state behind one mutex, and its
 * change signals go out after the lock is released.
 */
#include "devices/btdevices.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "devices/btdeviceframe.h"
#include "devices/logcategories.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

namespace {

using Field = BTDeviceFrame::Field;

constexpr int DefaultOrangeLedMs = 2000;
constexpr uint LargestBibNumber = 999;
constexpr int ErrorMessageMs = 5000;
const char* const ErrorColor = "#d12f2f";

// A switch travels as a whole slot holding 0 or 1.
quint32 bit(bool value)
{
    return value ? 1U : 0U;
}

QString errorText(int number)
{
    switch (number) {
    case 1:
        return QStringLiteral("Command error");
    case 2:
        return QStringLiteral("Length error");
    case 3:
        return QStringLiteral("Checksum error");
    case 4:
        return QStringLiteral("Parameters error");
    case 5:
        return QStringLiteral("Ascii hex error");
    default:
        // 48 is the code of the character 0, so number 7 gives "Generic error 7".
        return QStringLiteral("Generic error ") + QChar(48 + number);
    }
}

} // namespace

BTDevices::BTDevices(QObject* parent) : QObject(parent) {}

// --- Selection ---

void BTDevices::setSelection(QString& member, const QString& value, void (BTDevices::*changed)())
{
    {
        // Comparing and storing happen under one lock, so two threads that set the same value at
        // once cause a single signal.
        QMutexLocker lock(&m_selectionMutex);
        if (member == value)
            return;
        member = value;
    }
    // Emitted outside the lock, because a slot called directly may read the selection, and the
    // getters take the same mutex.
    emit(this->*changed)();
}

QString BTDevices::selectedDevice() const
{
    QMutexLocker lock(&m_selectionMutex);
    return m_selectedDevice;
}

void BTDevices::setSelectedDevice(const QString& value)
{
    // The member is only passed by reference here; it is first read under the lock in
    // setSelection().
    setSelection(m_selectedDevice, value, &BTDevices::selectedDeviceChanged);
}

QString BTDevices::selectedDeviceModel() const
{
    QMutexLocker lock(&m_selectionMutex);
    return m_selectedDeviceModel;
}

void BTDevices::setSelectedDeviceModel(const QString& value)
{
    setSelection(m_selectedDeviceModel, value, &BTDevices::selectedDeviceModelChanged);
}

QString BTDevices::selectedDeviceAddress() const
{
    QMutexLocker lock(&m_selectionMutex);
    return m_selectedDeviceAddress;
}

void BTDevices::setSelectedDeviceAddress(const QString& value)
{
    setSelection(m_selectedDeviceAddress, value, &BTDevices::selectedDeviceAddressChanged);
}

// --- Commands ---

void BTDevices::send(const QByteArray& frame)
{
    // The empty middle argument is the device type: the frame is meant for one address. With
    // nothing selected the address is empty too.
    emit bluetoothDataReady(frame, QString(), selectedDeviceAddress());
}

void BTDevices::sendGetHwInfo()
{
    // The answer carries the same code, by which parseData() finds receiveHwInfo().
    send(BTDeviceFrame::readCommand("0009"));
}

void BTDevices::sendGetBatteryInfo()
{
    send(BTDeviceFrame::readCommand("2006"));
}

void BTDevices::sendGetRadioSettings()
{
    send(BTDeviceFrame::readCommand("2000"));
}

void BTDevices::sendGetDeviceSettings()
{
    send(BTDeviceFrame::readCommand("2004"));
}

// The start of the type decides which slots hold the time. For "SRV", 2000 ms is 0x07D0, so slot 8
// gets "07" and slot 9 "D0". Two bytes hold up to 65535; 70000 would go out as 4464. Other types
// get the bare code without mask or slots.
void BTDevices::sendSetOrangeLed(QString deviceType, int ms)
{
    if (deviceType.startsWith(QLatin1String("SRV")))
        send(BTDeviceFrame::setCommand("2005", {Field{8, 2, quint32(ms)}}));
    else if (deviceType.startsWith(QLatin1String("MRV")))
        send(BTDeviceFrame::setCommand("2005", {Field{6, 2, quint32(ms)}}));
    else if (deviceType.startsWith(QLatin1String("QNR")))
        send(BTDeviceFrame::setCommand("2005", {Field{1, 2, quint32(ms)}}));
    else
        send(BTDeviceFrame::readCommand("2005"));
}

void BTDevices::sendSetOrangeLed(QString deviceType)
{
    sendSetOrangeLed(deviceType, DefaultOrangeLedMs);
}

void BTDevices::sendSetBuzzerMode(bool buzzerMode)
{
    // Slot 8 is also where the LED time of an "SRV" device starts. The meaning of a slot under
    // code 2005 depends on the device, and the type is not checked here.
    send(BTDeviceFrame::setCommand("2005", {Field{8, 1, bit(buzzerMode)}}));
}

void BTDevices::sendGetLinesSettings()
{
    send(BTDeviceFrame::readCommand("2008"));
}

void BTDevices::sendGetGPSInfo()
{
    send(BTDeviceFrame::readCommand("201A"));
}

void BTDevices::sendGetQuessaTrackingSettings()
{
    send(BTDeviceFrame::readCommand("200E"));
}

void BTDevices::sendGetPHTCBRD()
{
    send(BTDeviceFrame::readCommand("2002"));
}

void BTDevices::sendGetPIN()
{
    send(BTDeviceFrame::readCommand("200A"));
}

void BTDevices::sendSetRadioFrequency(int radioFrequency)
{
    // One slot carries the low 8 bits only, so 256 would be sent as 0. The same holds for the
    // other one-byte settings.
    send(BTDeviceFrame::setCommand("2001", {Field{0, 1, quint32(radioFrequency)}}));
}

void BTDevices::sendSetRadioTxPackets(int txPackets)
{
    send(BTDeviceFrame::setCommand("2001", {Field{1, 1, quint32(txPackets)}}));
}

void BTDevices::sendSetRadioIsEnabled500mW(bool isEnabled500mW)
{
    send(BTDeviceFrame::setCommand("2001", {Field{2, 1, bit(isEnabled500mW)}}));
}

// The one model that keeps the listen-before-talk switch in slot 2.
void BTDevices::sendSetRadioLBT(bool lbt)
{
    // The model is read from the selection at each call, so it must be set along with the address
    // before this command is sent.
    const int slot = selectedDeviceModel() == QLatin1String("MRV004") ? 2 : 3;
    send(BTDeviceFrame::setCommand("2001", {Field{slot, 1, bit(lbt)}}));
}

void BTDevices::sendSetRadioGroupId(int groupId)
{
    send(BTDeviceFrame::setCommand("2005", {Field{0, 1, quint32(groupId)}}));
}

void BTDevices::sendSetRadioDeviceMode(int deviceMode)
{
    send(BTDeviceFrame::setCommand("2005", {Field{2, 1, quint32(deviceMode)}}));
}

void BTDevices::sendSetRadioDeviceStatusTxMRV(int deviceStatusTx)
{
    send(BTDeviceFrame::setCommand("2005", {Field{3, 1, quint32(deviceStatusTx)}}));
}

void BTDevices::sendSetRadioDeviceEventTxMRV(int deviceEventTx)
{
    send(BTDeviceFrame::setCommand("2005", {Field{4, 1, quint32(deviceEventTx)}}));
}

void BTDevices::sendSetRadioTypeSRV(int typeRed, int typeGreen)
{
    // Both types share one slot, red in the high digit and green in the low one: red 2 and green 3
    // give 35, sent as "23". Green must stay within 0 to 15, or it changes the red digit.
    send(BTDeviceFrame::setCommand("2005", {Field{1, 1, quint32(typeRed * 16 + typeGreen)}}));
}

void BTDevices::sendSetRadioTypeMRV(int type)
{
    // The same slot as the red and green pair of an SRV, but here the whole byte is one type.
    send(BTDeviceFrame::setCommand("2005", {Field{1, 1, quint32(type)}}));
}

void BTDevices::sendSetTypeReceiver(int typeReceiver)
{
    send(BTDeviceFrame::setCommand("2005", {Field{6, 1, quint32(typeReceiver)}}));
}

void BTDevices::sendSetQuellinAddress(int address)
{
    // Writes the slot that sendSetRadioGroupId() uses for the group.
    send(BTDeviceFrame::setCommand("2005", {Field{0, 1, quint32(address)}}));
}

// Slot and mask bit of the line: 0 normally open, 1 normally closed. A line
// the frame has no slot for is not sent.
void BTDevices::sendSetLineSettings(int lineNumber, bool isNormallyOpen)
{
    // Checked before the frame is built, because setCommand() merely skips a field outside the
    // slots and would still produce a command, with an empty mask.
    if (lineNumber < 0 || lineNumber >= BTDeviceFrame::SlotCount) {
        qCWarning(lcDevices) << "No line" << lineNumber << "on a Bluetooth device";
        return;
    }
    send(BTDeviceFrame::setCommand("2009", {Field{lineNumber, 1, bit(!isNormallyOpen)}}));
}

void BTDevices::sendSetDeadTimeSRV(int deadTime1, int deadTime2)
{
    // Both times go out in one frame, in slots 2-3 and 4-5, which gives the mask "3C000000".
    send(BTDeviceFrame::setCommand("2009", {Field{2, 2, quint32(deadTime1)}, Field{4, 2, quint32(deadTime2)}}));
}

void BTDevices::sendSetDeadTimeMRV(int deadTime)
{
    // A single time, starting one slot earlier than the SRV pair.
    send(BTDeviceFrame::setCommand("2009", {Field{1, 2, quint32(deadTime)}}));
}

void BTDevices::sendSetIsMonostableMRV(bool isMonostable)
{
    send(BTDeviceFrame::setCommand("2009", {Field{0, 1, bit(isMonostable)}}));
}

void BTDevices::sendSetGPSSyncMode(int syncMode)
{
    send(BTDeviceFrame::setCommand("201B", {Field{0, 1, quint32(syncMode)}}));
}

void BTDevices::sendSetGPSTimeZone(int timeZone)
{
    // A negative zone is sent as a two's complement byte: -5 becomes "FB".
    send(BTDeviceFrame::setCommand("201B", {Field{1, 1, quint32(timeZone)}}));
}

// The radio link device shows the bib on its own: it goes to the type, not
// to the selected device.
void BTDevices::sendSetBibNumber(uint bibNumber)
{
    // A number above 999 is replaced by 0 and the command is still sent.
    const quint32 shown = bibNumber <= LargestBibNumber ? bibNumber : 0U;
    emit bluetoothDataReady(BTDeviceFrame::setCommand("2013", {Field{0, 2, shown}}), QStringLiteral("SRV"),
                            QString());
}

void BTDevices::sendSetQuessaTrigger(int quessaTrigger)
{
    send(BTDeviceFrame::setCommand("200F", {Field{0, 1, quint32(quessaTrigger)}}));
}

void BTDevices::sendSetPHTCBRD(int irMode)
{
    send(BTDeviceFrame::setCommand("2003", {Field{0, 1, quint32(irMode)}}));
}

void BTDevices::sendSetExtPowerMode(bool onMode, bool offMode)
{
    // Both slots are marked each time, so the two modes are set together; a caller that changes
    // one must pass the current value of the other.
    send(BTDeviceFrame::setCommand("2007", {Field{3, 1, bit(onMode)}, Field{4, 1, bit(offMode)}}));
}

void BTDevices::sendSetPIN(int pin)
{
    // The number fills slots 1 to 4 and slot 0 stays unmarked: 1234 goes out as "000004D2" with
    // the mask "78000000".
    send(BTDeviceFrame::setCommand("200B", {Field{1, 4, quint32(pin)}}));
}

// --- Answers ---

bool BTDevices::parseData(const QByteArray& frame)
{
    using Parser = bool (BTDevices::*)(const BTDeviceFrame&);
    struct Answer
    {
        const char* code;
        Parser parse;
    };
    // A code without a row here is not handled and makes parseData() return false. Row 200B
    // confirms sendSetPIN(); 7010 and 7011 are codes that no send method here uses.
    static const Answer answers[] = {
        {"0009", &BTDevices::receiveHwInfo},          {"2006", &BTDevices::receiveBatteryInfo},
        {"2000", &BTDevices::receiveRadioSettings},   {"2004", &BTDevices::receiveDeviceSettings},
        {"2008", &BTDevices::receiveLineSettings},    {"201A", &BTDevices::receiveGPSInfo},
        {"200E", &BTDevices::receiveTrackingSettings}, {"2002", &BTDevices::receivePHTCBRD},
        {"200A", &BTDevices::receivePIN},             {"200B", &BTDevices::receiveSetPINOk},
        {"7010", &BTDevices::receiveSyncInformation}, {"7011", &BTDevices::receiveIgnored},
    };
    try {
        // Errors come first because their code, 0001, has no row in the table. A reported error
        // counts as a handled frame.
        if (receiveError(frame))
            return true;
        const BTDeviceFrame answer(frame);
        const QByteArray code = answer.code();
        for (const Answer& candidate : answers) {
            // Compares the whole code; the empty code of a line that is too short matches no row.
            if (code == candidate.code)
                return (this->*candidate.parse)(answer);
        }
    } catch (const std::exception& failure) {
        // A parser that throws a std::exception ends here, and once the handler returns the frame
        // is reported as not handled.
        Exceptions::inlineExceptionHandler(failure.what(), "Kx::Qiv3::UI::BTDevices::parseData", __FILE__, __LINE__);
    }
    return false;
}

bool BTDevices::receiveError(const QByteArray& frame)
{
    const BTDeviceFrame answer(frame);
    if (answer.code() != "0001")
        return false;
    // An error answer has no mask: the four digits at position 9 are the code of the failed
    // command and the two at 13 the error number. "200504" there logs 0x2005 with "Parameters
    // error".
    const quint64 failedCode = answer.hexAt(9, 4);
    const int number = int(answer.hexAt(13, 2));
    qCDebug(lcDevices).noquote() << QStringLiteral("Error received 0x%1: %2")
                                        .arg(failedCode, 4, 16, QLatin1Char('0'))
                                        .arg(errorText(number));
    // The user sees this general message only; the failed code and the reason go to the debug log.
    Utils::showInfoMessage(tr("Error to send command"), ErrorMessageMs, QLatin1String(ErrorColor));
    return true;
}

} // namespace Kx::Qiv3::UI
