#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

namespace Kx::Qiv3::UI {

// The worker of the link to the other devices: sends the texts of the race
// and of its events to the linked devices. So far it keeps the texts it was
// given; the sending comes with the inter-device link.
class QivNetThread : public QObject
{
    Q_OBJECT

public:
    explicit QivNetThread(QObject* parent = nullptr);

    // The texts given to send, oldest first.
    QStringList sentTexts() const;

public slots:
    void onNetDataReady(const QString& netData);

private:
    mutable QMutex m_mutex;
    QStringList m_sentTexts;
};

} // namespace Kx::Qiv3::UI
