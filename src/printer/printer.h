#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The 24-column receipt printer; published as "printer".
class Printer : public QObject
{
    Q_OBJECT

public:
    explicit Printer(QObject* parent = nullptr);

    void loadSettings();
    Q_INVOKABLE void printReleaseVersion();

    // One event line; lineType chooses the line's kind. So far the requests
    // are kept.
    struct EventLine
    {
        Entities::EntityPtr<Entities::Event> event;
        boost::optional<uint> lineType;
        uint options = 0;
    };
    void printEventLine(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<uint>& lineType,
                        uint options);
    QVector<EventLine> printedEventLines() const;

private:
    mutable QMutex m_mutex;
    QVector<EventLine> m_printedEventLines;
};

} // namespace Kx::Qiv3::UI
