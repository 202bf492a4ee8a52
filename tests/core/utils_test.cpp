/*
 * Checks a set of helpers against fixed inputs: file operations, IP address texts, rounding and
 * ticks, penalties, messages, printer columns, event serving and JSON values. Rules with several
 * cases are mostly kept as tables of input and expected result, walked in a loop. The file tests
 * work in a temporary directory owned by their fixture. The penalty and message tests share one
 * core context, so their fixture resets it before and after each test. The event test posts to
 * qApp and needs an application object.
 */
#include "core/utils.h"

#include "core/corecontext.h"
#include "core/raceparameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <boost/optional.hpp>

#include <cmath>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::Utils;

// --- Files and directories ---

class UtilsFiles : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // QFile closes and flushes the file when it goes out of scope, so a test can copy or delete it
    // right after the call. A failed ASSERT_TRUE leaves just this helper; the test itself goes on.
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(UtilsFiles, CopyFileReplacesTheDestination)
{
    write("a.txt", "new");
    write("b.txt", "old");
    EXPECT_TRUE(Utils::copyFile(path("a.txt"), path("b.txt")));
    EXPECT_EQ(read("b.txt"), QByteArray("new"));
    EXPECT_TRUE(Utils::copyFile(path("a.txt"), path("c.txt")));
    EXPECT_EQ(read("c.txt"), QByteArray("new"));
}

TEST_F(UtilsFiles, CopyFileRefusesEqualNamesAndMissingSources)
{
    write("a.txt", "keep");
    // Replacing a destination gives up its old content. With source and destination the same, that
    // would lose the data, hence the refusal and the check that the content is intact.
    EXPECT_FALSE(Utils::copyFile(path("a.txt"), path("a.txt")));
    EXPECT_EQ(read("a.txt"), QByteArray("keep"));
    EXPECT_FALSE(Utils::copyFile(path("missing.txt"), path("b.txt")));
    EXPECT_FALSE(QFile::exists(path("b.txt")));
    EXPECT_FALSE(Utils::copyFile(path("a.txt"), path("no/such/folder/b.txt")));
}

TEST_F(UtilsFiles, CopyFileKeepsTheCallersEventsFlowing)
{
    write("a.txt", QByteArray(1 << 20, 'x'));
    bool served = false;
    // A zero timer fires once an event loop gets control. The test runs none itself, so served can
    // turn true in time just if copyFile handles events while it works. Callers must expect their
    // slots to run in the middle of a copy.
    QTimer::singleShot(0, [&] { served = true; });
    EXPECT_TRUE(Utils::copyFile(path("a.txt"), path("b.txt")));
    EXPECT_TRUE(served);
}

TEST_F(UtilsFiles, DeleteFile)
{
    write("a.txt", "x");
    EXPECT_TRUE(Utils::deleteFile(path("a.txt")));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_FALSE(Utils::deleteFile(path("a.txt")));
}

TEST_F(UtilsFiles, MakeDirCreatesParentsButNotTwice)
{
    EXPECT_TRUE(Utils::makeDir(path("x/y/z")));
    EXPECT_TRUE(QFileInfo(path("x/y/z")).isDir());
    // Unlike QDir::mkpath, which returns true for a directory that exists, makeDir has to report
    // false when there was nothing to create.
    EXPECT_FALSE(Utils::makeDir(path("x/y/z")));
    write("file", "x");
    EXPECT_FALSE(Utils::makeDir(path("file")));
    EXPECT_FALSE(Utils::makeDir(QString()));
}

TEST_F(UtilsFiles, DeleteDirRemovesADirectoryWithItsContent)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("d/sub"));
    write("d/sub/f.txt", "x");
    EXPECT_TRUE(Utils::deleteDir(path("d")));
    EXPECT_FALSE(QFileInfo::exists(path("d")));
    EXPECT_FALSE(Utils::deleteDir(path("d")));
}

TEST_F(UtilsFiles, DeleteDirLeavesFilesAndRefusesAnEmptyName)
{
    write("f.txt", "x");
    EXPECT_FALSE(Utils::deleteDir(path("f.txt")));
    EXPECT_TRUE(QFile::exists(path("f.txt")));
    // QDir takes an empty path as the current directory, so a recursive delete must turn an empty
    // name down before it gets that far.
    EXPECT_FALSE(Utils::deleteDir(QString()));
    EXPECT_TRUE(QFile::exists(path("f.txt")));
}

TEST_F(UtilsFiles, ExistenceChecks)
{
    write("f.txt", "x");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("d"));
    const struct
    {
        // existsDir is true for the directory alone, while fileExists and dirExists give the same
        // answers: true for f.txt and for d, so neither tells a file from a directory.
        const char* name;
        bool existsDir, fileExists;
    } cases[] = {{"f.txt", false, true}, {"d", true, true}, {"none", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::existsDir(path(c.name)), c.existsDir) << c.name;
        EXPECT_EQ(Utils::fileExists(path(c.name)), c.fileExists) << c.name;
        EXPECT_EQ(Utils::dirExists(path(c.name)), c.fileExists) << c.name;
    }
    EXPECT_FALSE(Utils::existsDir(QString()));
    EXPECT_FALSE(Utils::fileExists(QString()));
}

// --- IP address texts ---

TEST(UtilsAddresses, PadAndUnpadTheParts)
{
    // Each pair is read in both directions. Parts are padded to three digits and stripped again,
    // and a part of 000 must keep one zero.
    const struct
    {
        const char *address, *mask;
    } padded[] = {{"192.168.1.5", "192.168.001.005"}, {"10.0.0.1", "010.000.000.001"},
                  {"255.255.255.0", "255.255.255.000"}};
    for (const auto& c : padded) {
        EXPECT_EQ(Utils::maskConvertFromIPAddress(QLatin1String(c.address)), QLatin1String(c.mask));
        EXPECT_EQ(Utils::ipAddressConvertFromMask(QLatin1String(c.mask)), QLatin1String(c.address));
    }
    EXPECT_EQ(Utils::maskConvertFromIPAddress(QStringLiteral("10.0.1")), QString());
    EXPECT_EQ(Utils::maskConvertFromIPAddress(QString()), QString());
    EXPECT_EQ(Utils::ipAddressConvertFromMask(QStringLiteral("10.0.1")), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(Utils::ipAddressConvertFromMask(QStringLiteral("junk")), QStringLiteral("0.0.0.0"));
}

// --- Numbers ---

TEST(UtilsNumbers, RoundHalvesAwayFromZero)
{
    // Apart from 7.0, the values scale to a half: 2.125 with 2 places is 212.5, which goes to 213
    // and so 2.13. The negative rows show -2.5 going to -3, not -2.
    const struct
    {
        double value;
        int places;
        double expected;
    } cases[] = {{2.125, 2, 2.13}, {-2.5, 0, -3}, {2.5, 0, 3}, {1.25, 1, 1.3}, {-1.25, 1, -1.3},
                 {1.2345, 3, 1.235}, {7.0, 0, 7.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::round(c.value, c.places), c.expected) << c.value << " " << c.places;
    EXPECT_DOUBLE_EQ(Utils::round(2.5), 3.0);
}

TEST(UtilsNumbers, SecondsToTicks)
{
    // 1.5 seconds giving 75000 fixes the scale at 50000 ticks a second. 0.00001 seconds is then
    // half a tick and goes to 1, its negative to -1, so halves go away from zero here too.
    EXPECT_EQ(Utils::secondsToTicks(1.5), 75000);
    EXPECT_EQ(Utils::secondsToTicks(-0.5), -25000);
    EXPECT_EQ(Utils::secondsToTicks(0.00001), 1);
    EXPECT_EQ(Utils::secondsToTicks(-0.00001), -1);
    EXPECT_EQ(Utils::secondsToTicks(boost::none), 0);
    EXPECT_EQ(Utils::secondsToTicks(0.0), 0);
    EXPECT_EQ(Utils::absSecondsToTicks(-0.5), 25000);
    EXPECT_EQ(Utils::absSecondsToTicks(boost::none), 0);
}

TEST(UtilsNumbers, EqualityWithinTheDoubleEpsilon)
{
    EXPECT_TRUE(Utils::isEqualDouble(0.1 + 0.2, 0.3));
    EXPECT_FALSE(Utils::isEqualDouble(1.0, 1.0 + 1e-15));
    // Not scaled by the operands: large values must be exactly equal.
    EXPECT_FALSE(Utils::isEqualDouble(1e6, std::nextafter(1e6, 2e6)));
    using Optional = boost::optional<double>;
    EXPECT_TRUE(Utils::isEqualOptionalDouble(Optional(), Optional()));
    EXPECT_TRUE(Utils::isEqualOptionalDouble(Optional(0.3), Optional(0.1 + 0.2)));
    EXPECT_FALSE(Utils::isEqualOptionalDouble(Optional(0.0), Optional()));
    EXPECT_FALSE(Utils::isEqualOptionalDouble(Optional(), Optional(0.0)));
}

TEST(UtilsNumbers, LogicalChannelFromSerial)
{
    // 251 and 255 are translated to enum values; the other serials tried, 254 between them
    // included, come through unchanged.
    EXPECT_EQ(Utils::logicalChannelFromSerial(251), int(Qiv3Enum::QNO_LOGICAL_CHANNEL));
    EXPECT_EQ(Utils::logicalChannelFromSerial(255), int(Qiv3Enum::QSTOP));
    EXPECT_EQ(Utils::logicalChannelFromSerial(0), 0);
    EXPECT_EQ(Utils::logicalChannelFromSerial(8), 8);
    EXPECT_EQ(Utils::logicalChannelFromSerial(254), 254);
}

// --- With the core context ---

// The core context with a message sink that keeps what it is given, in the
// order it came.
class UtilsWithContext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UI::CoreContext::reset();
        // The sink captures this fixture by pointer and must not be called once the fixture is
        // gone, which is why TearDown resets the context. It may run on the thread that sends the
        // message, hence the lock.
        UI::CoreContext::setInfoMessageSink([this](const QString& text, int timeMs, const QString& color) {
            QMutexLocker lock(&m_mutex);
            m_shown.append(QVariantList{text, timeMs, color});
        });
    }
    void TearDown() override { UI::CoreContext::reset(); }

    QSharedPointer<UI::RaceParameters> openRace(Qiv3Enum::PointPrecision penaltyPrecision)
    {
        auto race = QSharedPointer<UI::RaceParameters>::create();
        race->setPointPrecision(penaltyPrecision);
        UI::CoreContext::setOpenRace(race);
        return race;
    }

    QList<QVariantList> shown() const
    {
        QMutexLocker lock(&m_mutex);
        return m_shown;
    }

private:
    mutable QMutex m_mutex;
    QList<QVariantList> m_shown;
};

TEST_F(UtilsWithContext, PenaltiesFollowTheRacesPenaltyPrecision)
{
    // 50, 500, 5000 and 50000 round to 3, 2, 1 and 0 decimals: 1.23456 at 50 is 1234.56
    // thousandths, so 1235 and 1.235. The unlisted precision 7 leaves the penalty unrounded yet
    // shares code 5 with 50000, so that code doesn't tell whether rounding takes place.
    const struct
    {
        int precision;
        double penalty, rounded;
        uint code;
    } cases[] = {{50, 1.23456, 1.235, 1}, {500, 1.125, 1.13, 2}, {5000, 1.25, 1.3, 3}, {50000, 1.5, 2.0, 5},
                 {5000, -1.25, -1.3, 3}, {7, 1.25, 1.25, 5}};
    for (const auto& c : cases) {
        openRace(Qiv3Enum::PointPrecision(c.precision));
        EXPECT_DOUBLE_EQ(Utils::roundPenalty(c.penalty), c.rounded) << c.precision;
        EXPECT_EQ(Utils::getPenaltyPrecision(), c.code) << c.precision;
    }
}

TEST_F(UtilsWithContext, PenaltiesWithoutARace)
{
    EXPECT_DOUBLE_EQ(Utils::roundPenalty(1.25), 1.25);
    EXPECT_EQ(Utils::getPenaltyPrecision(), 0u);
    openRace(Qiv3Enum::POINT_PRECISION_DEC);
    UI::CoreContext::setOpenRace(nullptr);
    EXPECT_DOUBLE_EQ(Utils::roundPenalty(1.25), 1.25);
    EXPECT_EQ(Utils::getPenaltyPrecision(), 0u);
}

TEST_F(UtilsWithContext, InfoMessagesReachTheContextsSink)
{
    Utils::showInfoMessage(QStringLiteral("DONE!"));
    Utils::showInfoMessage(QStringLiteral("Event deleted!"), 1500);
    Utils::showInfoMessage(QStringLiteral("UPLOAD GROUP ERROR"), 6000, QStringLiteral("#d12f2f"));
    Utils::bibNumberNotFound(12);
    const QList<QVariantList> messages = shown();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0], (QVariantList{QStringLiteral("DONE!"), 3000, QStringLiteral("#007743")}));
    EXPECT_EQ(messages[1], (QVariantList{QStringLiteral("Event deleted!"), 1500, QStringLiteral("#007743")}));
    EXPECT_EQ(messages[2], (QVariantList{QStringLiteral("UPLOAD GROUP ERROR"), 6000, QStringLiteral("#d12f2f")}));
    EXPECT_EQ(messages[3],
              (QVariantList{QStringLiteral("Number 12 not assigned  !"), 3000, QStringLiteral("#d29730")}));
}

TEST_F(UtilsWithContext, InfoMessagesMayComeFromAnyThread)
{
    // The main thread handles no events between the worker's start and the check, and
    // QThread::wait doesn't either. The message must therefore reach the sink without a call
    // queued to the main thread.
    QThread* worker = QThread::create([] { Utils::showInfoMessage(QStringLiteral("from a worker")); });
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    delete worker;
    const QList<QVariantList> messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].toString(), QStringLiteral("from a worker"));
}

TEST(UtilsThreads, MainThreadIsTheApplicationsThread)
{
    EXPECT_TRUE(Utils::isMainThread());
    bool onWorker = true;
    QThread* worker = QThread::create([&] { onWorker = Utils::isMainThread(); });
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    delete worker;
    EXPECT_FALSE(onWorker);
}

TEST(UtilsMessages, AreDroppedWithoutAnApplicationObject)
{
    // No sink is set after this reset and nothing is read back: the check is that the calls return
    // normally.
    UI::CoreContext::reset();
    Utils::showInfoMessage(QStringLiteral("nobody listens"));
    Utils::bibNumberNotFound(3);
    Utils::printActiveFocusItem();
    EXPECT_TRUE(Utils::isMainThread());
}

// --- Printer columns ---

TEST(UtilsColumns, FitTextToColumns)
{
    // The result is the number of columns the text takes, without padding: 3 for ABC in 5 columns.
    // A word cut short ends in a dot, as in ABCD., but ABC DEF at 3 is cut at a word's end and
    // needs none. AB CDEFG at 4 ends in spaces, as no dot follows a space.
    const struct
    {
        const char* text;
        int width;
        const char* out;
        int result;
    } cases[] = {{"ABCDEFGH", 5, "ABCD.", 5}, {"AB CDEFG", 4, "AB  ", 4}, {"ABC", 5, "ABC  ", 3},
                 {"ABC DEF", 3, "ABC", 3},    {"ABCDE", 5, "ABCDE", 5}, {"ABCDEF", 1, "A", 1},
                 {"A BCDEF", 2, "A ", 2},     {"", 3, "   ", 0},        {"ABC", 0, "", 0}};
    for (const auto& c : cases) {
        QString out = QStringLiteral("stale");
        EXPECT_EQ(Utils::fitTextToColumns(QLatin1String(c.text), out, c.width, false), c.result) << c.text;
        EXPECT_EQ(out, QLatin1String(c.out)) << c.text;
    }
}

TEST(UtilsColumns, AForerunnerIsNamedAsSuch)
{
    QString out;
    // With the flag set the given name is ignored. The fixed word follows the same rules of
    // padding and cutting, and takes 10 of the 12 columns.
    EXPECT_EQ(Utils::fitTextToColumns(QStringLiteral("Anybody"), out, 12, true), 10);
    EXPECT_EQ(out, QStringLiteral("Forerunner  "));
    EXPECT_EQ(Utils::fitTextToColumns(QStringLiteral("Anybody"), out, 6, true), 6);
    EXPECT_EQ(out, QStringLiteral("Forer."));
}

// --- Events and predicates ---

TEST(UtilsEvents, ProcessEventsSleepsThenServesTheQueue)
{
    // The second argument splits the sleep into slices. A total of 5 in slices of 20 still sleeps
    // one full slice, hence the minimum of 20; with 0 for the slice the full 30 still pass.
    const struct
    {
        ulong mSec, every, minimumMs;
    } cases[] = {{0, 0, 0}, {30, 0, 30}, {40, 10, 40}, {5, 20, 20}};
    for (const auto& c : cases) {
        bool served = false;
        // Queued although qApp may live on this very thread, so the lambda waits for processEvents
        // to reach it. It refers to a local of this iteration and has to run before that ends.
        QMetaObject::invokeMethod(qApp, [&] { served = true; }, Qt::QueuedConnection);
        QElapsedTimer timer;
        timer.start();
        Utils::processEvents(c.mSec, c.every);
        EXPECT_GE(timer.elapsed(), qint64(c.minimumMs)) << c.mSec << " " << c.every;
        EXPECT_TRUE(served) << c.mSec << " " << c.every;
    }
}

TEST(UtilsPredicates, JsonValuesAreValidUnlessNullOrUndefined)
{
    EXPECT_FALSE(Utils::isJsonValueValid(QJsonValue()));
    EXPECT_FALSE(Utils::isJsonValueValid(QJsonValue(QJsonValue::Undefined)));
    EXPECT_FALSE(Utils::isJsonValueValid(QJsonObject().value(QStringLiteral("missing"))));
    for (const QJsonValue& value : {QJsonValue(false), QJsonValue(0), QJsonValue(QString()),
                                    QJsonValue(QJsonArray()), QJsonValue(QJsonObject())})
        EXPECT_TRUE(Utils::isJsonValueValid(value));
}

} // namespace
} // namespace Kx::Qiv3::Test
