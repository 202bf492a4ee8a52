#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The cyclic scheduler: runs the periodic jobs on a 10 ms tick in
// "CyclicHandler thread". process() sets it up inside its thread and returns;
// from then on the thread's event loop drives it until quit() is served.
class CyclicHandler : public QObject
{
    Q_OBJECT

public:
    explicit CyclicHandler(QObject* parent = nullptr);

public slots:
    void process();
    void quitHandler();

signals:
    void quit();
    void finished();
};

} // namespace Kx::Qiv3::UI
