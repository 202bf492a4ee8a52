#pragma once

#include <QObject>
#include <QString>

namespace Kx::Qiv3::UI {

// The start clock's client; published as "tavicorDevice".
class TavicorDevice : public QObject
{
    Q_OBJECT

public:
    explicit TavicorDevice(QObject* parent = nullptr);

signals:
    void someError(QString err);
    void someMessage(QString msg);
};

} // namespace Kx::Qiv3::UI
