// The PC-online worker of a race the application opened, with the
// application's own key emitter, key control and software timers: typed
// keys are judged by their press even when the worker gets to them late,
// and the bib entry's time-out runs on software timer 32.
#include "racefilesfixture.h"

#include "app/application.h"
#include "app/keyemitter.h"
#include "app/softwaretimers.h"
#include "app/timersoftware.h"
#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "devices/sema.h"
#include "events/raweventslistmodel.h"
#include "prgs/pconline/pconlinethread.h"
#include "prgs/pconline/prgpconline.h"
#include "prgs/programof.h"
#include "race/runningrace.h"

#include "paperrecorder.h"
#include "printer/printer.h"
#include "recordingserial.h"
#include "testsupport.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using P = Qiv3Enum;
using UI::PcOnlineThread;
using UI::PrgPcOnline;

// The bib field of the program page as the key control drives it: it keeps
// the text the entry writes and passes on the keys it is sent.
class BibField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString displayText READ displayText CONSTANT)

public:
    using QObject::QObject;
    QString displayText() const { return m_text; }

public slots:
    void setEditActive(QVariant, QVariant, QVariant, QVariant, QVariant) { ++activations; }
    void setText(QVariant text) { m_text = text.toString(); }
    void setKeyFilter(QVariant) {}
    void selectAll() {}
    void setError() {}
    void setActiveFocus() {}
    void setFocus(QVariant) {}

signals:
    void keyPressed(int key, int modifiers);
    void checkFocus();

public:
    std::atomic<int> activations{0};

private:
    QString m_text;
};

// The program page: the operator's keys come from it.
class ProgramPage : public QObject
{
    Q_OBJECT

public:
    ProgramPage() { bibField.setObjectName(QStringLiteral("txtBibNumber")); }

    BibField bibField{this};

signals:
    void keyPressed(int key, int modifiers);
};

class PcOnlineKeysInApplication : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        init();
        m_file = createRace(QStringLiteral("Rally"), QLatin1String(configuration()));
        program = UI::programOf<PrgPcOnline>(application().runningRace());
        ASSERT_NE(program, nullptr);
        keys().clearKeys();
    }

    void TearDown() override
    {
        if (program)
            program->closeThreads();
        if (m_recorded) {
            m_recorded->setOutputs(m_appPrinter, m_appSerial);
            printer.setRunningRace(nullptr);
            m_recorded.reset();
        }
        RaceFilesFixture::TearDown();
    }

    // The race's configuration code.
    virtual const char* configuration() const { return "PC_BI"; }

    // The race prints and sends through recorders from now on, until the
    // worker has ended.
    void recordOutputs()
    {
        m_recorded = application().runningRace();
        m_appPrinter = m_recorded->printer();
        m_appSerial = m_recorded->serial();
        printer.setRunningRace(m_recorded.data());
        m_recorded->setOutputs(&printer, &serial);
    }

    // The serial records sent since the mark, each as bib and kind.
    std::string serialRecords(int sentBefore) const
    {
        std::string out;
        const auto sent = serial.sentEvents();
        for (int index = sentBefore; index < sent.size(); ++index)
            out += (out.empty() ? "" : " ") + std::to_string(sent.at(index).event->BibNumber()) + sent.at(index).kind;
        return out;
    }

    // The worker made and set going by the page's first two showings.
    PcOnlineThread* showPage()
    {
        program->init(&page);
        auto* worker = qobject_cast<PcOnlineThread*>(program->worker());
        EXPECT_NE(worker, nullptr);
        if (!worker)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([worker] { return worker->isWaiting(); }, WaitMs));
        program->init(&page);
        EXPECT_TRUE(QTest::qWaitFor([worker] { return worker->isRunning() && !worker->isWaiting(); }, WaitMs));
        return worker;
    }

    // The worker's thread is kept from its loop, as a long store keeps it,
    // until release() is called.
    void hold(PcOnlineThread* worker)
    {
        std::atomic<bool> held{false};
        QMetaObject::invokeMethod(
            worker,
            [this, &held] {
                held = true;
                m_release.acquire();
            },
            Qt::QueuedConnection);
        ASSERT_TRUE(QTest::qWaitFor([&held] { return held.load(); }, WaitMs));
    }
    void release() { m_release.release(); }

    // The keys queued for the entry, taken out in order.
    std::vector<int> queuedKeys()
    {
        std::vector<int> queued;
        while (const int key = keys().takeKey())
            queued.push_back(key);
        return queued;
    }

    std::string storedEvents() const
    {
        return sqlite3(m_file, QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel, "
                                              "' ') FROM (SELECT * FROM Events ORDER BY RowIndex)"));
    }

    UI::KeyEmitter& keys() { return *application().keyEmitter(); }

    ProgramPage page;
    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    QSharedPointer<UI::RunningRace> m_recorded;
    UI::PrintOutput* m_appPrinter = nullptr;
    UI::SerialOutput* m_appSerial = nullptr;
    PrgPcOnline* program = nullptr;

private:
    QString m_file;
    QSemaphore m_release;
};

// Keys pressed 20 ms after the one before are dropped, those 150 ms apart
// are kept, though the worker gets to all of them at once after its store.
TEST_F(PcOnlineKeysInApplication, KeysPressedWhileTheWorkerIsBusyAreJudgedByTheirPress)
{
    PcOnlineThread* worker = showPage();
    ASSERT_NE(worker, nullptr);
    hold(worker);
    const std::vector<std::pair<int, int>> presses = {
        {P::QKEY_1, 0}, {P::QKEY_2, 20}, {P::QKEY_3, 150}, {P::QKEY_4, 20}, {P::QKEY_5, 150}};
    for (const auto& [key, afterMs] : presses) {
        QThread::msleep(ulong(afterMs));
        emit page.keyPressed(key, 0);
    }
    EXPECT_TRUE(queuedKeys().empty()) << "the worker has not got to them yet";
    release();
    // The first key queued asks for the bib entry, which opens on the field
    // and waits with the keys left for it.
    ASSERT_TRUE(QTest::qWaitFor([worker] { return worker->isInEdit(); }, WaitMs));
    EXPECT_EQ(queuedKeys(), (std::vector<int>{P::QKEY_1, P::QKEY_3, P::QKEY_5}));
    emit page.bibField.keyPressed(Qt::Key_Escape, 0);
    EXPECT_TRUE(QTest::qWaitFor([worker] { return !worker->isInEdit(); }, WaitMs));
}

// An impulse waits for its bib; the entry opened for it ends when software
// timer 32 runs out, and the impulse is stored without a bib.
TEST_F(PcOnlineKeysInApplication, TheBibEntryEndsWhenSoftwareTimer32RunsOut)
{
    constexpr int EntrySeconds = 30;
    program->setTimeToConfirm(60);
    program->setTimeToInsertNumber(EntrySeconds);
    recordOutputs();
    PcOnlineThread* worker = showPage();
    ASSERT_NE(worker, nullptr);
    auto impulse = Entities::EntityPtr<Entities::Event>::create(QUuid::createUuid().toString(QUuid::WithoutBraces));
    impulse->setLogicalChannel(0);
    impulse->setPhysicalChannel(1);
    impulse->setTicks(UI::DateTime::getDateTime());
    UI::RawEventsListModel::putEvent(0, impulse);
    emit application().eventReceived();
    ASSERT_TRUE(QTest::qWaitFor([worker] { return worker->isEventPending(); }, WaitMs));
    EXPECT_EQ(storedEvents(), "0/1/0");

    UI::TimerSoftware* timer = application().softwareTimers().timer(PrgPcOnline::BibEntryTimer);
    ASSERT_NE(timer, nullptr);
    // The operator touches the bib field: the entry opens with the time-out.
    emit page.bibField.checkFocus();
    // The entry binds its field first and starts its timer right after.
    ASSERT_TRUE(QTest::qWaitFor([worker, timer] { return worker->isInEdit() && timer->isRunning(); }, WaitMs));
    EXPECT_GT(timer->count(), (EntrySeconds - 5) * 100);
    QTest::qWait(200);
    EXPECT_TRUE(worker->isInEdit()) << "the entry waits while the timer runs";

    const int sentBefore = serial.sentEvents().size();
    paper.clear();
    // The scheduler's ticks, driven by the test, until the timer ends.
    for (int tick = 0; tick < EntrySeconds * 100 && timer->isRunning(); ++tick)
        timer->countDown();
    EXPECT_FALSE(timer->isRunning());
    EXPECT_TRUE(QTest::qWaitFor([worker] { return !worker->isInEdit() && !worker->isEventPending(); }, WaitMs));
    EXPECT_EQ(storedEvents(), "0/1/0") << "stored without a bib";
    EXPECT_EQ(worker->currentBibNumber(), boost::none);
    // Only the time-out sends the passage, without a bib, and prints its line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paper.text().isEmpty(); }, WaitMs));
    EXPECT_EQ(serialRecords(sentBefore), "00");
    EXPECT_NE(paper.text().indexOf(QStringLiteral("CN")), -1) << paper.text().toStdString();
}

class PcOnlineStartModeInApplication : public PcOnlineKeysInApplication
{
protected:
    const char* configuration() const override { return "PC_SA"; }
};

// The start light of the application judges the bib the PC-online page
// proposes, in the race's current run; without a bib it still knows the run
// (its start then carries the light's start moment).
TEST_F(PcOnlineStartModeInApplication, TheStartLightSeesTheProposedBibInTheCurrentRun)
{
    PcOnlineThread* worker = showPage();
    ASSERT_NE(worker, nullptr);
    const std::shared_ptr<const UI::Sema::Links> links = UI::Sema::links();
    ASSERT_TRUE(links && links->competitor);

    worker->setCurrentBibNumber(12u);
    application().runningRace()->setCurrentRun(2);
    UI::Sema::Competitor due = links->competitor();
    EXPECT_EQ(due.bibNumber, boost::optional<uint>(12));
    EXPECT_EQ(due.run, boost::optional<int>(2));

    worker->setCurrentBibNumber(boost::none);
    application().runningRace()->setCurrentRun(3);
    due = links->competitor();
    EXPECT_EQ(due.bibNumber, boost::none);
    EXPECT_EQ(due.run, boost::optional<int>(3));
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "pconlinekeysinapplication_test.moc"
