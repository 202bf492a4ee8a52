/*
 * Fills the tables of functions through which the event, display, start-light, program, phone-link
 * and report code reach the application, so that those layers need not hold it themselves. The
 * functions look up applicationInstance when they are called, not when a table is filled, and give
 * a fallback value or do nothing when there is no application. attachTimingSubsystems installs the
 * tables that the builders before it fill; relayRadioSignals is separate and connects one event
 * handler to one application. Work on the open race's programs, boards and light happens within an
 * OpenRaceTurn, while changes to the application asked for by the event handler are posted to its
 * thread.
 */
#include "app/layerhooks.h"

#include "app/application.h"
#include "app/boxquestion.h"
#include "app/cyclichandlerex.h"
#include "app/gps.h"
#include "app/imageprovider.h"
#include "app/inputbox.h"
#include "app/msgbox.h"
#include "app/raweventsbox.h"
#include "app/systemhw.h"
#include "app/timersoftware.h"
#include "app/workerkeypadcontrol.h"
#include "core/datetime.h"
#include "devices/handleprotobufbtthread.h"
#include "devices/sema.h"
#include "devices/tavicordevice.h"
#include "displayboard/devicedisplayboard.h"
#include "displayboard/emulatordisplayboardthread.h"
#include "displayboard/runningdisplayboard.h"
#include "events/eventgenerator.h"
#include "events/handleevents.h"
#include "events/eventslistmodelex.h"
#include "events/modelthread.h"
#include "events/raweventslistmodel.h"
#include "prgs/programframe/programhooks.h"
#include "prgs/pconline/pconlinethread.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programof.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "prgs/simplestopwatch/prgsimplestopwatch.h"
#include "prgs/simplestopwatch/simplestopwatchthread.h"
#include "prgs/singlestart/prgsinglestart.h"
#include "prgs/singlestart/startthread.h"
#include "prgs/timingprograms.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/traininglight/traininglightthread.h"
#include "printer/printer.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "reports/reporthost.h"
#include "serial/serial.h"

#include <QQmlContext>

namespace Kx::Qiv3::UI {

namespace {

// Each call reads the application anew: the hooks stay valid when the
// application object is replaced or gone.
RawEventsListModel* applicationBuffer(int index)
{
    // The local copy is a strong reference: the application cannot be destroyed between the null
    // test and the use, even if another thread replaces applicationInstance meanwhile. The same
    // pattern recurs in the functions below. The reference ends with the function and does not
    // extend to a plain pointer that is returned.
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->eventChannels().rawEventsListModel(index) : nullptr;
}

bool isApplicationInTestRadio()
{
    const QSharedPointer<Application> application = applicationInstance;
    return application && application->isInTestRadio();
}

// Read under the timer's own lock.
bool isApplicationTimerRunning(int index)
{
    const QSharedPointer<Application> application = applicationInstance;
    const TimerSoftware* timer = application ? application->softwareTimers().timer(index) : nullptr;
    // A null timer, whether the application is gone or the lookup found none, counts as not
    // running.
    return timer && timer->isRunning();
}

void announceApplicationEvent()
{
    // Declaring the copy inside the condition keeps the application alive until the emit has
    // returned. The signal is emitted on the caller's thread, so receivers with a default
    // connection that live in another thread get it queued.
    if (const QSharedPointer<Application> application = applicationInstance)
        emit application->eventReceived();
}

void clearApplicationRawEventsStore()
{
    if (const QSharedPointer<Application> application = applicationInstance)
        application->raceFiles().clearRawEventsStore();
}

QString softKey(const QStringList& softKeys, int index)
{
    // value() gives an empty string for an index past the end, where operator[] would assert.
    // Callers may therefore pass fewer than five labels: with two labels, indexes 2 to 4 come out
    // empty.
    return softKeys.value(index);
}

int askApplicationQuestion(const QString& title, const QStringList& softKeys, int escKey, int confirmKey)
{
    const QSharedPointer<Application> application = applicationInstance;
    // With nobody to ask, the answer is the caller's own escape key, so the caller takes the same
    // path as when the operator backs out.
    if (!application)
        return escKey;
    return application->messageBox()->show(title, softKey(softKeys, 0), softKey(softKeys, 1), softKey(softKeys, 2),
                                           softKey(softKeys, 3), softKey(softKeys, 4), escKey, confirmKey);
}

// choices, when given, are offered as a list to pick from.
int askApplicationInputWithChoices(const QString& title, QString& text, const QStringList& softKeys,
                                   int inputMethod, int maxLength, const QString& mask, const QVariantMap* choices)
{
    const QSharedPointer<Application> application = applicationInstance;
    // There is no escape key among the parameters, so the answer is 0 here, and text stays as the
    // caller passed it.
    if (!application)
        return 0;
    // The box takes choices before mask, the reverse of this function's own parameter order. A
    // null choices pointer is passed on as it is.
    return application->inputBox()->show(title, text, softKey(softKeys, 0), softKey(softKeys, 1),
                                         softKey(softKeys, 2), softKey(softKeys, 3), softKey(softKeys, 4),
                                         inputMethod, maxLength, choices, mask);
}

// Has the parameter list that setOperatorInputBox needs, without choices; the null pointer passed
// on says that no list is offered.
int askApplicationInput(const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                        int maxLength, const QString& mask)
{
    return askApplicationInputWithChoices(title, text, softKeys, inputMethod, maxLength, mask, nullptr);
}

void stopApplicationRunningTimeTimer()
{
    const QSharedPointer<Application> application = applicationInstance;
    // Index 0 is the same software timer that boardHoldTimer gives for board set 0, so a hold
    // under way on that set ends with this stop too.
    if (TimerSoftware* timer = application ? application->softwareTimers().timer(0) : nullptr)
        timer->stop();
}

bool askApplicationSure(const QString& title)
{
    const QSharedPointer<Application> application = applicationInstance;
    // Without an application the answer is no, so a caller that asks before doing something does
    // not do it.
    return application && application->messageBox()->sure(title);
}

// The start light's lamp-key dialog: its box, and the times typed for it.
int askApplicationSemaKey(const QStringList& labels)
{
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->messageBox()->showSemaBox(labels) : 0;
}

int askApplicationTime(const QString& title, const QString& value, QString* text)
{
    constexpr int TimeInputMethod = 0x10000;
    // Matches the mask below: 00:00:00 has eight characters, its two colons included. Change the
    // two together.
    constexpr int TimeLength = 8;
    const QSharedPointer<Application> application = applicationInstance;
    // Both tests come before the first write through text. On this path the caller's string is
    // left unchanged and the answer is 0.
    if (!application || !text)
        return 0;
    *text = value;
    // The box takes the text by reference, so *text is both the proposal shown and the place of
    // the answer; that is why value is copied into it first. The three leading soft keys stay
    // empty, which puts Ok on the fourth and Cancel on the fifth.
    return application->inputBox()->show(title, *text, QString(), QString(), QString(), InputBox::tr("Ok"),
                                         InputBox::tr("Cancel"), TimeInputMethod, TimeLength, nullptr,
                                         QStringLiteral("00:00:00;0"));
}

// Returns when the box has closed.
void showApplicationMessageBox(const QString& text, int timeMs)
{
    if (const QSharedPointer<Application> application = applicationInstance)
        application->messageBox()->show(text, timeMs);
}

void hideApplicationWaitPlease()
{
    if (const QSharedPointer<Application> application = applicationInstance)
        application->hideWaitPlease();
}

// The root context belongs to the application's thread: it is read and
// written there, whichever thread asks.
QObject* applicationPublishedObject(const QString& name)
{
    const QSharedPointer<Application> application = applicationInstance;
    QObject* published = nullptr;
    if (application && application->rootContext()) {
        // The lambda writes to a local of this function by reference. This relies on
        // runOnModelThread coming back only after the work has run; a merely queued call would
        // write to a stack frame that is gone and return null here.
        runOnModelThread(application.data(), [&] {
            // An unknown name gives an invalid QVariant, and a property that holds no QObject does
            // not convert; in both cases the result is null.
            published = application->rootContext()->contextProperty(name).value<QObject*>();
        });
    }
    return published;
}

void applicationPublishObject(const QString& name, QObject* object)
{
    const QSharedPointer<Application> application = applicationInstance;
    // name and object are captured by reference, so here too the work must be finished when
    // runOnModelThread returns. Without a root context nothing is published and the caller is not
    // told.
    if (application && application->rootContext())
        runOnModelThread(application.data(), [&] { application->rootContext()->setContextProperty(name, object); });
}

RawEventsListModel::BoxAnswer showApplicationLockedEventsBox(const QString& lineName, const QString& title,
                                                              const QStringList& softKeys, int escKey)
{
    // This box is built for the one question and does not come from the application. Its result
    // must be read before the function returns, since the box is destroyed with it.
    RawEventsBox box;
    const int key = box.show(lineName, title, softKey(softKeys, 0), softKey(softKeys, 1), softKey(softKeys, 2),
                             softKey(softKeys, 3), softKey(softKeys, 4), escKey);
    // The values go into BoxAnswer by position: the key that closed the box, then the index and
    // the aux value of its result.
    return {key, box.result().index(), box.result().aux()};
}

EventsListModelEx::DeviceStamp applicationDeviceStamp()
{
    const QSharedPointer<Application> application = applicationInstance;
    if (!application)
        return {};
    const GPS* gps = application->gps();
    EventsListModelEx::DeviceStamp stamp;
    // Without a GPS object the position keeps the defaults of a fresh DeviceStamp, but the
    // synchronization id below is still filled in. Only a missing application leaves the whole
    // stamp at its defaults.
    if (gps) {
        stamp.latitude = gps->locLat();
        stamp.longitude = gps->locLong();
        stamp.altitude = gps->altitude();
    }
    stamp.synchronizationId = application->clockSynchronization().getSynchronizationId();
    return stamp;
}

// The event handler asks the application on its own thread: the questions
// read the application's flags, everything that changes the application or
// what the screens show is posted to the application's thread, so that the
// handler never waits for it.
bool askApplication(bool (Application::*question)() const)
{
    const QSharedPointer<Application> application = applicationInstance;
    // QSharedPointer has no ->* operator, hence the plain pointer for the call through the member
    // pointer. The question runs on the asking thread, so only const members that may be read from
    // there belong here.
    return application && (application.data()->*question)();
}

void postToApplication(const std::function<void(Application&)>& work)
{
    const QSharedPointer<Application> application = applicationInstance;
    if (!application)
        return;
    // The queued call carries a plain pointer on purpose-neutral terms: the target is also the
    // context object, and Qt discards calls still queued for an object when it is destroyed, so
    // the lambda does not run on a dead application. A captured shared pointer would instead keep
    // the application alive for as long as the call waits.
    Application* target = application.data();
    // work is copied into the lambda because the caller's function object may be gone by the time
    // the event loop gets to it. For the same reason, whatever is posted must capture by value.
    QMetaObject::invokeMethod(
        target, [target, work] { work(*target); }, Qt::QueuedConnection);
}

void playApplicationTone(HandleEvents::EventTone tone)
{
    postToApplication([tone](Application& application) {
        // Runs later, on the application's thread, with its own copy of tone. A value other than
        // these three plays nothing.
        switch (tone) {
        case HandleEvents::StartTone:
            application.eventInputBeep();
            break;
        case HandleEvents::LapTone:
            application.eventBeep();
            break;
        case HandleEvents::StopTone:
            application.eventLowBeep();
            break;
        }
    });
}

bool isApplicationHoldoffSwitchedOff(int family)
{
    const QSharedPointer<Application> application = applicationInstance;
    const SystemHw* systemHw = application ? application->systemHw() : nullptr;
    // Without the hardware object no family counts as switched off, the same answer as for an
    // unknown family below.
    if (!systemHw)
        return false;
    // Each family of lines has its own status on the device: for StopLines the answer is
    // lineStatusStopHoldoff(), and the other three families have no influence on it.
    switch (family) {
    case RunningRace::StartLines:
        return systemHw->lineStatusStartHoldoff();
    case RunningRace::LapLines:
        return systemHw->lineStatusLapHoldoff();
    case RunningRace::StopLines:
        return systemHw->lineStatusStopHoldoff();
    case RunningRace::AuxLines:
        return systemHw->lineStatusAuxHoldoff();
    default:
        return false;
    }
}

std::shared_ptr<const HandleEvents::ApplicationHooks> eventHandlerHooks()
{
    // Filled through a non-const pointer and returned as a pointer to const, so that code holding
    // the installed table can call its functions but not exchange them.
    auto hooks = std::make_shared<HandleEvents::ApplicationHooks>();
    hooks->application = []() -> QObject* { return applicationInstance.data(); };
    hooks->generator = []() -> EventGenerator* {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->eventGenerator() : nullptr;
    };
    hooks->isRaceRecovery = [] { return askApplication(&Application::raceRecovery); };
    // The count is captured by value, as the work outlives this call. The handler goes on at once,
    // and isRaceRecovery can still answer true until the application's thread has run the posted
    // work.
    hooks->endRaceRecovery = [](int replayed) {
        postToApplication([=](Application& a) { a.raceFiles().endRaceRecovery(replayed); });
    };
    hooks->isCheckSynchro = [] { return askApplication(&Application::isCheckSynchro); };
    hooks->isTestSynchro = [] { return askApplication(&Application::isTestSynchro); };
    hooks->isInSynchroMenu = [] { return askApplication(&Application::isInSynchroMenu); };
    hooks->isInStatusLine = [] { return askApplication(&Application::isInStatusLine); };
    // Calls posted from one thread to the application run in the order of posting. A synchroEvent
    // posted before this one is therefore emitted while the flag is still set, and one posted
    // after it finds the flag cleared.
    hooks->endCheckSynchro = [] { postToApplication([](Application& a) { a.setIsCheckSynchro(false); }); };
    hooks->endTestSynchro = [] { postToApplication([](Application& a) { a.setIsTestSynchro(false); }); };
    hooks->synchroEvent = [](uint physicalChannel, qlonglong ticks) {
        postToApplication([=](Application& a) { emit a.synchroEvent(physicalChannel, ticks); });
    };
    hooks->statusLineEvent = [](uint physicalChannel, bool isFalling) {
        postToApplication([=](Application& a) { emit a.statusLineEvent(physicalChannel, isFalling); });
    };
    hooks->testRadioQuality = [](int quality) {
        postToApplication([=](Application& a) { emit a.testRadioQuality(quality); });
    };
    hooks->playTone = &playApplicationTone;
    hooks->isHoldoffSwitchedOff = &isApplicationHoldoffSwitchedOff;
    hooks->radioChannel = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->radioChannel() : 0U;
    };
    hooks->isInTestRadio = &isApplicationInTestRadio;
    hooks->isSoftwareTimerRunning = &isApplicationTimerRunning;
    // Loading the count with setValue is all that happens here; there is no separate start call.
    // The hold timers of the boards are loaded in the same way.
    hooks->startSoftwareTimer = [](int index, uint count) {
        const QSharedPointer<Application> application = applicationInstance;
        if (TimerSoftware* timer = application ? application->softwareTimers().timer(index) : nullptr)
            timer->setValue(count);
    };
    return hooks;
}

// Filled by position, so the order must follow the members of BufferOwner.
// announceApplicationEvent, clearApplicationRawEventsStore and hideApplicationWaitPlease have the
// same signature, and the compiler would accept them in exchanged places. The object lives at
// namespace scope because setBufferOwner is given its address.
const RawEventsListModel::BufferOwner applicationBuffers{
    &applicationBuffer,          &isApplicationInTestRadio,   &announceApplicationEvent,
    &clearApplicationRawEventsStore, &askApplicationQuestion, &askApplicationSure,
    &hideApplicationWaitPlease,  &applicationPublishedObject, &applicationPublishObject,
    &showApplicationLockedEventsBox};

// (keys) The device's line locks reach the program's slots, which every
// program names alike.
QVector<QMetaObject::Connection> connectProgramLineLocks(TimingProgram& program)
{
    const QSharedPointer<Application> application = applicationInstance;
    SystemHw* systemHw = application ? application->systemHw() : nullptr;
    // No hardware object means no connections; the caller gets an empty vector and has nothing to
    // disconnect later.
    if (!systemHw)
        return {};
    // The string form finds the slots by name at run time, so TimingProgram itself need not
    // declare them. The price is that a misspelt or renamed slot still compiles: the connect then
    // fails with a runtime warning and leaves an invalid Connection in the vector. The nine
    // entries are four locked changes, four handled locks and the one for all lines; they are
    // returned so that the caller can end them.
    return {
        QObject::connect(systemHw, SIGNAL(lineStatusStartLockedChanged(bool)), &program,
                         SLOT(onLineStatusStartLockedChanged(bool))),
        QObject::connect(systemHw, SIGNAL(lineStatusLapLockedChanged(bool)), &program,
                         SLOT(onLineStatusLapLockedChanged(bool))),
        QObject::connect(systemHw, SIGNAL(lineStatusStopLockedChanged(bool)), &program,
                         SLOT(onLineStatusStopLockedChanged(bool))),
        QObject::connect(systemHw, SIGNAL(lineStatusAuxLockedChanged(bool)), &program,
                         SLOT(onLineStatusAuxLockedChanged(bool))),
        QObject::connect(systemHw, SIGNAL(lineStatusStartLockedHandle()), &program,
                         SLOT(onLineStatusStartLockedHandle())),
        QObject::connect(systemHw, SIGNAL(lineStatusLapLockedHandle()), &program, SLOT(onLineStatusLapLockedHandle())),
        QObject::connect(systemHw, SIGNAL(lineStatusStopLockedHandle()), &program,
                         SLOT(onLineStatusStopLockedHandle())),
        QObject::connect(systemHw, SIGNAL(lineStatusAuxLockedHandle()), &program, SLOT(onLineStatusAuxLockedHandle())),
        QObject::connect(systemHw, SIGNAL(allLineStatusLockedHandle()), &program,
                         SLOT(onAllLineStatusLockedHandle())),
    };
}

// The small board at the start is served by the open race's displayboard,
// used within a turn on the race (the light draws from its pass's thread).
template <typename Draw>
void onStartBoard(const Draw& draw)
{
    // The turn is a local declared before the board is looked up, so it is held until draw has
    // returned. Looking up the board first would allow the race to change between lookup and
    // drawing.
    const OpenRaceTurn turn;
    // qobject_cast gives null both for a race without a displayboard and for a board of another
    // class; the drawing is then skipped silently.
    if (auto* board = turn.race() ? qobject_cast<DeviceDisplayboard*>(turn.race()->displayboard()) : nullptr)
        draw(*board);
}

} // namespace

// Sets only the five drawing links and leaves the other members of links as they were, so it can
// be applied to a table that is filled further elsewhere, as semaLinks does. Each link enters its
// own turn, so two successive draws are two turns and the open race may differ between them.
void fillStartBoardLinks(Sema::Links& links)
{
    links.tabClearRect = [](int type, int x, int y, int width, int height, uint operation) {
        onStartBoard([&](DeviceDisplayboard& board) { board.tab_g_resetrect(type, x, y, width, height, operation); });
    };
    // The link takes font before operation, while the board's tab_g_printf takes operation before
    // font. Both are integers, so a mix-up would compile.
    links.tabGraphicText = [](int type, int x, int y, int font, uint operation, const QString& text) {
        onStartBoard([&](DeviceDisplayboard& board) {
            // The text is an argument to "%s" and not the format itself; a percent sign in it
            // would otherwise be read as a conversion. The temporary byte array lives until the
            // end of the statement, long enough for the call.
            board.tab_g_printf(type, x, y, operation, uint(font), "%s", text.toLatin1().constData());
        });
    };
    links.tabGraphicTime = [](int type, int x, int y, int font, uint operation, uint format, qint64 ticks) {
        onStartBoard([&](DeviceDisplayboard& board) {
            board.tab_g_time(type, x, y, operation, uint(font), 0, format, 0, ticks, nullptr, ' ');
        });
    };
    links.tabTextLine = [](uint lineCode, const QString& text) {
        onStartBoard([&](DeviceDisplayboard& board) {
            board.tab_printf(int(lineCode), "%s", text.toLatin1().constData());
        });
    };
    links.tabTextTime = [](uint lineCode, uint format, qint64 ticks) {
        // The text board takes characters, not ticks, so the time is formatted here, before the
        // turn on the race is taken. The lambda runs within this call, which lets it refer to the
        // local text.
        const QByteArray text = DateTime::displayTime(qlonglong(ticks), format).toLatin1();
        onStartBoard([&](DeviceDisplayboard& board) { board.tab_printf(int(lineCode), "%s", text.constData()); });
    };
}

namespace {

// The competitor due at the start, from whichever program the race runs:
// the single start's next bib and run; the stopwatch's bib while it is reset
// or running; PC-online's proposed bib, none included; show jumping's bib on
// course; the training light's first row. Those in the middle run in the
// race's current run.
Sema::Competitor competitorDueAtStart(const RunningRace& race)
{
    // Starts with the defaults of Competitor. The branches below set only what they know, so a
    // caller can tell a bib or a run that is not known from a real one.
    Sema::Competitor competitor;
    // Sets the bib, which may be none, together with the race's current run, and returns a copy of
    // the result. A branch that wants the run left unset must return competitor without calling
    // it.
    const auto inCurrentRun = [&](const boost::optional<uint>& bibNumber) {
        competitor.bibNumber = bibNumber;
        competitor.run = int(race.currentRun());
        return competitor;
    };
    // programOf gives null when the race runs another program, so the tests form a chain in which
    // the first match answers. A matching program whose worker is missing still ends the search,
    // with an empty competitor.
    if (const PrgSingleStart* program = programOf<PrgSingleStart>(race)) {
        if (const StartThread* worker = program->startThread()) {
            // Zero means not set for both values, and they are tested separately: start number 0
            // with start run 2 gives no bib but run 2.
            if (worker->startNumber() != 0)
                competitor.bibNumber = worker->startNumber();
            if (worker->startRun() != 0)
                competitor.run = int(worker->startRun());
        }
        return competitor;
    }
    if (const PrgSimpleStopwatch* program = programOf<PrgSimpleStopwatch>(race)) {
        const SimpleStopwatchThread* worker = program->simpleStopwatchThread();
        // The worker is tested first, as status() is called on it. In the other states of the
        // stopwatch neither bib nor run is given.
        const bool resetOrRunning = worker
                                    && (worker->status() == SSEnum::RESET_STATE
                                        || worker->status() == SSEnum::RUNNING_STATE);
        // Bib 0 counts as no competitor here, and then the run stays unset too.
        if (resetOrRunning && worker->bibNumber() != 0)
            return inCurrentRun(worker->bibNumber());
        return competitor;
    }
    if (const PrgPcOnline* program = programOf<PrgPcOnline>(race)) {
        // Unlike the stopwatch and show jumping, this branch fills in the run even without a bib:
        // in run 3 with nothing proposed, the result is no bib and run 3.
        if (const PcOnlineThread* worker = program->pcOnlineThread())
            return inCurrentRun(worker->currentBibNumber());
        return competitor;
    }
    if (const PrgShowJumping* program = programOf<PrgShowJumping>(race)) {
        const ShowJumpingThread* worker = program->showJumpingThread();
        // A missing worker and a worker without a bib both end up as none, so the single test
        // below covers them.
        const boost::optional<uint> bibNumber = worker ? worker->currentBibNumber() : boost::none;
        if (bibNumber)
            return inCurrentRun(bibNumber);
        return competitor;
    }
    if (const PrgTrainingLight* program = programOf<PrgTrainingLight>(race)) {
        if (const TrainingLightThread* worker = program->trainingLightThread()) {
            // The row is fetched once and kept, so that bib and run come from the same row even if
            // the worker's thread changes its rows in between.
            const DisplayRow first = worker->row(0);
            competitor.bibNumber = first.bibNumber;
            if (first.run)
                competitor.run = int(*first.run);
        }
    }
    return competitor;
}

// The start light reaches the device's tone output, the start clock and
// the competitor due at the start of the open race's program through these.
std::shared_ptr<const Sema::Links> semaLinks()
{
    auto links = std::make_shared<Sema::Links>();
    // The board links come from the shared filler; the assignments after it add the links that
    // need the device, the race's program or the peripherals.
    fillStartBoardLinks(*links);
    links->sound = [](uint frequencyHz, uint durationMs, bool external, bool internal) {
        const QSharedPointer<Application> application = applicationInstance;
        if (SystemHw* hw = application ? application->systemHw() : nullptr)
            hw->setSound(frequencyHz, durationMs, external, internal);
    };
    links->startClock = []() -> TavicorDevice* {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->tavicorDevice() : nullptr;
    };
    // From the light's pass and the programs' checks: within a turn on the
    // open race, as below.
    links->competitor = [] {
        // The competitor is returned by value, so nothing in the result points into the race once
        // the turn has ended.
        const OpenRaceTurn turn;
        return turn.race() ? competitorDueAtStart(*turn.race()) : Sema::Competitor();
    };
    links->serialOutEvent = [](const Entities::EntityPtr<Entities::Event>& event, int code) {
        const QSharedPointer<Application> application = applicationInstance;
        // A missing application and a missing serial object are handled alike: the event is not
        // sent and the caller is not told. The printer link below does the same.
        if (Serial* serial = application ? application->serial() : nullptr)
            serial->serialOutEventAsync(event, char(code));
    };
    links->printEventLine = [](const Entities::EntityPtr<Entities::Event>& event, int kind, int option) {
        const QSharedPointer<Application> application = applicationInstance;
        if (Printer* printer = application ? application->printer() : nullptr)
            printer->printEventLine(event, uint(kind), uint(option));
    };
    // From the checking worker's thread.
    links->notifyHandledStart = [](int value) {
        const QSharedPointer<Application> application = applicationInstance;
        if (!application)
            return;
        // The value goes in before the trigger; in the reverse order the trigger would go out
        // while the notifier still held the previous value.
        application->notifier()->setValue(value);
        application->notifier()->trigger();
    };
    // From the generated start's pool thread: the program is used within a
    // turn on the open race, which a closing race waits for.
    links->addToCurrentGroup = [](uint bibNumber, int run) {
        const OpenRaceTurn turn;
        const PrgSingleStart* program = programOf<PrgSingleStart>(turn.race());
        // Only the single start has a current group to add to. If the open race runs another
        // program by the time the pool thread gets here, the call has no effect.
        if (StartThread* worker = program ? program->startThread() : nullptr)
            worker->addToCurrentGroup(bibNumber, run);
    };
    return links;
}

// What every program object asks of the application: its messages,
// whether it closes, the status callback's registration, the running time,
// the Alt key, the software timers' counts, the line locks and the
// withdrawal of a closing worker's boxes.
void fillProgramFrameHooks(ProgramFrameHooks& hooks)
{
    hooks.showMessage = [](const QString& text, int timeoutMs) {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->messageBox()->show(text, timeoutMs);
    };
    hooks.isClosing = [] {
        const QSharedPointer<Application> application = applicationInstance;
        // True while either the race or the whole application closes. Without an application the
        // answer is false.
        return application && (application->isRaceClosing() || application->isClosing());
    };
    hooks.stopStatusRegistration = [] {
        const QSharedPointer<Application> application = applicationInstance;
        // Stops the same entry that startStatusRegistration fills, which is how the two hooks work
        // as a pair without handing an entry number to the program.
        if (application && application->workers().cyclicHandler())
            application->workers().cyclicHandler()->stopCyclicEvent(CyclicHandler::ProgramStatusEntry);
    };
    hooks.startStatusRegistration = [](std::function<void(uint)> callback) {
        const QSharedPointer<Application> application = applicationInstance;
        // Registers under the fixed ProgramStatusEntry by replacing what is there, so starting
        // twice leaves one callback and not two.
        if (CyclicHandlerEx* cyclic = application ? application->workers().cyclicHandler() : nullptr)
            cyclic->replaceCyclicEvent(CyclicHandler::ProgramStatusEntry, false, 0, 100, 100, 0, callback, 5000);
    };
    hooks.stopRunningTime = [] {
        const QSharedPointer<Application> application = applicationInstance;
        if (application && application->workers().cyclicHandler())
            application->workers().cyclicHandler()->stopRunningTime();
    };
    hooks.isAltPressed = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application && application->systemHw() && application->systemHw()->isAltPressed();
    };
    hooks.softwareTimerCount = [](int index) {
        const QSharedPointer<Application> application = applicationInstance;
        const TimerSoftware* timer = application ? application->softwareTimers().timer(index) : nullptr;
        // A count of 0 is also what a missing timer gives; the caller cannot tell the two apart
        // from this value.
        return timer ? timer->count() : 0;
    };
    hooks.connectLineLocks = &connectProgramLineLocks;
    hooks.withdrawBoxes = &BoxQuestion::withdrawQuestionsOf;
    // Hands out the application as a plain QObject, which spares the program the Application type.
    // The pointer is null without an application and must be tested before it is used.
    hooks.closingNotifier = []() -> QObject* {
        const QSharedPointer<Application> application = applicationInstance;
        return application.data();
    };
    hooks.hideWaitPlease = [] {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->hideWaitPlease();
    };
    hooks.showWaitPlease = [](bool showEsc, bool showGauge) {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->showWaitPlease(showEsc, showGauge);
    };
}

std::shared_ptr<const ProgramFrameHooks> programObjectHooks()
{
    // A table of its own, apart from the one for the single start; both get their common hooks
    // from fillProgramFrameHooks, so a hook added there reaches both.
    auto hooks = std::make_shared<ProgramFrameHooks>();
    fillProgramFrameHooks(*hooks);
    return hooks;
}

// What the single-start program asks of the application beside that: the
// edition, the typed-key queue and the category box.
std::shared_ptr<const PrgSingleStart::ApplicationHooks> singleStartProgramHooks()
{
    auto hooks = std::make_shared<PrgSingleStart::ApplicationHooks>();
    // The single start's table is passed here as a ProgramFrameHooks, so the common hooks are set
    // first and the assignments below add to them.
    fillProgramFrameHooks(*hooks);
    hooks->versionType = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->versionType() : Qiv3Enum::STANDARD_VERSION;
    };
    hooks->isKeyTimeoutElapsed = [](qint64 ms) {
        const QSharedPointer<Application> application = applicationInstance;
        // Without an application the answer is false, not elapsed, whereas the key emitter itself
        // answers true as long as no key has been queued.
        return application && application->keyEmitter()->isKeyTimeoutElapsed(ms);
    };
    hooks->addKey = [](int key) {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->keyEmitter()->addKey(key);
    };
    hooks->askWithChoices = [](const QString& title, QString& text, const QStringList& softKeys, int inputMethod,
                               int maxLength, const QVariantMap& choices) {
        // The reference becomes the pointer that marks choices as given. The address is used only
        // for this call, during which the caller's map is still there.
        return askApplicationInputWithChoices(title, text, softKeys, inputMethod, maxLength, QString(), &choices);
    };
    return hooks;
}

// Software timers 0 and 1 hold board sets 0 and 1.
TimerSoftware* boardHoldTimer(uint boardSet)
{
    const QSharedPointer<Application> application = applicationInstance;
    // The board set is used directly as the timer's index. The result may be null, which is why
    // each hold function tests it before use.
    return application ? application->softwareTimers().timer(int(boardSet)) : nullptr;
}

std::shared_ptr<const RunningDisplayboard::HoldTimers> boardHoldTimers()
{
    auto timers = std::make_shared<RunningDisplayboard::HoldTimers>();
    // These four functions look up the timer again on each call, so the table keeps working when
    // the application is replaced. Without a timer, load and stop do nothing, remaining gives 0
    // and isRunning gives false.
    timers->load = [](uint boardSet, uint count) {
        if (TimerSoftware* timer = boardHoldTimer(boardSet))
            timer->setValue(count);
    };
    timers->remaining = [](uint boardSet) {
        TimerSoftware* timer = boardHoldTimer(boardSet);
        return timer ? timer->value->get() : 0U;
    };
    timers->isRunning = [](uint boardSet) {
        const TimerSoftware* timer = boardHoldTimer(boardSet);
        return timer && timer->isRunning();
    };
    timers->stop = [](uint boardSet) {
        if (TimerSoftware* timer = boardHoldTimer(boardSet))
            timer->stop();
    };
    return timers;
}

std::shared_ptr<const CyclicDisplayboard::SoftwareTimerCheck> boardSoftwareTimerCheck()
{
    // Goes through isApplicationTimerRunning, so that a board's check and the event handler's
    // check of the same timer follow one rule, a missing timer included.
    return std::make_shared<const CyclicDisplayboard::SoftwareTimerCheck>(
        [](uint index) { return isApplicationTimerRunning(int(index)); });
}

// The boards' start-clock lines reach the start clock through the open
// race's start light, as every text for the clock does: the light frames
// the line and the clock sends it on each of its routes (the boards' channel
// when the board list holds a start clock, Bluetooth when connected). Used
// within a turn on the open race: a closing race deletes its light.
std::shared_ptr<const FunctionDisplayboard::StartClockSender> boardStartClockSender()
{
    return std::make_shared<const FunctionDisplayboard::StartClockSender>(
        [](FunctionDisplayboard& board, const QByteArray& frame) {
            static const QByteArray head("\x09\x1B");
            // A frame counts only with both its two leading bytes and its closing byte. As the
            // closing byte differs from the second leading one, they cannot overlap: a frame that
            // passes has at least three bytes, and the length computed below is never negative.
            if (!frame.startsWith(head) || !frame.endsWith('\x02'))
                return;
            const OpenRaceTurn turn;
            // The sending board must belong to the race that is open now. A line from a board of
            // another race is dropped and does not reach this race's start clock.
            if (!turn.race() || turn.race().data() != board.race())
                return;
            // Strips the frame down to its text, since the light adds its own framing. With the
            // bytes 09 1B 41 42 02 the size is 5, so mid(2, 5 - 2 - 1) takes two bytes and gives
            // "AB". Latin-1 turns each byte into exactly one character, so no byte is lost or
            // merged on the way.
            if (auto* light = qobject_cast<Sema*>(turn.race()->sema()))
                light->sendTextToClock(QString::fromLatin1(frame.mid(head.size(), frame.size() - head.size() - 1)));
        });
}

// The board emulator's pictures, from its own thread; the provider copies
// each under its own lock.
void publishEmulatorImage(const QImage& image)
{
    const QSharedPointer<Application> application = applicationInstance;
    if (ImageProvider* provider = application ? application->imageProvider() : nullptr)
        provider->updateImage(image);
}

CyclicHandler* applicationCyclicHandler()
{
    // Passed as a function to cyclicSchedulerOn, which calls it for each request instead of
    // keeping the handler it returns.
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->workers().cyclicHandler() : nullptr;
}

// The phone-app link reads and writes the serial lines' client and follows
// the application's races.
std::shared_ptr<const HandleProtobufBTThread::ApplicationHooks> phoneAppLinkHooks()
{
    auto hooks = std::make_shared<HandleProtobufBTThread::ApplicationHooks>();
    hooks->application = []() -> QObject* { return applicationInstance.data(); };
    hooks->serial = []() -> SerialOutput* {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->serial() : nullptr;
    };
    // Covers only the closing of the application. The programs' isClosing hook also answers true
    // while just the race closes; the phone link does not see that here.
    hooks->isClosing = [] { return askApplication(&Application::isClosing); };
    hooks->serialNumber = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->getSerialNumber() : QString();
    };
    return hooks;
}

} // namespace

// Builds a scheduler over whatever handler the given function returns at the time of each request.
// The function is copied into each of the four closures, so it must stay callable for as long as
// the scheduler is in use. It may return null: requests are then dropped, or answered with none,
// and work again once it returns a handler.
std::shared_ptr<const CyclicScheduler> cyclicSchedulerOn(std::function<CyclicHandler*()> handler)
{
    auto scheduler = std::make_shared<CyclicScheduler>();
    scheduler->alloc = [handler](qint64 activationTicks, qint64 referenceTicks, uint intervalMs, uint mode,
                                 const CyclicScheduler::Callback& callback, qint64 toleranceTicks) {
        CyclicHandler* cyclic = handler();
        // None tells the caller that no entry was allocated. Without a handler there is no entry
        // number that could later be passed to stop.
        return cyclic ? cyclic->allocCyclicEvent(activationTicks, referenceTicks, intervalMs, mode, callback,
                                                 toleranceTicks)
                      : boost::none;
    };
    scheduler->stop = [handler](int entry) {
        if (CyclicHandler* cyclic = handler())
            cyclic->stopCyclicEvent(entry);
    };
    scheduler->eventId = [handler](int entry) {
        CyclicHandler* cyclic = handler();
        return cyclic ? cyclic->cyclicEventId(entry) : boost::none;
    };
    scheduler->setEventId = [handler](int entry, const boost::optional<uint>& slot) {
        if (CyclicHandler* cyclic = handler())
            cyclic->setCyclicEventId(entry, slot);
    };
    return scheduler;
}

void relayRadioSignals(HandleEvents& handler, Application& application)
{
    // Signals connected to signals: the application emits its own signal of the same name with the
    // same arguments. With the default connection type, an emission from a thread other than the
    // application's is queued and repeated on the application's thread. Call this once for a pair
    // of objects, as a second call would deliver each signal twice. Qt ends the connections when
    // either object is destroyed.
    QObject::connect(&handler, &HandleEvents::radioInterruptedEvent, &application,
                     &Application::radioInterruptedEvent);
    QObject::connect(&handler, &HandleEvents::radioLowBatteryEvent, &application,
                     &Application::radioLowBatteryEvent);
    QObject::connect(&handler, &HandleEvents::testRadioStatusEvent, &application,
                     &Application::testRadioStatusEvent);
    QObject::connect(&handler, &HandleEvents::testRadioEvent1, &application, &Application::testRadioEvent1);
    QObject::connect(&handler, &HandleEvents::testRadioEvent2, &application, &Application::testRadioEvent2);
}

// The reports' date patterns, identity and wait overlay are the
// application's.
static ReportHost applicationReportHost()
{
    ReportHost host;
    host.dateFormatString = [] {
        const QSharedPointer<Application> application = applicationInstance;
        // Looked up at the time a report asks, so a changed pattern takes effect without
        // installing the host again.
        return application ? application->dateFormatString() : QString();
    };
    host.dateTimeFormatString = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->dateTimeFormatString() : QString();
    };
    host.serialNumber = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->getSerialNumber() : QString();
    };
    host.versionNumber = [] {
        const QSharedPointer<Application> application = applicationInstance;
        return application ? application->getVersionNumber(false) : QString();
    };
    host.showWaitPlease = [](bool showEsc, bool showGauge) {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->showWaitPlease(showEsc, showGauge);
    };
    host.hideWaitPlease = [] {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->hideWaitPlease();
    };
    host.chooseItem = [](int index, const QString& title, const QStringList& list, const QString& confirmText,
                         const QString& cancelText) -> boost::optional<int> {
        const QSharedPointer<Application> application = applicationInstance;
        if (!application)
            return boost::none;
        InputComboBox* box = application->inputComboBox();
        // The three empty texts fill the first soft keys, so confirmText lands on the fourth and
        // cancelText on the fifth. The test below depends on this placing.
        const int key = box->show(index, title, list, QString(), QString(), QString(), confirmText, cancelText);
        // F5 is the fifth soft key, the one labelled with cancelText. Any other key that closes
        // the box counts as a choice: with the third item selected, resultIndex() gives 2 if the
        // box counts from zero as the list does.
        if (key == Qt::Key_F5)
            return boost::none;
        return box->resultIndex();
    };
    host.showMessage = &showApplicationMessageBox;
    host.pdfResultType = [] {
        const QSharedPointer<Application> application = applicationInstance;
        // The type is kept in the application and not in the host; setPdfResultType below writes
        // to the same place. Without an application a report sees 0.
        return application ? application->getPDFResultType() : 0;
    };
    host.setPdfResultType = [](int type) {
        if (const QSharedPointer<Application> application = applicationInstance)
            application->setPDFResultType(type);
    };
    host.askQuestion = &askApplicationQuestion;
    return host;
}

void attachTimingSubsystems()
{
    // Installs the tables. Those built above do not touch the application while they are filled,
    // so they do not depend on its state at this moment, only at the time of each call.
    RawEventsListModel::setBufferOwner(&applicationBuffers);
    EventsListModelEx::setDeviceStampSource(&applicationDeviceStamp);
    HandleEvents::setApplicationHooks(eventHandlerHooks());
    HandleProtobufBTThread::setApplicationHooks(phoneAppLinkHooks());
    // Static because the setter is given the object's address, which must stay valid after this
    // function has returned. It is initialized once, so a repeated call passes the same address.
    // The two start-light tables below are static for the same reason.
    static const EventsListModelEx::OperatorBoxes operatorBoxes{&askApplicationSure, &askApplicationQuestion};
    EventsListModelEx::setOperatorBoxes(&operatorBoxes);
    static const Sema::OperatorBoxes semaBoxes{&showApplicationMessageBox, &askApplicationSure};
    Sema::setOperatorBoxes(&semaBoxes);
    // Filled by position: first the lamp-key box, then the time input.
    static const Sema::DialogBoxes semaDialogBoxes{&askApplicationSemaKey, &askApplicationTime};
    Sema::setDialogBoxes(&semaDialogBoxes);
    Sema::setLinks(semaLinks());
    EventsListModelEx::setOperatorInputBox(&askApplicationInput);
    EventsListModelEx::setRunningTimeTimerStop(&stopApplicationRunningTimeTimer);
    setProgramWorkerHooks(applicationWorkerHooks());
    // The single start gets its own, larger table, which already contains the common frame hooks;
    // the next line installs those hooks for the program objects in general.
    PrgSingleStart::setApplicationHooks(singleStartProgramHooks());
    setProgramFrameHooks(programObjectHooks());
    RunningDisplayboard::setHoldTimers(boardHoldTimers());
    CyclicDisplayboard::setSoftwareTimerCheck(boardSoftwareTimerCheck());
    FunctionDisplayboard::setStartClockSender(boardStartClockSender());
    // Passes the lookup function and not a handler, so the scheduler can be installed before a
    // cyclic handler exists.
    CyclicScheduler::install(cyclicSchedulerOn(&applicationCyclicHandler));
    EmulatorDisplayboardThread::setImagePublisher(&publishEmulatorImage);
    registerTimingPrograms();
    ReportHost::install(applicationReportHost());
}

} // namespace Kx::Qiv3::UI
