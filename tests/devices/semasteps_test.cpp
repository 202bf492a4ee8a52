// The start light's step table as the editor and the run-time read and
// write it: which readers add an absent step and which do not, copying a
// ready-made sequence over a personal one, adding a step, and the light's
// lock around an edit of several steps.
#include "semastepexpect.h"

#include "devices/sema.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace SemaStepsTest {
namespace {

using Kx::Qiv3::UI::Sema;
using Kx::Qiv3::UI::SemaInterval;

constexpr int Rally = SemaEnum::SEMA_SEQUENCE_RALLY;
constexpr int Personal1 = SemaEnum::SEMA_SEQUENCE_PERSONAL_1;

bool isAllZero(const SemaInterval& step)
{
    return step.time == 0 && step.sound == SemaEnum::NO_SEMA_SOUND && step.color == SemaEnum::NO_SEMA_COLOR
           && !step.isFalseStartWindow;
}

TEST(SemaStepTest, TheWholeStepReaderAddsNothing)
{
    Sema sema;
    EXPECT_TRUE(isAllZero(sema.getInterval(20, Rally)));
    EXPECT_EQ(sema.getListIntervalTime(Rally).size(), 8);
    EXPECT_FALSE(sema.intervals().contains({20, Rally}));
}

// Each field reader adds the absent step, all zero, which every list of the
// type then reports at its place.
TEST(SemaStepTest, EachFieldReaderAddsTheAbsentStepAllZero)
{
    const std::function<QVariant(Sema&)> readers[] = {
        [](Sema& sema) { return QVariant(sema.getIntervalTime(20, Rally)); },
        [](Sema& sema) { return QVariant(sema.getIntervalColor(20, Rally)); },
        [](Sema& sema) { return QVariant(sema.getIntervalSound(20, Rally)); },
        [](Sema& sema) { return QVariant(sema.getIntervalIsFalseStartWindow(20, Rally)); },
    };
    int reader = 0;
    for (const auto& read : readers) {
        SCOPED_TRACE(reader++);
        Sema sema;
        EXPECT_EQ(read(sema).toLongLong(), 0);
        ASSERT_TRUE(sema.intervals().contains({20, Rally}));
        EXPECT_TRUE(isAllZero(sema.getInterval(20, Rally)));
        const QVariantList times = sema.getListIntervalTime(Rally);
        ASSERT_EQ(times.size(), 9);
        EXPECT_EQ(times.last().toLongLong(), 0);
        EXPECT_EQ(sema.getListIntervalColor(Rally).last().toInt(), SemaEnum::NO_SEMA_COLOR);
        EXPECT_EQ(sema.getListIntervalSound(Rally).last().toInt(), SemaEnum::NO_SEMA_SOUND);
        EXPECT_FALSE(sema.getListIntervalIsFalseStartWindow(Rally).last().toBool());
        // The added step lies beyond a gap: it is no step of the sequence.
        EXPECT_EQ(sema.stepCount(Rally), 8);
    }
}

// A field writer on an absent step creates it all zero and then writes the
// one field; a present step keeps its other fields.
TEST(SemaStepTest, FieldWritersCreateAnAbsentStepAllZeroFirst)
{
    Sema sema;
    sema.setIntervalColor(0, Personal1, SemaEnum::SEMA_COLOR_YELLOW);
    sema.setIntervalSound(1, Personal1, SemaEnum::SEMA_SOUND_BOOP);
    sema.setIntervalIsFalseStartWindow(2, Personal1, true);
    sema.setIntervalTime(3, Personal1, -150000);
    EXPECT_EQ(sema.stepCount(Personal1), 4);
    EXPECT_EQ(sema.getListIntervalTime(Personal1), (QVariantList{0LL, 0LL, 0LL, -150000LL}));
    EXPECT_EQ(sema.getListIntervalColor(Personal1), (QVariantList{SemaEnum::SEMA_COLOR_YELLOW, 0, 0, 0}));
    EXPECT_EQ(sema.getListIntervalSound(Personal1), (QVariantList{0, SemaEnum::SEMA_SOUND_BOOP, 0, 0}));
    EXPECT_EQ(sema.getListIntervalIsFalseStartWindow(Personal1), (QVariantList{false, false, true, false}));

    sema.setIntervalTime(6, Rally, 1000);
    const SemaInterval step = sema.getInterval(6, Rally);
    EXPECT_EQ(step.time, 1000);
    EXPECT_EQ(step.color, SemaEnum::SEMA_COLOR_GREEN);
    EXPECT_EQ(step.sound, SemaEnum::SEMA_SOUND_LONG_BIP);
    EXPECT_TRUE(step.isFalseStartWindow);
}

TEST(SemaStepTest, AShorterSequenceWrittenOverALongerOneLeavesItsTailUnlessCopiedWhole)
{
    for (bool wholeCopy : {false, true}) {
        SCOPED_TRACE(wholeCopy);
        Sema sema;
        sema.configurationAlpineSki(Personal1);
        ASSERT_EQ(sema.stepCount(Personal1), 9);
        if (wholeCopy)
            sema.copyPreset(SemaEnum::SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN, Personal1);
        else
            sema.configurationUpHillNoCountdown(Personal1);
        const QVariantList times = sema.getListIntervalTime(Personal1);
        if (wholeCopy) {
            EXPECT_EQ(times, (QVariantList{-500000LL, 0LL, 550000LL}));
        } else {
            ASSERT_EQ(times.size(), 9);
            EXPECT_EQ(times.mid(0, 3), (QVariantList{-500000LL, 0LL, 550000LL}));
            // Steps 3 to 8 are Alpine ski's.
            EXPECT_EQ(times.mid(3), (QVariantList{-150000LL, -100000LL, -50000LL, 0LL, 250000LL, 500000LL}));
        }
    }
}

// A step is added right after the last one, silent and outside the window,
// whatever lies beyond a gap.
TEST(SemaStepTest, AnAddedStepFollowsTheLastOne)
{
    Sema sema;
    EXPECT_EQ(sema.appendStep(Personal1, -500000, SemaEnum::SEMA_COLOR_OFF), 0);
    sema.setIntervalTime(5, Personal1, 99);
    EXPECT_EQ(sema.appendStep(Personal1, -450000, SemaEnum::SEMA_COLOR_RED), 1);
    EXPECT_EQ(sema.stepCount(Personal1), 2);
    SemaStepExpect::expectStep(sema.getInterval(1, Personal1),
                               SemaInterval{-450000, SemaEnum::NO_SEMA_SOUND, SemaEnum::SEMA_COLOR_RED, false});
    EXPECT_EQ(sema.appendStep(Rally, 0, SemaEnum::SEMA_COLOR_OFF), 8);
}

// The page's edits of several steps take the light's lock and give it
// back: a writer of another thread gets through afterwards.
TEST(SemaStepTest, TheEditsOfSeveralStepsLeaveTheLockFree)
{
    const std::function<void(Sema&)> edits[] = {
        [](Sema& sema) {
            QMetaObject::invokeMethod(&sema, "copyPreset", Q_ARG(int, Rally), Q_ARG(int, Personal1));
        },
        [](Sema& sema) {
            int index = -1;
            QMetaObject::invokeMethod(&sema, "appendStep", Q_RETURN_ARG(int, index), Q_ARG(int, Personal1),
                                      Q_ARG(qlonglong, -100000), Q_ARG(int, SemaEnum::SEMA_COLOR_OFF));
            EXPECT_EQ(index, 0);
        },
    };
    int edit = 0;
    for (const auto& run : edits) {
        SCOPED_TRACE(edit++);
        Sema sema;
        run(sema);
        EXPECT_GT(sema.stepCount(Personal1), 0);
        QThread* writer = QThread::create([&sema] { sema.setIntervalTime(0, Personal1, 42); });
        writer->start();
        ASSERT_TRUE(writer->wait(5000));
        delete writer;
        EXPECT_EQ(sema.getListIntervalTime(Personal1).first().toLongLong(), 42);
    }
}

TEST(SemaStepTest, ResettingATypeRemovesItsStepsOnly)
{
    Sema sema;
    const int before = sema.intervals().size();
    sema.resetListInterval(Rally);
    EXPECT_EQ(sema.stepCount(Rally), 0);
    EXPECT_TRUE(sema.getListIntervalTime(Rally).isEmpty());
    EXPECT_EQ(sema.intervals().size(), before - 8);
    EXPECT_EQ(sema.stepCount(SemaEnum::SEMA_SEQUENCE_SHAKEDOWN), 8);
}

// A whole step travels through the meta-object system as the pages and the
// start clock hand it on.
TEST(SemaStepTest, AWholeStepIsWrittenAndReadByName)
{
    Sema sema;
    const SemaInterval written{-75000, SemaEnum::SEMA_SOUND_LONG_BOOP, SemaEnum::SEMA_COLOR_PIXEL, true};
    ASSERT_TRUE(QMetaObject::invokeMethod(&sema, "setInterval", Q_ARG(int, 4), Q_ARG(int, Personal1),
                                          Q_ARG(SemaInterval, written)));
    SemaInterval read;
    ASSERT_TRUE(QMetaObject::invokeMethod(&sema, "getInterval", Q_RETURN_ARG(SemaInterval, read), Q_ARG(int, 4),
                                          Q_ARG(int, Personal1)));
    SemaStepExpect::expectStep(read, written);
}

// While the light's lock is held, a writer of another thread waits and its
// write lands after the holder's.
TEST(SemaStepTest, AWriterOfAnotherThreadWaitsForTheLightsLock)
{
    Sema sema;
    auto* held = sema.lightMutex();
    held->lock();
    sema.resetListInterval(Personal1);
    std::atomic<bool> written{false};
    QThread* writer = QThread::create([&] {
        sema.setIntervalTime(0, Personal1, 42);
        written = true;
    });
    writer->start();
    QThread::msleep(100);
    EXPECT_FALSE(written.load());
    sema.setIntervalTime(0, Personal1, 7);
    held->unlock();
    ASSERT_TRUE(writer->wait(5000));
    delete writer;
    EXPECT_TRUE(written.load());
    EXPECT_EQ(sema.getListIntervalTime(Personal1), QVariantList{42LL});
}

} // namespace
} // namespace SemaStepsTest
