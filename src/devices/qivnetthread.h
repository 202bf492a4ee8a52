#pragma once

#include "devices/qivnetframes.h"
#include "devices/qivnetsettings.h"

#include <QByteArray>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace Kx::Qiv3::UI {

// The worker of the link to another device of the race, living in a thread
// of its own. Messages to send are queued: the head goes out and is sent
// again every resend interval until the peer acknowledges its ID, and
// nothing behind it goes out meanwhile. Every message received is
// acknowledged and handed to the receiver. A master listens and serves the
// last allowed peer that connected; a client connects to the master and
// reconnects after a failure or a loss, keeping its queue.
class QivNetThread : public QObject
{
    Q_OBJECT

public:
    // Applies a received message (its Type, Section and Data); called in the
    // worker's thread.
    using Receiver = std::function<void(const QString& type, const QString& section, const QJsonArray& data)>;
    // Asks for the race's whole data for a peer the master just accepted;
    // called in the worker's thread.
    using PeerGreeting = std::function<void()>;

    // Whether messages of that Type are handed to the receiver: the lists
    // of the race and its parameters. Any other Type is acknowledged only.
    static bool isAppliedType(const QString& type);
    // Takes apart one received frame (its UTF-8 bytes between TAB and STX),
    // decoded as a whole: false when it is no message.
    static bool parseMessage(const QByteArray& frame, QString& type, QString& section, QString& id,
                             QJsonArray& data);

    static constexpr int DefaultResendInterval = 3000;
    static constexpr int DefaultReconnectInterval = 3000;

    QivNetThread(const QString& name, bool isMaster, const QivNetSettings& settings, Receiver receiver,
                 PeerGreeting greeting, QObject* parent = nullptr);
    ~QivNetThread() override;

    QString name() const { return m_name; }
    bool isMaster() const { return m_isMaster; }
    // Before process; tests shorten them.
    void setResendInterval(int ms) { m_resendInterval = ms; }
    void setReconnectInterval(int ms) { m_reconnectInterval = ms; }

    // Any thread: whether a peer is connected now, the port the master
    // listens on (0 until it does) and the messages waiting to go out.
    bool isPeerConnected() const { return m_peerConnected.load(); }
    quint16 listeningPort() const { return m_listeningPort.load(); }
    int queuedMessages() const;

signals:
    void quit();
    void finished();
    void writeData(QByteArray data, QString destinationName);
    // The peer came or went; listening started (the port).
    void peerConnectedChanged(bool isConnected);
    void listening(quint16 port);

public slots:
    // A framed message to send; a null text re-sends the head.
    void onNetDataReady(QString netData);
    void process();
    void quitHandler();
    void newConnection();
    void readyRead();
    void disconnected();

private:
    void startServer();
    void connectToMaster();
    void onConnected();
    void onConnectFailed();
    void adoptPeer(QTcpSocket* socket);
    void forgetPeer();
    bool write(const QString& framedText);
    void sendHead();
    void parseFrame(const QByteArray& frame);
    void acknowledged(const QString& id);
    void setPeerConnected(bool isConnected);
    void startResendTimer();

    const QString m_name;
    const bool m_isMaster;
    const QivNetSettings m_settings;
    const Receiver m_receiver;
    const PeerGreeting m_greeting;
    int m_resendInterval = DefaultResendInterval;
    int m_reconnectInterval = DefaultReconnectInterval;

    QTimer* m_resendTimer = nullptr;
    QTimer* m_reconnectTimer = nullptr;
    mutable QRecursiveMutex m_queueMutex;
    QStringList m_sendQueue;
    QString m_awaitedId;
    // Whether m_awaitedId is the ID of the present head.
    bool m_isHeadRead = false;

    QTcpServer* m_server = nullptr;
    QTcpSocket* m_clientSocket = nullptr;
    QPointer<QTcpSocket> m_peer;
    QivNetFrameReader m_reader;
    std::atomic<bool> m_peerConnected{false};
    std::atomic<quint16> m_listeningPort{0};
    bool m_quitting = false;
};

} // namespace Kx::Qiv3::UI
