#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The program object of PC-online races. Its settings and worker come with
// the PC-online program; its configuration is kept by the running race.
class PrgPcOnline : public QObject
{
    Q_OBJECT

public:
    explicit PrgPcOnline(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
