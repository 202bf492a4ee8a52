/*
 * Keeps the ordered markers of one race and one list type, and gives views a progress fraction, a
 * text and an image for a marker's track. addItem, insertItem, removeItem, moveItem and arriveItem
 * hop to the list's thread through onListThread, then change the rows with add, insert or remove,
 * which go through biz() or the base list. Readers and writers of the rows share mutex(). A move
 * between lists is a remove here and an add there, undone if the add fails. sendNetData hands the
 * rows as JSON to linked devices from a job that the destructor waits for.
 */
#include "prgs/dualtimer/dualtimeritemslistmodelex.h"

#include "core/kxexception.h"
#include "core/utils.h"
#include "events/devicelink.h"
#include "prgs/dualtimer/prgdualtimer.h"
#include "prgs/logcategories.h"
#include "race/runningrace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QThread>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

// The race id is read once, here, and kept by value in the returned function, so later loads do
// not touch the race object.
DualTimerItemsListModelEx::DataSource markersOf(RunningRace* race, DTEnum::ListType listType)
{
    const QVariant idRace = race ? race->idRace() : QVariant();
    return [idRace, listType] {
        // Without a race the id is an invalid QVariant, and the list is empty without a query.
        if (!idRace.isValid())
            return Entities::EntityList<Entities::DualTimerItem>();
        return Biz::DualTimerItemsBiz().listFilter(idRace, int(listType));
    };
}

// The letter and picture of each track colour; the letter is translated.
struct ColorLook
{
    struct
    {
        const char* source;
        const char* comment;
    } letter;
    const char* image;
};

// Gives nullptr for a colour outside RED to YELLOW, so callers must test the result. The table is
// indexed by the distance from RED, so its rows have to stay in the order of the enum values.
const ColorLook* markerLookOf(int color)
{
    static const ColorLook looks[] = {
        {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::DualTimerItemsListModelEx", "R", "Red"), "rosso.png"},
        {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::DualTimerItemsListModelEx", "B", "Blue"), "blu.png"},
        {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::DualTimerItemsListModelEx", "W", "White"), "bianco.png"},
        {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::DualTimerItemsListModelEx", "G", "Green"), "verde.png"},
        {QT_TRANSLATE_NOOP3("Kx::Qiv3::UI::DualTimerItemsListModelEx", "Y", "Yellow"), "giallo.png"},
    };
    return color >= DTEnum::RED && color <= DTEnum::YELLOW ? &looks[color - DTEnum::RED] : nullptr;
}

const QString DualTimerItemsJsonType = QStringLiteral("DualTimerItems");

} // namespace

// The parent doubles as the program object: if it is not a PrgDualTimer the cast gives null, and
// later uses of m_prg test for that.
DualTimerItemsListModelEx::DualTimerItemsListModelEx(RunningRace* race, DTEnum::ListType listType, QObject* parent)
    : DualTimerItemsListModel(parent, markersOf(race, listType), false),
      m_race(race),
      m_prg(qobject_cast<PrgDualTimer*>(parent)),
      m_listType(listType)
{
    if (race)
        refresh();
}

// A send under way reads the list.
DualTimerItemsListModelEx::~DualTimerItemsListModelEx()
{
    // The jobs capture this and emit its signal, so the wait has to come before members and base
    // class are torn down.
    m_sendJobs.waitForAll();
}

// --- Rows and roles ---

QHash<int, QByteArray> DualTimerItemsListModelEx::roleNames() const
{
    QHash<int, QByteArray> roles = DualTimerItemsListModel::roleNames();
    roles.insert(PercTimerValueRole, "PercTimerValue");
    roles.insert(TextRole, "Text");
    roles.insert(ImageRole, "Image");
    return roles;
}

QVariant DualTimerItemsListModelEx::data(const QModelIndex& index, int role) const
{
    // The three added roles are taken as one closed range from PercTimerValueRole to ImageRole;
    // lower ones belong to the base class. A new role outside that range would not reach
    // trackValue.
    if (role < PercTimerValueRole)
        return DualTimerItemsListModel::data(index, role);
    if (role > ImageRole)
        return {};
    try {
        // The three numbers are copied under the lock, and trackValue then works on the copy, so
        // the program object is asked for colour and bib number without this function holding the
        // mutex.
        boost::optional<MarkerValues> marker;
        {
            QMutexLocker lock(mutex());
            if (const ItemPtr item = index.isValid() ? at(index.row()) : nullptr)
                marker = MarkerValues{int(item->ItemIndex()), qint64(item->StartTimerValue()),
                                      qint64(item->TimerValue())};
        }
        return marker ? trackValue(*marker, role) : QVariant();
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

QVariant DualTimerItemsListModelEx::trackValue(const MarkerValues& marker, int role) const
{
    if (role == PercTimerValueRole) {
        // A marker without countdown gives what the division gives.
        const double start = double(marker.startTimerValue);
        // The share of the countdown already used up: with a start of 6000 and 1500 left it is
        // (6000 - 1500) / 6000 = 0.75. The division is done in double, so a start of zero gives
        // NaN or an infinity and does not trap.
        return double(marker.startTimerValue - marker.timerValue) / start;
    }
    const int track = marker.track;
    const ColorLook* look = markerLookOf(m_prg ? m_prg->getTrackColor(track) : 0);
    if (role == ImageRole)
        return look ? QString::fromLatin1(look->image) : QString();
    // Bib numbers go before the colour letter, and they are shown even for a track whose colour
    // has no entry in the table.
    if (m_prg && m_prg->isUseBibNumberInFlag())
        return m_prg->getBibNumberText(track);
    return look ? tr(look->letter.source, look->letter.comment) : QString();
}

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::get(int row) const
{
    try {
        QMutexLocker lock(mutex());
        return at(row);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

// An item is matched by list type and track, not by key or pointer. A blank item with just these
// two set is therefore enough to find the listed one, which removeItem relies on.
int DualTimerItemsListModelEx::indexOf(ItemPtr entity)
{
    if (!entity || entity->QueueIndex() != m_listType)
        return -1;
    return rowOfTrack(entity->ItemIndex());
}

int DualTimerItemsListModelEx::indexOfItem(int itemIndex) const
{
    return rowOfTrack(itemIndex);
}

// Returns the first match, or -1. Callers such as add and getFromItemIndex already hold mutex()
// when they get here, so that mutex must be recursive.
int DualTimerItemsListModelEx::rowOfTrack(qlonglong itemIndex) const
{
    QMutexLocker lock(mutex());
    const ItemList& items = rows();
    for (int row = 0; row < items.size(); ++row) {
        const ItemPtr& item = items.at(row);
        if (item && item->QueueIndex() == m_listType && item->ItemIndex() == itemIndex)
            return row;
    }
    return -1;
}

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::getFromItemIndex(int itemIndex) const
{
    try {
        QMutexLocker lock(mutex());
        const int row = indexOfItem(itemIndex);
        return row < 0 ? ItemPtr() : get(row);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

// The caller gets its own list, which later inserts and removals do not alter, but its pointers
// still lead to the same items as the rows.
DualTimerItemsListModelEx::ItemList DualTimerItemsListModelEx::getList() const
{
    QMutexLocker lock(mutex());
    return rows();
}

int DualTimerItemsListModelEx::getMaxRowIndex()
{
    try {
        // The query is given the race but not the list type. On failure the result is -1, so add
        // then numbers its item 0.
        return biz().getMaxRowIndex(m_race ? m_race->idRace() : QVariant());
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return -1;
    }
}

// --- Changes ---

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::add(ItemPtr entity)
{
    if (!entity)
        return {};
    {
        QMutexLocker lock(mutex());
        syncViews();
        entity->setRowIndex(getMaxRowIndex() + 1);
        // This has to come before indexOf, which gives -1 for an item whose QueueIndex is not this
        // list's type.
        entity->setQueueIndex(m_listType);
        const int row = indexOf(entity);
        // A track is listed once: for a second marker of the same track the one already listed is
        // returned, and the new one is dropped. A non-null result therefore does not prove that
        // the given item was added.
        if (row >= 0)
            return at(row);
    }
    return DualTimerItemsListModel::add(entity);
}

bool DualTimerItemsListModelEx::addQmlObject(const QVariantMap& entityMap)
{
    try {
        const auto entity = ItemPtr::create();
        setFromMap(*entity, entityMap, true);
        // A key sent along in the map is kept; only an item without one gets a fresh UUID.
        if (entity->Key().isEmpty())
            entity->setidDualTimerItem(QUuid::createUuid().toString(QUuid::WithoutBraces));
        return add(entity) != nullptr;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return false;
    }
}

void DualTimerItemsListModelEx::insert(int row, const QVariantMap& entityMap)
{
    try {
        // Just the track is taken from the map. The other fields get the defaults of newItem, and
        // a map without ItemIndex changes nothing.
        const auto itemIndex = entityMap.constFind(QStringLiteral("ItemIndex"));
        if (itemIndex != entityMap.constEnd())
            insertItem(row, itemIndex->toInt(), false);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

void DualTimerItemsListModelEx::insert(int row, ItemPtr entity)
{
    if (!entity)
        return;
    try {
        QMutexLocker lock(mutex());
        syncViews();
        // A copy of the list, so the loop below walks a fixed sequence while entityChanged works
        // on the real rows.
        const ItemList items = rows();
        // In an empty list the row asked for has no meaning and add stores the item as the first
        // one. The lock is given up first because add takes it itself.
        if (items.isEmpty()) {
            lock.unlock();
            add(entity);
            return;
        }
        // A row equal to the size is refused too, so this function cannot append to a filled list;
        // putBack counts on that and falls back to add.
        if (row < 0 || row >= items.size())
            return;
        // The new item takes over the number of the row it pushes down. With RowIndex 0, 1, 2 and
        // an insert at row 1, it gets 1 and the old 1 and 2 become 2 and 3.
        entity->setRowIndex(items.at(row)->RowIndex());
        // The rows from there on move down by one, each stored.
        for (int moved = row; moved < items.size(); ++moved) {
            const ItemPtr listed = items.at(moved);
            // The new number goes into a copy, so if the update throws, the listed item still has
            // its old one.
            const ItemPtr changed = Entities::copyOf(*listed);
            changed->setRowIndex(listed->RowIndex() + 1);
            biz().update(changed);
            entityChanged(listed, changed);
        }
        entity->setQueueIndex(m_listType);
        // Stored first and shown after: when the store gives nothing back, no row is placed.
        const ItemPtr stored = biz().add(entity);
        if (!stored)
            return;
        placeRow(row, stored);
        rowsChanged(0, int(rows().size()) - 1);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::remove(int row)
{
    try {
        QMutexLocker lock(mutex());
        const ItemPtr listed = entityOfShownRow(row);
        if (!listed)
            return {};
        // The row passed in belongs to what is shown, while dropRows needs the present position of
        // that item, so it is looked up again.
        const int current = currentRowOf(listed);
        if (current < 0)
            return {};
        // The stored marker goes first; if that throws, the row stays in the list.
        const ItemPtr removed = biz().remove(listed);
        dropRows(current, 1);
        rowsChanged(current, current);
        return removed;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::remove(ItemPtr entity)
{
    try {
        QMutexLocker lock(mutex());
        syncViews();
        const int row = indexOf(entity);
        if (row < 0)
            return {};
        // The listed item is removed, not the one passed in, which may be a blank without the
        // right key.
        const ItemPtr removed = biz().remove(rows().at(row));
        dropRows(row, 1);
        rowsChanged(row, row);
        return removed;
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

void DualTimerItemsListModelEx::setTimerValue(int row, int value)
{
    try {
        QMutexLocker lock(mutex());
        // Changes the item in memory only: this function neither stores the value nor calls
        // rowsChanged.
        if (const ItemPtr item = at(row))
            item->setTimerValue(value);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// --- The program object's and the worker's changes ---

DualTimerItemsListModelEx::ItemPtr DualTimerItemsListModelEx::newItem(int itemIndex, bool isArrived) const
{
    auto item = ItemPtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    item->setidRace(m_race ? m_race->race() : Entities::EntityPtr<Entities::Race>());
    item->setItemIndex(itemIndex);
    item->setIsArrived(isArrived);
    item->setQueueIndex(m_listType);
    item->setTimerValue(0);
    // Widened before the multiplication so that the product cannot overflow an int; a value of 500
    // gives 5000.
    item->setStartTimerValue(m_prg ? qlonglong(m_prg->timeLapBlocked()) * 10 : 0);
    return item;
}

// Returns after the change has run, so a change may capture the caller's locals by reference, as
// transferItem does. A caller on another thread must not hold mutex(): the change locks it on the
// list's thread, and both would wait forever.
void DualTimerItemsListModelEx::onListThread(const std::function<void()>& change)
{
    // A blocking queued call to the own thread would deadlock, so here the change runs directly.
    if (QThread::currentThread() == thread()) {
        change();
        return;
    }
    if (!QMetaObject::invokeMethod(this, change, Qt::BlockingQueuedConnection))
        qCWarning(lcPrgs) << "A marker of list" << m_listType << "could not be changed on the list's thread";
}

void DualTimerItemsListModelEx::addItem(int itemIndex, bool isArrived)
{
    const ItemPtr item = newItem(itemIndex, isArrived);
    onListThread([this, item] {
        try {
            // Caught inside the change because an exception must not escape into the event loop;
            // insert and remove catch their own.
            add(item);
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
    });
}

void DualTimerItemsListModelEx::insertItem(int row, int itemIndex, bool isArrived)
{
    const ItemPtr item = newItem(itemIndex, isArrived);
    onListThread([this, row, item] { insert(row, item); });
}

void DualTimerItemsListModelEx::removeItem(int itemIndex)
{
    auto blank = ItemPtr::create();
    blank->setidRace(m_race ? m_race->race() : Entities::EntityPtr<Entities::Race>());
    blank->setItemIndex(itemIndex);
    blank->setQueueIndex(m_listType);
    onListThread([this, blank] { remove(blank); });
}

bool DualTimerItemsListModelEx::moveItem(int itemIndex, DualTimerItemsListModelEx& destination, qint64 countdown)
{
    // With start and timer equal, the progress fraction begins at 0 for a countdown other than
    // zero.
    return transferItem(itemIndex, destination, [countdown](Entities::DualTimerItem& item) {
        item.setIsArrived(false);
        item.setStartTimerValue(countdown);
        item.setTimerValue(countdown);
    });
}

bool DualTimerItemsListModelEx::arriveItem(int itemIndex, DualTimerItemsListModelEx& destination)
{
    // The start value is kept and the timer is 0, so the progress fraction becomes (start - 0) /
    // start = 1.
    return transferItem(itemIndex, destination, [](Entities::DualTimerItem& item) {
        item.setIsArrived(true);
        item.setTimerValue(0);
    });
}

bool DualTimerItemsListModelEx::transferItem(int itemIndex, DualTimerItemsListModelEx& destination,
                                             const std::function<void(Entities::DualTimerItem&)>& prepare)
{
    bool moved = false;
    onListThread([this, itemIndex, &destination, &prepare, &moved] {
        const ItemPtr item = getFromItemIndex(itemIndex);
        const int row = indexOfItem(itemIndex);
        if (!item || row < 0)
            return;
        // The same marker cannot be stored in two lists at once: it leaves
        // this one first, and comes back where it was when the other
        // refuses it, so that a running track never loses its marker.
        const ItemPtr kept = Entities::copyOf(*item);
        // From here the item itself is altered, by prepare and by the other list's add, which
        // renumbers it; the copy made above still has the old values for a put-back.
        try {
            if (!remove(item))
                return;
            prepare(*item);
            moved = destination.add(item) != nullptr;
        } catch (const std::exception& failure) {
            KX_LOG_EXCEPTION(failure);
        }
        // The search guards against a second marker for the track when it is still listed here.
        if (!moved && indexOfItem(itemIndex) < 0)
            putBack(row, kept);
    });
    return moved;
}

void DualTimerItemsListModelEx::putBack(int row, const ItemPtr& item)
{
    // Tracks count from 0 in the code and from 1 in the log, so ItemIndex 0 is reported as track
    // 1.
    qCWarning(lcPrgs) << "A marker of track" << item->ItemIndex() + 1 << "stays in list" << m_listType
                      << "because its new list refused it";
    try {
        // Past the last row the insert leaves it out: then it is the last.
        insert(row, item);
        // insert returns nothing, so a search tells whether it worked. If the marker was at row 2
        // of three, two rows are left, insert refuses row 2, and add puts it at the end.
        if (indexOfItem(int(item->ItemIndex())) < 0)
            add(item);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
}

// --- The linked devices ---

QString DualTimerItemsListModelEx::convertToJSonString(bool framed) const
{
    try {
        QJsonArray items;
        {
            // The lock covers the copying of the rows into the array; the text is built after it
            // is released.
            QMutexLocker lock(mutex());
            for (const ItemPtr& item : rows()) {
                items.append(QJsonObject{
                    {QStringLiteral("idDualTimerItem"), item->Key()},
                    {QStringLiteral("RowIndex"), item->RowIndex()},
                    {QStringLiteral("ItemIndex"), item->ItemIndex()},
                    {QStringLiteral("IsArrived"), item->IsArrived()},
                    {QStringLiteral("QueueIndex"), item->QueueIndex()},
                    {QStringLiteral("TimerValue"), item->TimerValue()},
                    {QStringLiteral("StartTimerValue"), item->StartTimerValue()},
                });
            }
        }
        return Utils::createJsonData(DualTimerItemsJsonType, QString(), QString(), items, framed);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

void DualTimerItemsListModelEx::sendNetData()
{
    DeviceLink* link = m_race ? m_race->net() : nullptr;
    if (!link || !link->isActive())
        return;
    // The shared pointer keeps the mutex alive for the job, even if the link lets go of it
    // meanwhile.
    const QSharedPointer<QMutex> sendMutex = link->sendMutex();
    m_sendJobs.start([this, sendMutex] {
        // Held over both the conversion and the signal, so jobs using this mutex send one after
        // another. The JSON is made inside the job and shows the rows as they are then, not as
        // they were when sendNetData was called. The order is send mutex first, list mutex second;
        // taking them the other way round elsewhere could deadlock.
        QMutexLocker lock(sendMutex.data());
        emit netDataReady(convertToJSonString(true));
    });
}

} // namespace Kx::Qiv3::UI
