#pragma once

#include <QByteArray>

#include <cstring>
#include <functional>

namespace Kx::Qiv3::UI {

// The call that rewrites the running time of one board address, with what
// it calls: two refreshers are the same when they call the same member of
// the same object, which the call itself (often a lambda) cannot tell.
class LineRefresher
{
public:
    using Call = std::function<void(uint)>;

    LineRefresher() = default;

    // The member of the object, called with the board address.
    template <typename Object, typename Owner>
    static LineRefresher of(Object* derived, void (Owner::*member)(uint))
    {
        Owner* object = derived;
        LineRefresher refresher;
        refresher.m_call = [object, member](uint address) { (object->*member)(address); };
        refresher.m_object = object;
        refresher.m_member = QByteArray(reinterpret_cast<const char*>(&member), int(sizeof(member)));
        return refresher;
    }

    // A call with nothing to tell it apart but the key the caller gives.
    static LineRefresher withKey(Call call, const void* key)
    {
        LineRefresher refresher;
        refresher.m_call = std::move(call);
        refresher.m_object = key;
        return refresher;
    }

    void operator()(uint address) const { m_call(address); }
    bool hasSameTarget(const LineRefresher& other) const
    {
        return m_object == other.m_object && m_member == other.m_member;
    }

private:
    Call m_call;
    const void* m_object = nullptr;
    QByteArray m_member;
};

} // namespace Kx::Qiv3::UI
