#pragma once

#include <QObject>
#include <QString>

namespace Kx::Qiv3::UI {

// The information bar's entry point: any thread raises a short message by
// emitting showInfoMessage; the main window queues it and shows the messages
// one after the other. Published to the user interface as "infoBarMessage".
class InfoBarMessage : public QObject
{
    Q_OBJECT

public:
    explicit InfoBarMessage(QObject* parent = nullptr);

signals:
    void showInfoMessage(QString message, int time, QString color);
};

} // namespace Kx::Qiv3::UI
