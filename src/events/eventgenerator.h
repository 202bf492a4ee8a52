#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// Makes timing events from the screen's event bar; published as
// "eventGenerator" and offered to documents as the type "EventGenerator".
class EventGenerator : public QObject
{
    Q_OBJECT

public:
    explicit EventGenerator(QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
