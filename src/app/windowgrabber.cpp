/*
 * Drives a timer-run sequence that saves pictures of a window and logs what it shows. Each tick
 * runs step(), which waits for start-up and then takes one of two paths: open and save one
 * settings page, or keep watching the listed pages. The watching path shares m_shownPage and
 * m_settleTicks between ticks to tell when a page has come to rest, and looks up items afresh by
 * objectName. Only the text log is also driven by signals, from the moment an item is found.
 */
#include "app/windowgrabber.h"

#include "app/application.h"
#include "app/logcategories.h"

#include <algorithm>

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kx::Qiv3::UI {

namespace {

// With SettleTicks at 5, a page is saved about half a second after it appears.
constexpr int StepIntervalMs = 100;
// Frames given to a page to lay itself out before it is saved.
constexpr int SettleTicks = 5;
const char* const SettingsPage = "menu/SystemStatus.qml";
// Given to the page after it is pushed, so that isSettingsPageShown() can recognise it.
const char* const SettingsPageName = "SystemStatusForm";

} // namespace

// An unset and an empty variable both leave the grabber off. The new object is not kept here: the
// window is its parent and deletes it.
void WindowGrabber::startIfRequested(QQuickWindow* window, QObject* document)
{
    const QString directory = qEnvironmentVariable(DirectoryVariable);
    if (directory.isEmpty() || !window)
        return;
    QDir().mkpath(directory);
    new WindowGrabber(window, document, directory);
}

// Skipping empty parts makes an unset variable an empty list, which step() reads as "no pages to
// watch". It also keeps an empty name out of the lists, so an item without a name never matches.
WindowGrabber::WindowGrabber(QQuickWindow* window, QObject* document, const QString& directory)
    : QObject(window), m_window(window), m_document(document), m_directory(directory),
      m_pages(qEnvironmentVariable(PagesVariable).split(QLatin1Char(','), Qt::SkipEmptyParts)),
      m_textNames(qEnvironmentVariable(TextsVariable).split(QLatin1Char(','), Qt::SkipEmptyParts))
{
    m_timer.setInterval(StepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &WindowGrabber::step);
    m_timer.start();
}

void WindowGrabber::step()
{
    // The shared pointer keeps the application alive for the whole step.
    const QSharedPointer<Application> application = applicationInstance;
    if (!m_window || !application) {
        m_timer.stop();
        return;
    }
    switch (m_stage) {
    case Stage::WaitForStart:
        // The order matters: the tick is counted only once start-up is complete and the window is
        // visible, so the count starts there.
        if (!application->isCompleted() || !m_window->isVisible() || ++m_settleTicks < SettleTicks)
            return;
        // Listed pages replace the fixed sequence: neither main-window.png nor the settings page
        // is then saved.
        if (!m_pages.isEmpty()) {
            m_stage = Stage::WatchPages;
            connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &WindowGrabber::logFocusedItem);
            return;
        }
        save(QStringLiteral("main-window.png"));
        m_stage = Stage::OpenSettings;
        return;
    case Stage::OpenSettings:
        m_stage = openSettingsPage() ? Stage::WaitForSettings : Stage::Done;
        // The count still stands at 5 from the start-up wait; without the reset the settings page
        // would be saved on the first tick that shows it.
        m_settleTicks = 0;
        return;
    case Stage::WaitForSettings:
        if (!isSettingsPageShown() || ++m_settleTicks < SettleTicks)
            return;
        save(QStringLiteral("settings-page.png"));
        m_stage = Stage::Done;
        return;
    case Stage::WatchPages:
        watchPages();
        return;
    case Stage::Done:
        m_timer.stop();
        return;
    }
}

// A page is saved once per showing, after it has settled.
void WindowGrabber::watchPages()
{
    // Done before the page comparison, so that texts are followed from the very step in which a
    // page changes.
    followTexts();
    const QString shown = shownName();
    // Pages are told apart by name only, so two pages of one name in direct succession count as a
    // single showing.
    if (shown != m_shownPage) {
        m_shownPage = shown;
        m_settleTicks = 0;
        return;
    }
    // Equality saves once: the step that notices the page sets 0, the fifth step after it reaches
    // 5 and saves, and the next ones count on past 5.
    if (m_pages.contains(shown) && ++m_settleTicks == SettleTicks)
        save(shown + QStringLiteral(".png"));
}

void WindowGrabber::logFocusedItem()
{
    const QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    if (focused && m_pages.contains(focused->objectName()))
        qCDebug(lcApp).noquote() << "Focus on:" << focused->objectName();
}

bool WindowGrabber::save(const QString& fileName)
{
    const QString path = QDir(m_directory).filePath(fileName);
    // Another test run may have cleared the folder meanwhile.
    QDir().mkpath(m_directory);
    // The format follows from the .png suffix of the path. A window that cannot be grabbed gives a
    // null image, which is logged as not saved.
    const QImage image = m_window->grabWindow();
    const bool saved = !image.isNull() && image.save(path);
    if (saved)
        qCDebug(lcApp).noquote() << "Screenshot saved:" << path;
    else
        qCWarning(lcApp).noquote() << "Screenshot not saved:" << path;
    return saved;
}

bool WindowGrabber::openSettingsPage()
{
    QObject* mainItem = m_window->findChild<QQuickItem*>(QStringLiteral("mainItem"));
    if (!mainItem)
        return false;
    // A QML function takes and returns QVariant, hence the wrapped arguments. If the call fails,
    // page stays invalid, converts to null and ends the sequence in Stage::Done.
    QVariant page;
    QMetaObject::invokeMethod(mainItem, "pushMenu", Q_RETURN_ARG(QVariant, page),
                              Q_ARG(QVariant, QString::fromLatin1(SettingsPage)),
                              Q_ARG(QVariant, QStringLiteral("System Status")),
                              Q_ARG(QVariant, QStringLiteral("Settings")));
    auto* pushed = page.value<QObject*>();
    if (!pushed)
        return false;
    pushed->setObjectName(QString::fromLatin1(SettingsPageName));
    pushed->setProperty("isFormSettingsSelected", true);
    return true;
}

bool WindowGrabber::isSettingsPageShown() const
{
    const QQuickItem* current = currentPage();
    return current && current->objectName() == QLatin1String(SettingsPageName) && current->isVisible();
}

QQuickItem* WindowGrabber::currentPage() const
{
    auto* stack = m_window->findChild<QQuickItem*>(QStringLiteral("stack"));
    return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
}

QQuickItem* WindowGrabber::shownItem() const
{
    // An open box takes precedence over the page. The first visible child wins; with no container
    // or no visible child, the current page is used.
    if (auto* boxes = m_window->findChild<QQuickItem*>(QStringLiteral("rectBoxContainer")); boxes && boxes->isVisible()) {
        for (QQuickItem* box : boxes->childItems()) {
            if (box->isVisible())
                return box;
        }
    }
    QQuickItem* current = currentPage();
    return current && current->isVisible() ? current : nullptr;
}

QString WindowGrabber::shownName() const
{
    const QQuickItem* shown = shownItem();
    return shown ? shown->objectName() : QString();
}

// Each item is followed from the step that first finds it on show until it
// goes; its changes are logged as they come, none skipped between steps.
void WindowGrabber::followTexts()
{
    // The pointers of deleted items have become null by themselves and are dropped here.
    m_followedTexts.removeAll(nullptr);
    QQuickItem* shown = m_textNames.isEmpty() ? nullptr : shownItem();
    if (!shown)
        return;
    const QList<QQuickItem*> named = namedItems(shown);
    // Comes before the text filter below, so that items without a text property get their place
    // logged too.
    logPlaces(named);
    // The notify signal is known only at run time, as a QMetaMethod, and connecting one needs the
    // slot in the same form. logFollowedText() must therefore stay a slot of exactly this
    // signature.
    const QMetaMethod onChange = metaObject()->method(metaObject()->indexOfSlot("logFollowedText()"));
    for (QQuickItem* item : named) {
        // A second connection would log each change twice.
        if (m_followedTexts.contains(item))
            continue;
        const QMetaObject* type = item->metaObject();
        const int text = type->indexOfProperty("text");
        if (text < 0 || !type->property(text).hasNotifySignal())
            continue;
        m_followedTexts.append(item);
        connect(item, type->property(text).notifySignal(), this, onChange);
        // The signal tells only of later changes, so the present text is logged here.
        logText(item);
    }
}

// The page's objects of those names, and the rows of its lists, which are
// their items' children rather than the page's objects.
QList<QQuickItem*> WindowGrabber::namedItems(QQuickItem* shown) const
{
    // Two searches are joined: findChildren() follows object ownership, the loop below the visual
    // tree. The loop starts with the shown item itself, which findChildren() leaves out, and skips
    // items already found.
    QList<QQuickItem*> named;
    for (const QString& name : qAsConst(m_textNames))
        named << shown->findChildren<QQuickItem*>(name);
    QList<QQuickItem*> pending{shown};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        pending << item->childItems();
        if (m_textNames.contains(item->objectName()) && !named.contains(item))
            named << item;
    }
    return named;
}

void WindowGrabber::logPlaces(const QList<QQuickItem*>& named)
{
    m_placedItems.erase(std::remove_if(m_placedItems.begin(), m_placedItems.end(),
                                       [](const PlacedItem& placed) { return placed.item.isNull(); }),
                        m_placedItems.end());
    for (QQuickItem* item : named) {
        // Nothing is remembered for a hidden or sizeless item, so it is tried again at the next
        // step.
        if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
            continue;
        const QPointF corner = item->mapToScene(QPointF(0, 0));
        // Rounding to whole pixels hides tiny moves: x 10.1 and x 10.4 both give 10, and no new
        // line is logged.
        const QRect place(qRound(corner.x()), qRound(corner.y()), qRound(item->width()), qRound(item->height()));
        auto placed = std::find_if(m_placedItems.begin(), m_placedItems.end(),
                                   [item](const PlacedItem& known) { return known.item == item; });
        if (placed != m_placedItems.end() && placed->place == place)
            continue;
        if (placed == m_placedItems.end())
            m_placedItems.append({item, place});
        else
            placed->place = place;
        qCDebug(lcApp).noquote() << "Screen place:" << item->objectName() + QLatin1Char(':') << place.x()
                                 << place.y() << place.width() << place.height();
    }
}

void WindowGrabber::logFollowedText()
{
    // sender() is valid only while a signal is being delivered; called directly, this gets null
    // and logText() returns.
    logText(qobject_cast<const QQuickItem*>(sender()));
}

// One line per text: its line breaks are written as \r and \n.
void WindowGrabber::logText(const QQuickItem* item)
{
    if (!item)
        return;
    QString text = item->property("text").toString();
    text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    qCDebug(lcApp).noquote() << "Screen text:" << item->objectName() + QLatin1Char(':') << text;
}

} // namespace Kx::Qiv3::UI
