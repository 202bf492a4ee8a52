// The weather a finish is stored with: the event store asks the station for
// its averages, the race file keeps them in the event's Extra text (read
// here with the sqlite3 tool), and the finish printout prints them back
// from the file.
#include "../events/eventsstorefixture.h"

#include "devices/clima.h"

#include <QSettings>
#include <QTemporaryDir>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace ClimaStampingTests {
namespace {

using Kx::Qiv3::UI::Clima;
using Kx::Qiv3::UI::ClimaValues;

class ClimaStamping : public Kx::Qiv3::Test::EventsStoreTest
{
protected:
    void SetUp() override
    {
        EventsStoreTest::SetUp();
        ASSERT_TRUE(m_settingsFolder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
        clima.setOutputs(&printer, &serial);
        clima.setIsUsingClimaProbe(true);
        race->setClima(&clima);
        clima.setRunningRace(race.data());
        openModel();
        // The station finds the finishes through the race's own model.
        events = model.get();
        // The raw pointer has to be taken before this move, since model is empty afterwards. The
        // race then owns the model and events merely borrows it.
        race->setEventsModel(std::move(model));
    }

    // clima belongs to this class and is destroyed before the members of the base fixture, while
    // the race and the station refer to each other. Both links are therefore cut before the base
    // tears down.
    void TearDown() override
    {
        clima.setRunningRace(nullptr);
        race->setClima(nullptr);
        EventsStoreTest::TearDown();
    }

    void storeFinish(uint bib)
    {
        ASSERT_TRUE(events->store(boost::none, bib, 1, Qiv3Enum::QSTOP, 1, 100000 * bib, Kx::Qiv3::Test::Stop));
    }

    // ifnull makes a NULL Extra read as (none), so it can be told from a stored empty object,
    // which reads as {}.
    std::string extraOf(uint bib) const
    {
        return sqlite3(QStringLiteral("SELECT ifnull(Extra, '(none)') FROM Events WHERE BibNumber = %1 AND LogicalChannel = %2")
                           .arg(bib)
                           .arg(Qiv3Enum::QSTOP));
    }

    QTemporaryDir m_settingsFolder;
    Clima clima;
    Kx::Qiv3::UI::EventsListModelEx* events = nullptr;
};

TEST_F(ClimaStamping, AFinishCarriesTheAveragesOfItsMomentAndNoneWithoutThem)
{
    // Bib 5 is stored before the station has taken a line, so its record stays empty; bib 6 comes
    // after and gets values. The lap is stored with averages at hand, so its missing Extra comes
    // from its not being a finish.
    storeFinish(5);
    ASSERT_TRUE(clima.addClimaLine("\x02Q,010,2.04,000,1013.6,40,-1.24,-7.0,0,0,0,0\r\n"));
    ASSERT_TRUE(clima.addClimaLine("VCP-RTD200,1,0,-4.44,C,00\r\n"));
    storeFinish(6);
    ASSERT_TRUE(events->store(boost::none, 6, 1, 1, 1, 50000, Kx::Qiv3::Test::Lap));

    EXPECT_EQ(extraOf(5), "{}") << "no average, no weather key";
    // Keys come in alphabetical order, and the values are those rounded on arrival: 1013.6 is kept
    // as 1014, and 2.04 as 2.0, written as 2.
    EXPECT_EQ(extraOf(6), R"({"Dewpoint":-7,"Humidity":40,"Pressure":1014,"SnowTemperature":-4.4,)"
                          R"("Temperature":-1.2,"WindDirection":10,"WindSpeed":2})");
    EXPECT_EQ(sqlite3(QStringLiteral("SELECT ifnull(Extra, '(none)') FROM Events WHERE LogicalChannel = 1")),
              "(none)")
        << "only finishes are stamped";

    ClimaValues values;
    EXPECT_TRUE(clima.getEventClimaData(6, 1, Qiv3Enum::QSTOP, values));
    EXPECT_EQ(values.pressure, 1014);
    EXPECT_EQ(values.snowTemperature, -4.4f);
    EXPECT_FALSE(clima.getEventClimaData(9, 1, Qiv3Enum::QSTOP, values)) << "no such finish";
    EXPECT_FALSE(clima.getEventClimaData(6, 0, Qiv3Enum::QSTOP, values)) << "run 0 names no finish";

    // The printout without an event looks the finish up in the race file.
    clima.setIsPrintClimaEnabled(true);
    paper.clear();
    // With an empty event pointer the finish is searched by bib, run and channel. The record of
    // bib 5 is found but holds no values, so there is nothing to print.
    clima.printClimaData(5, 1, Qiv3Enum::QSTOP, {});
    EXPECT_TRUE(paper.lines().isEmpty()) << "a finish stored without averages prints nothing";
    clima.printClimaData(6, 1, Qiv3Enum::QSTOP, {});
    const QStringList lines = paper.lines();
    // The last seven lines are compared, so whatever is printed ahead of the values does not
    // matter here.
    EXPECT_EQ(lines.mid(lines.size() - 7),
              QStringList({QStringLiteral("Air temp. =  -1.2°C"), QStringLiteral("Snow temp =  -4.4°C"),
                           QStringLiteral("Dew point =  -7.0°C"), QStringLiteral("Air speed =   2.0m/s"),
                           QStringLiteral("Direction =    10°"), QStringLiteral("Humidity  =    40%RU"),
                           QStringLiteral("Pressure  =   1014hPa")}));
}

} // namespace
} // namespace ClimaStampingTests
