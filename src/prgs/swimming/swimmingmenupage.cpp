/*
 * Opens a form as a menu page on the main window and holds the caller until that page ends,
 * whichever thread the caller runs on. open() does the window work on the user-interface thread
 * and ties the page's popping and the application's closing to a shared end flag. waitForEnd()
 * then watches that flag, and deletePageLater() disposes of the page afterwards.
 */
#include "prgs/swimming/swimmingmenupage.h"

#include "core/corecontext.h"
#include "prgs/logcategories.h"
#include "prgs/swimming/menupageend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlEngine>
#include <QThread>
#include <QVariant>

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

// How often a waiting thread looks at the application's closing besides
// the page's own end.
constexpr int ClosingPollMs = 100;

bool isOnUiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no thread to hand over to, so the caller counts as
    // the right one and the call runs directly.
    return !application || QThread::currentThread() == application->thread();
}

} // namespace

SwimmingMenuPage::SwimmingMenuPage(QString mainItemName, Hooks hooks)
    : m_mainItemName(std::move(mainItemName)), m_hooks(std::move(hooks)), m_end(std::make_shared<MenuPageEndFlag>())
{
}

SwimmingMenuPage::~SwimmingMenuPage() = default;

void SwimmingMenuPage::runOnUiThread(const std::function<void()>& call)
{
    if (isOnUiThread()) {
        call();
        return;
    }
    // A blocking queued call to the caller's own thread would deadlock, hence the direct branch
    // above. Blocking also lets callers capture their locals by reference.
    QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::BlockingQueuedConnection);
}

bool SwimmingMenuPage::open(const QString& formPath, const QString& menuTitle)
{
    // Set on the user-interface thread, read here once the blocking call
    // returns; the call's own hand-over is invisible to the thread checker.
    std::atomic<bool> opened{false};
    runOnUiThread([&] {
        QObject* window = CoreContext::mainWindow();
        // findChild() searches descendants only, so the window's own name is compared first.
        QObject* mainItem = !window || window->objectName() == m_mainItemName
                                ? window
                                : window->findChild<QObject*>(m_mainItemName);
        if (!mainItem)
            return;
        QVariant returned;
        if (!QMetaObject::invokeMethod(mainItem, "pushMenu", Qt::DirectConnection, Q_RETURN_ARG(QVariant, returned),
                                       Q_ARG(QVariant, formPath), Q_ARG(QVariant, QString()),
                                       Q_ARG(QVariant, menuTitle))) {
            qCWarning(lcPrgs) << "The main window could not open" << formPath;
            return;
        }
        QObject* page = returned.value<QObject*>();
        if (!page) {
            qCWarning(lcPrgs) << "The main window gave no page for" << formPath;
            return;
        }
        // Keeps the QML garbage collector from deleting the page; deletePageLater() does it
        // instead.
        QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
        m_page = page;
        auto* end = new MenuPageEnd(m_end, page);
        if (page->metaObject()->indexOfSignal("popping()") >= 0)
            QObject::connect(page, SIGNAL(popping()), end, SLOT(raise()));
        QObject* closing = m_hooks.closingNotifier ? m_hooks.closingNotifier() : nullptr;
        if (closing && closing->metaObject()->indexOfSignal("isClosingChanged()") >= 0)
            QObject::connect(closing, SIGNAL(isClosingChanged()), end, SLOT(raise()));
        if (m_hooks.pageShown)
            m_hooks.pageShown();
        opened.store(true);
    });
    return opened.load();
}

void SwimmingMenuPage::waitForEnd()
{
    const auto isClosing = [this] { return m_hooks.isClosing && m_hooks.isClosing(); };
    if (isOnUiThread()) {
        QEventLoop loop;
        // The loop is published before isEnded is tested, so an end that came earlier skips
        // exec().
        m_end->loop = &loop;
        if (!m_end->isEnded.load() && !isClosing())
            loop.exec();
        // The loop is a local, so the shared flag must not keep its address.
        m_end->loop = nullptr;
        return;
    }
    while (!m_end->ended.tryAcquire(1, ClosingPollMs)) {
        if (isClosing())
            return;
    }
}

void SwimmingMenuPage::deletePageLater()
{
    runOnUiThread([this] {
        if (m_page)
            m_page->deleteLater();
    });
}

} // namespace Kx::Qiv3::UI
