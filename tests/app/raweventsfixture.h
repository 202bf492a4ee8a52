#pragma once

#include "racefilesfixture.h"

#include "testsupport.h"

namespace Kx::Qiv3::Test {

// The race files of the application and its raw-event database, in the
// test's data directory, read back with sqlite3.
class RawEventsFixture : public RaceFilesFixture
{
protected:
    void SetUp() override
    {
        RaceFilesFixture::SetUp();
        m_rawEventsFile = dataDirectory() + QStringLiteral("/RawEventsDB.db");
        qApp->setProperty("DATABASE_NAME_RAW_EVENTS", m_rawEventsFile);
        qApp->setProperty("DATABASE_SCRIPT_RAW_EVENTS", QStringLiteral(":/RawEventsDB.sql"));
    }

    void TearDown() override
    {
        RaceFilesFixture::TearDown();
        for (const char* name : {"DATABASE_NAME_RAW_EVENTS", "DATABASE_SCRIPT_RAW_EVENTS"})
            qApp->setProperty(name, QVariant());
    }

    std::string rawEvents(const QString& statement) const { return sqlite3(m_rawEventsFile, statement); }

    QString m_rawEventsFile;
};

} // namespace Kx::Qiv3::Test
