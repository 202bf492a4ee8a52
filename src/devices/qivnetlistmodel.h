#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The devices linked to the open race ("QivNetListModel"). So far it has no
// rows; they come with the inter-device link.
class QivNetListModel : public QObject
{
    Q_OBJECT

public:
    explicit QivNetListModel(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Kx::Qiv3::UI
