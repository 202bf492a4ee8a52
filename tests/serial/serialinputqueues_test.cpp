// The input of the serial lines: the byte operations the input worker uses,
// the notification list that wakes it, and the marks that pause and resume
// the producers of a line nobody drains.
#include "serial/serialinputqueues.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace InputQueuesTests {

using Kx::Qiv3::UI::SerialInputQueues;

// Valid line numbers run from 1 to SerialInputQueues::LineCount inclusive. Zero is not a line:
// clear takes it as every line, and waitForInput returns it when no line has been noted.
constexpr int LineA = 1;
constexpr int LineB = 2;
constexpr int VirtualLine = 7;

// Everything the line holds, taken front first.
QByteArray drain(SerialInputQueues& queues, int line)
{
    QByteArray bytes;
    char byte = 0;
    // Ends at the first take that finds no byte, so the line is left empty; check its size before
    // draining it.
    while (queues.take(line, &byte))
        bytes.append(byte);
    return bytes;
}

struct OperationCase
{
    // Becomes part of the test's name through operationCaseName, so GoogleTest needs it unique in
    // the table and made of letters, digits and underscores.
    const char* name;
    // Gets fresh queues for each case. Return values have to be checked in here, because the test
    // body compares only what is left on the lines.
    std::function<void(SerialInputQueues&)> operations;
    // Expected bytes, front first. A plain literal ends at its first zero byte, so contents
    // holding one need the constructor with a length.
    QByteArray lineA;
    QByteArray lineB;
};

class SerialInputQueuesOperations : public ::testing::TestWithParam<OperationCase>
{
};

TEST_P(SerialInputQueuesOperations, LeaveTheLinesAsExpected)
{
    SerialInputQueues queues;
    GetParam().operations(queues);
    // Must come before drain, which takes the bytes being counted.
    EXPECT_EQ(queues.size(LineA), GetParam().lineA.size());
    EXPECT_EQ(drain(queues, LineA), GetParam().lineA);
    EXPECT_EQ(drain(queues, LineB), GetParam().lineB);
    EXPECT_TRUE(queues.isEmpty(LineA));
}

const OperationCase operationCases[] = {
    {"appendKeepsTheOrderBehindWaitingBytes",
     [](SerialInputQueues& q) {
         EXPECT_TRUE(q.append(LineA, "ab"));
         EXPECT_TRUE(q.append(LineA, "cd"));
     },
     "abcd", ""},
    {"putGoesAheadOfWaitingBytes",
     [](SerialInputQueues& q) {
         q.append(LineA, "ab");
         // The block keeps its own order in front of the waiting bytes: XY before ab gives XYab,
         // not YXab.
         EXPECT_TRUE(q.put(LineA, "XY", 2));
     },
     "XYab", ""},
    {"ungetGoesAheadOfAPut",
     [](SerialInputQueues& q) {
         q.append(LineA, "ab");
         q.put(LineA, "XY", 2);
         EXPECT_TRUE(q.unget(LineA, 'Z'));
     },
     "ZXYab", ""},
    {"putToAnEmptyLineAppends", [](SerialInputQueues& q) { EXPECT_TRUE(q.put(LineA, "XYZ", 2)); }, "XY", ""},
    {"putCarriesZeroBytes",
     [](SerialInputQueues& q) {
         q.append(LineA, "a");
         // The count sets the length, so a zero byte is carried like the others.
         q.put(LineA, "\0\x01", 2);
     },
     QByteArray("\0\x01" "a", 3), ""},
    {"restorePutsTheSourcesLastBytesInFront",
     [](SerialInputQueues& q) {
         q.append(LineA, "ab");
         // Counts from the end of the source: 2 of 12345 puts back 45.
         EXPECT_TRUE(q.restore(LineA, "12345", 2));
     },
     "45ab", ""},
    {"restoreOfMoreThanTheSourceHoldsDoesNothing",
     [](SerialInputQueues& q) {
         q.append(LineA, "ab");
         // Asking for 3 bytes of a 2-byte source is refused as a whole; no part of it is put back.
         EXPECT_FALSE(q.restore(LineA, "12", 3));
     },
     "ab", ""},
    {"restoreOfTheWholeSource",
     [](SerialInputQueues& q) {
         q.append(LineA, "ab");
         EXPECT_TRUE(q.restore(LineA, "12", 2));
     },
     "12ab", ""},
    {"takeRemovesTheFront",
     [](SerialInputQueues& q) {
         q.append(LineA, "abc");
         char byte = 0;
         EXPECT_TRUE(q.take(LineA, &byte));
         EXPECT_EQ(byte, 'a');
     },
     "bc", ""},
    {"takeOnAnUnusedLineHasNoByte",
     [](SerialInputQueues& q) {
         char byte = 'x';
         EXPECT_FALSE(q.take(LineB, &byte));
         // A failed take leaves the caller's byte as it was; the x set beforehand would show a
         // write.
         EXPECT_EQ(byte, 'x');
         EXPECT_TRUE(q.isEmpty(LineB));
     },
     "", ""},
    {"linesAreSeparate",
     [](SerialInputQueues& q) {
         q.append(LineA, "a");
         q.append(LineB, "b");
         q.put(LineB, "B", 1);
     },
     "a", "Bb"},
    {"clearOfOneLineLeavesTheOthers",
     [](SerialInputQueues& q) {
         q.append(LineA, "a");
         q.append(LineB, "b");
         q.clear(LineB);
     },
     "a", ""},
    {"clearOfLineZeroClearsEveryLine",
     [](SerialInputQueues& q) {
         q.append(LineA, "a");
         q.append(LineB, "b");
         q.append(VirtualLine, "v");
         // LineCount itself is the last valid line, so this catches a clear that stops one short.
         q.append(SerialInputQueues::LineCount, "z");
         q.clear(0);
         // Checked here because the shared test body looks only at lines A and B.
         EXPECT_TRUE(q.isEmpty(VirtualLine));
         EXPECT_TRUE(q.isEmpty(SerialInputQueues::LineCount));
     },
     "", ""},
    {"lineNumbersOutsideTheTableHaveNoQueue",
     [](SerialInputQueues& q) {
         for (const int line : {0, -1, SerialInputQueues::LineCount + 1}) {
             char byte = 0;
             EXPECT_FALSE(q.append(line, "a")) << line;
             EXPECT_FALSE(q.put(line, "a", 1)) << line;
             EXPECT_FALSE(q.unget(line, 'a')) << line;
             EXPECT_FALSE(q.restore(line, "a", 1)) << line;
             EXPECT_FALSE(q.take(line, &byte)) << line;
             EXPECT_TRUE(q.isEmpty(line)) << line;
         }
         // A refused append must not leave a note either, or the worker would be woken for a line
         // without a queue.
         EXPECT_EQ(q.pendingNotifications(), 0);
     },
     "", ""},
    {"badCountsAreRefused",
     [](SerialInputQueues& q) {
         q.append(LineA, "ab");
         EXPECT_FALSE(q.put(LineA, "X", -1));
         EXPECT_FALSE(q.put(LineA, nullptr, 1));
         EXPECT_FALSE(q.restore(LineA, "12", -1));
     },
     "ab", ""},
};

std::string operationCaseName(const ::testing::TestParamInfo<OperationCase>& operationCase)
{
    return operationCase.param.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SerialInputQueuesOperations, ::testing::ValuesIn(operationCases), operationCaseName);

TEST(SerialInputQueuesNotifications, EachLineWaitsAtMostOnceInTheListInTheOrderNoted)
{
    SerialInputQueues queues;
    // With a timeout of zero the call only polls.
    EXPECT_EQ(queues.waitForInput(0), 0);
    for (int i = 0; i < 1000; ++i)
        queues.append(LineA, "x");
    // An empty append still notes its line, which is why two lines are pending below.
    queues.append(VirtualLine, QByteArray());
    // Line A is already in the list, so this neither adds it again nor moves it behind the virtual
    // line.
    queues.append(LineA, "y");
    // Only appended input is noted; the worker's own edits are not.
    queues.put(LineB, "p", 1);
    EXPECT_EQ(queues.pendingNotifications(), 2);
    EXPECT_EQ(queues.waitForInput(0), LineA);
    EXPECT_EQ(queues.waitForInput(0), VirtualLine);
    EXPECT_EQ(queues.waitForInput(10), 0);
    // Waiting takes the note, not the bytes: 1000 x and one y are still there.
    EXPECT_EQ(queues.size(LineA), 1001);
}

TEST(SerialInputQueuesNotifications, AWaitingWorkerWakesOnInputFromAnotherThread)
{
    SerialInputQueues queues;
    // Neither a line nor the zero of a timeout, so a result that was never set would show.
    int woken = -1;
    std::thread worker([&] { woken = queues.waitForInput(60000); });
    // However the threads meet, the line noted is found.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queues.append(VirtualLine, "text");
    // The join also makes it safe to read woken, which the worker thread writes.
    worker.join();
    EXPECT_EQ(woken, VirtualLine);
    EXPECT_EQ(drain(queues, VirtualLine), "text");
}

class SerialInputQueuesFlowControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs on the thread that changes the queue, here the test's own, so the vector needs no
        // lock.
        queues.setFlowControl([this](int line, bool pause) { changes.push_back({line, pause}); });
    }

    struct Change
    {
        int line;
        bool pause;
        bool operator==(const Change& other) const { return line == other.line && pause == other.pause; }
    };
    SerialInputQueues queues;
    std::vector<Change> changes;
};

TEST_F(SerialInputQueuesFlowControl, ALinePausesAboveTheHighMarkAndResumesBelowTheLowOne)
{
    // Four blocks come to no more than the high mark, and reaching it does not pause the line; it
    // takes a byte beyond.
    const QByteArray block(SerialInputQueues::HighWaterBytes / 4, 'x');
    for (int i = 0; i < 4; ++i)
        queues.append(LineA, block);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(queues.isPaused(LineA));
    queues.append(LineA, "1");
    // The line is already paused, so this adds no second report.
    queues.append(LineA, "2");
    EXPECT_EQ(changes, (std::vector<Change>{{LineA, true}}));
    EXPECT_TRUE(queues.isPaused(LineA));
    EXPECT_FALSE(queues.isPaused(LineB));

    // Still above the low mark: still paused.
    const int aboveLow = queues.size(LineA) - SerialInputQueues::LowWaterBytes;
    for (int i = 0; i < aboveLow; ++i)
        queues.take(LineA, nullptr);
    EXPECT_TRUE(queues.isPaused(LineA));
    EXPECT_EQ(changes.size(), 1u);
    queues.take(LineA, nullptr);
    EXPECT_FALSE(queues.isPaused(LineA));
    EXPECT_EQ(changes, (std::vector<Change>{{LineA, true}, {LineA, false}}));
}

TEST_F(SerialInputQueuesFlowControl, ClearingAFullLineResumesIt)
{
    // A single append may pass the high mark; it is accepted whole and pauses the line at once.
    queues.append(LineB, QByteArray(SerialInputQueues::HighWaterBytes + 1, 'x'));
    queues.clear(0);
    // Only the paused line reports a resume; line A, cleared by the same call, reports nothing.
    EXPECT_EQ(changes, (std::vector<Change>{{LineB, true}, {LineB, false}}));
    EXPECT_FALSE(queues.isPaused(LineB));
}

} // namespace InputQueuesTests
