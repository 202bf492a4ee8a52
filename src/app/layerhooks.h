#pragma once

#include "devices/sema.h"
#include "events/cyclicscheduler.h"

#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

class Application;
class CyclicHandler;
class HandleEvents;

// Points the hooks through which the timing subsystems reach the
// application the program runs (applicationInstance) at it: the raw-event
// buffers with the boxes and questions around them, what the events model
// stamps events with, the flags, signals and tones of the event handler, and
// where the board emulator's pictures go. (The open race they read from the
// core context.) Calling it again changes nothing.
void attachTimingSubsystems();

// The periodic events of the boards and lines on the scheduler the call
// gives (none: they arm nothing).
std::shared_ptr<const CyclicScheduler> cyclicSchedulerOn(std::function<CyclicHandler*()> handler);

// The radio frames' reports of the event handler reach the user interface
// as the application's own signals (queued to the application's thread).
void relayRadioSignals(HandleEvents& handler, Application& application);

// The start light's small board at the start: the open race's displayboard
// draws what the light hands it.
void fillStartBoardLinks(Sema::Links& links);

} // namespace Kx::Qiv3::UI
