#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

struct MenuPageEndFlag;

// A menu page pushed on the main window and the wait for its end. The main
// window and the page are touched on the user-interface thread only: a
// caller on another thread hands that part over in one blocking call and
// then waits on a flag the page's end raises, so that the page can neither
// end unnoticed nor go while it is being looked at.
class SwimmingMenuPage
{
public:
    struct Hooks
    {
        // Whether the application is closing; any thread.
        std::function<bool()> isClosing;
        // What announces the closing (isClosingChanged()); may be null.
        std::function<QObject*()> closingNotifier;
        // Called on the user-interface thread once the page is shown.
        std::function<void()> pageShown;
    };

    SwimmingMenuPage(QString mainItemName, Hooks hooks);
    ~SwimmingMenuPage();
    SwimmingMenuPage(const SwimmingMenuPage&) = delete;
    SwimmingMenuPage& operator=(const SwimmingMenuPage&) = delete;

    // Pushes the form on the main item; false when there is no main item or
    // it returned no page.
    bool open(const QString& formPath, const QString& menuTitle);
    // Until the page pops, goes, or the application starts closing.
    void waitForEnd();
    // The page is deleted later on its own thread (at once if it is gone).
    void deletePageLater();

    // Runs the call on the user-interface thread and returns once it ran.
    static void runOnUiThread(const std::function<void()>& call);

private:
    QString m_mainItemName;
    Hooks m_hooks;
    std::shared_ptr<MenuPageEndFlag> m_end;
    // Read and written on the user-interface thread only.
    QPointer<QObject> m_page;
};

} // namespace Kx::Qiv3::UI
