#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The lap worker of the single-start and group-start program: it takes the
// intermediate impulses and shows the lap position of the athlete on course.
class LapThread : public QObject
{
    Q_OBJECT

public:
    explicit LapThread(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
