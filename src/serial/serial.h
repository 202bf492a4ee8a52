#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>
#include <QVector>

namespace Kx::Qiv3::UI {

// The serial lines and their output protocols; published as "serial".
class Serial : public QObject
{
    Q_OBJECT

public:
    explicit Serial(QObject* parent = nullptr);

    void loadSettings();

    // Sends the event's record of that kind on every line with online
    // output. So far the requests are kept.
    struct EventOutput
    {
        Entities::EntityPtr<Entities::Event> event;
        char kind = 0;
    };
    void serialOutEvent(bool first, bool second, const Entities::EntityPtr<Entities::Event>& event, char kind,
                        bool last);
    QVector<EventOutput> sentEvents() const;

private:
    mutable QMutex m_mutex;
    QVector<EventOutput> m_sentEvents;
};

} // namespace Kx::Qiv3::UI
