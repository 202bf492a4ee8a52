#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

class QQuickItem;
class QQuickWindow;

namespace Kx::Qiv3::UI {

// Test aid, dormant in normal use: when the environment variable
// QIVPRO_SCREENSHOT_DIR names a folder, the main window is saved there as
// "main-window.png" once start-up has completed, then a settings page is
// opened and saved as "settings-page.png". Each saved picture is logged as
// "Screenshot saved: " and its path. End-to-end tests use it to see what the
// screen shows without a window system of their own.
//
// When QIVPRO_SCREENSHOT_PAGES also lists page objectNames (comma
// separated), nothing is opened: each time one of those pages, or an open
// box of that objectName, has been on show for a few frames, it is saved as
// its objectName + ".png", so that a test driving the screen knows what is
// shown before its next key. Each time the keys go to an item of a listed
// objectName (a field the program gives the focus), it is logged as
// "Focus on: " and the name, so that the test knows where they go.
//
// While pages are watched, when QIVPRO_SCREEN_TEXTS lists objectNames of
// text items (comma separated), the items of those names on the page or box
// on show are followed: their text is logged as "Screen text: " objectName ": " text
// when the item is found and at each change, so that a test reads what a
// label shows without any picture. Each of those items, a text or not, has
// its place in the window logged once it has a size, as "Screen place: "
// objectName ": " x y width height, so that a test knows where to touch it.
class WindowGrabber : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* DirectoryVariable = "QIVPRO_SCREENSHOT_DIR";
    static constexpr const char* PagesVariable = "QIVPRO_SCREENSHOT_PAGES";
    static constexpr const char* TextsVariable = "QIVPRO_SCREEN_TEXTS";

    // Does nothing unless the variable is set.
    static void startIfRequested(QQuickWindow* window, QObject* document);

private:
    WindowGrabber(QQuickWindow* window, QObject* document, const QString& directory);
    void step();
    bool save(const QString& fileName);
    bool openSettingsPage();
    bool isSettingsPageShown() const;
    QQuickItem* currentPage() const;
    // The open box on show, else the current page.
    QQuickItem* shownItem() const;
    QString shownName() const;
    void watchPages();
    void logFocusedItem();
    void followTexts();
    Q_SLOT void logFollowedText();
    static void logText(const QQuickItem* item);
    QList<QQuickItem*> namedItems(QQuickItem* shown) const;
    void logPlaces(const QList<QQuickItem*>& named);

    enum class Stage { WaitForStart, OpenSettings, WaitForSettings, WatchPages, Done };

    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_document;
    QString m_directory;
    QTimer m_timer;
    Stage m_stage = Stage::WaitForStart;
    int m_settleTicks = 0;
    QStringList m_pages;
    QString m_shownPage;
    QStringList m_textNames;
    QList<QPointer<QQuickItem>> m_followedTexts;
    // The place last logged of each item followed: a page sliding in logs
    // its items again where they settle.
    struct PlacedItem
    {
        QPointer<QQuickItem> item;
        QRect place;
    };
    QVector<PlacedItem> m_placedItems;
};

} // namespace Kx::Qiv3::UI
