#pragma once

#include "displayboard/cyclicdisplayboard.h"

namespace Kx::Qiv3::UI {

// The layer of the displayboard chain that holds the pages the boards can
// show: every page is a member that takes a command and the board line it
// serves and answers a query about itself or shows the command on the line.
// A page keeps no state between calls.
class AvailableDisplayboards : public CyclicDisplayboard
{
    Q_OBJECT

public:
    explicit AvailableDisplayboards(RunningRace* race = nullptr, QObject* parent = nullptr);

    // Page 0: the running time on a 9-character text line.
    QVariant pageRunningTime(const DisplayboardCommand& command, uint line);

protected:
    // Fills the page table with every page under its id; once, from the
    // running displayboard's constructor.
    void buildBdispFunctions();

    // What every stub over a shared page body does first: board type 255
    // becomes 1, and in a swimming race a request for board set 1 is not
    // served (false) while group mode shows the run.
    bool prepareStubCommand(DisplayboardCommand& command) const;
};

} // namespace Kx::Qiv3::UI
