#pragma once

#include <QObject>
#include <QSemaphore>

#include <atomic>
#include <memory>

class QEventLoop;

namespace Kx::Qiv3::UI {

// The end of a menu page as a flag any thread may wait on. loop, when set,
// is the user-interface thread's own wait and is only touched there.
struct MenuPageEndFlag
{
    QSemaphore ended;
    std::atomic<bool> isEnded{false};
    QEventLoop* loop = nullptr;

    void raise();
};

// Lives on the user-interface thread as a child of the page, so that the
// signals it listens to end with the page; it raises the shared flag.
class MenuPageEnd : public QObject
{
    Q_OBJECT

public:
    MenuPageEnd(std::shared_ptr<MenuPageEndFlag> flag, QObject* page);
    ~MenuPageEnd() override;

public slots:
    void raise();

private:
    std::shared_ptr<MenuPageEndFlag> m_flag;
};

} // namespace Kx::Qiv3::UI
