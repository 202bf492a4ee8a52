#pragma once

#include "displayboard/cyclicdisplayboard.h"

namespace Kx::Qiv3::UI {

// The layer of the displayboard chain that holds the pages the boards can
// show. So far it only passes the race on; the pages come with the page
// catalogue.
class AvailableDisplayboards : public CyclicDisplayboard
{
    Q_OBJECT

public:
    explicit AvailableDisplayboards(RunningRace* race = nullptr, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
