#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>

#include <array>

class QObject;
class QQmlContext;

namespace Kx::Qiv3::UI {

class RawEventsListModel;

// The application's raw-event buffers and the names and default logical
// channels of the physical channels. Filled once at start-up, before any
// worker exists; the maps do not change afterwards.
class EventChannels
{
public:
    static constexpr int RawEventBufferCount = 6;
    // The buffers' names in the user interface's context, by EventBufferType.
    static const char* const RawEventBufferNames[RawEventBufferCount];

    // Creates the six raw-event buffers (owned by owner and published in
    // context when there is one), fills the default logical-channel map and
    // the physical-channel names.
    void init(QObject* owner, QQmlContext* context);
    // The buffer of an EventBufferType index; null outside 0 to 5 and before
    // init.
    RawEventsListModel* rawEventsListModel(int index) const;
    // Physical channel code to its 11-character display name. Read by any
    // thread without a lock, so nothing may insert into it after init.
    const QMap<int, QString>& physicalChannelNames() const { return m_physicalChannelNames; }
    // Empty for a code without a name; never inserts.
    QString physicalChannelName(int code) const { return m_physicalChannelNames.value(code); }
    // The factory physical-to-logical assignment; an opened race starts from
    // a copy of it.
    const QMap<int, int>& defaultLogicalChannels() const { return m_defaultLogicalChannels; }
    // The channels offered for selection, as {"Key": code, "Value": name}.
    QVariantList physicalChannelStrings() const;

private:
    void initPhysicalChannelNames();

    std::array<RawEventsListModel*, RawEventBufferCount> m_rawEventBuffers{};
    QMap<int, QString> m_physicalChannelNames;
    QMap<int, int> m_defaultLogicalChannels;
};

} // namespace Kx::Qiv3::UI
