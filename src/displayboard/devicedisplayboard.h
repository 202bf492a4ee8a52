#pragma once

#include "core/serialenum.h"
#include "displayboard/boardframes.h"
#include "events/boardoutput.h"
#include "events/raceproperty.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

namespace Kx::Qiv3::UI {

class EmulatorDisplayboardThread;
class RunningRace;

// The bottom of the displayboard chain: the TCP server the boards connect
// to, and the only place where bytes leave for the boards. Every frame goes
// whole to every served client, under one lock, so that frames built on
// different threads never mix on the wire; text frames are read back for the
// on-screen text emulator.
class DeviceDisplayboard : public BoardOutput
{
    Q_OBJECT
    // The speed the LED boards' automatic configuration announces.
    // Stored without an announcement: the board check changes it for the
    // boards it finds, and the settings page reads it back itself.
    Q_PROPERTY(SerialEnum::SerialSpeedType serialSpeed READ serialSpeed WRITE setSerialSpeed NOTIFY serialSpeedChanged)
    // Time texts without separators (some boards of other makers).
    KX_RACE_PROPERTY(bool, isTimeWithoutPoint, setIsTimeWithoutPoint, false, timeWithoutPointChanged)

public:
    static constexpr quint16 DefaultPort = 21967;
    // A further client is refused, so that no program can make the server
    // hold sockets without bound.
    static constexpr int MaxClients = 32;

    // Where the servers of the races opened from now on listen: every local
    // address and the boards' port unless the program's settings say
    // otherwise.
    struct ServerAddress
    {
        QHostAddress address{QHostAddress::Any};
        quint16 port = DefaultPort;
    };
    static void setServerAddress(const ServerAddress& address);
    static ServerAddress serverAddress();

    explicit DeviceDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);
    ~DeviceDisplayboard() override;

    RunningRace* race() const;

    SerialEnum::SerialSpeedType serialSpeed() const { return m_serialSpeed.load(std::memory_order_relaxed); }
    void setSerialSpeed(SerialEnum::SerialSpeedType speed) { m_serialSpeed.store(speed, std::memory_order_relaxed); }

    // The addresses of the boards of the race's board list: when there are
    // any, only clients from them are served, and a served client whose
    // address is no longer on the list is closed.
    void setAllowedPeers(const QList<QHostAddress>& peers);
    QList<QHostAddress> allowedPeers() const;
    // The clients served now (on the server's thread).
    int clientCount() const;

    // Sends a frame: the given bytes are appended, and ETX with the check
    // byte when addCheck is set; the text emulator is fed from it.
    void sendBoardFrame(QByteArray& frame, int length, const char* data, bool addCheck);
    // Sends a finished frame as it is, up to its terminating zero.
    void sendRawFrame(const char* frame);
    // Sends a line of another maker's board as it is.
    void sendVendorLine(int length, const char* line);

    // One line of text on a text board, from the text position (address *
    // 256 + column) and a printf-style format.
    void tab_printf(int position, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The same as UTF-16 text, for the boards that show any script; the
    // text emulator is not fed.
    void tab_printf_unicode(int position, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // A command of the boards (ESC and its letters), closed with the check.
    void tab_command(const char* command);
    // The LED boards' automatic configuration: the parameters, the speed to
    // announce, and the mode.
    Q_INVOKABLE void tab_led_autocfg_setparams(uint row, uint column, uint direction_up);
    void tab_autocfg_setspeed();
    void tab_autocfg_mode(uint digit);

signals:
    void serialSpeedChanged();
    void timeWithoutPointChanged();
    void sendSocketData(QByteArray sendData);
    void displayboardData(int address, int x, QString text);
    void displayboardDataInternal(int address, int x, QString text);
    void lockEmulatorDisplayboardImage(bool lock);
    void drawText(int displayboardType, int x, int y, QString text, uint operation, uint font, bool isUnicode);
    void resetRect(int x, int y, int width, int height, uint operation);
    void setEmulatorDisplayboardImage(QString image);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void startListening();
    void startEmulator();
    void stopEmulator();
    bool isPeerAllowed(const QHostAddress& peer) const;
    void closeClientsNotAllowed();
    void feedEmulator(const QByteArray& frame, BoardFrames::FeedShapes shapes);

    std::atomic<SerialEnum::SerialSpeedType> m_serialSpeed{SerialEnum::SER_SPEED_1200};
    QPointer<RunningRace> m_race;
    // Not recursive: a frame sender never sends another frame.
    QMutex m_sendMutex;
    mutable QMutex m_peersMutex;
    QList<QHostAddress> m_allowedPeers;
    EmulatorDisplayboardThread* m_emulator = nullptr;
};

} // namespace Kx::Qiv3::UI
