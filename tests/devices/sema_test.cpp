/*
 * Pins down values of the start light that must not change: the identifier for each sequence
 * number, and the identity and name of the starting list. The tests share no state and need no
 * open race. The lookup is checked by direct call and once through Qt's run-time call by name.
 */
#include "devices/sema.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Kx::Qiv3::UI::Sema;

// The start clock knows the sequences only by these identifiers; a wrong one
// would start a different countdown on the clock.
TEST(SemaSequenceIdTest, NamesEachSequenceTypeByItsFixedIdentifier)
{
    const struct
    {
        int sequence;
        const char* id;
    } cases[] = {
        {0, "FB5BC35B-EAF3-4E19-BB64-F5387B230522"},
        {1, "26DED030-6120-417C-934F-468598800AEC"},
        {2, "51F4980F-C131-44F2-9AB7-EA948759482F"},
        {3, "3CAA1A00-A880-40DF-9B95-D96568193981"},
        {4, "14550648-6CD3-4216-A132-4350379EE69A"},
        {5, "EA5541DD-58B5-493A-9675-0E6103F0044E"},
        {6, "CA1E5D48-244D-44C1-AB24-53FCFC415613"},
        {7, "03BFBD71-E2A3-41A0-8803-5EF1B5CC5508"},
        {8, "F4268BDE-BCDB-4D41-B764-08B70CE3813E"},
    };
    const Sema sema;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.sequence);
        EXPECT_EQ(sema.getIdSequenceType(entry.sequence), QString::fromLatin1(entry.id));
    }
}

// The known identifiers run from 0 to 8, so -1 and 9 are the nearest values outside them; the int
// limits probe the far ends.
TEST(SemaSequenceIdTest, AnswersEmptyForValuesThatAreNoSequenceType)
{
    const Sema sema;
    for (int sequence : {-1, 9, 1000, std::numeric_limits<int>::min(),
                         std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(sequence);
        const QString id = sema.getIdSequenceType(sequence);
        EXPECT_TRUE(id.isEmpty());
    }
}

TEST(SemaSequenceIdTest, IsReachableFromTheUserInterfaceByName)
{
    Sema sema;
    QString id;
    // invokeMethod returns false when no invokable method matches this name and argument type; the
    // ASSERT then stops before an unfilled id is compared.
    ASSERT_TRUE(QMetaObject::invokeMethod(&sema, "getIdSequenceType", Q_RETURN_ARG(QString, id),
                                          Q_ARG(int, 2)));
    EXPECT_EQ(id, QStringLiteral("51F4980F-C131-44F2-9AB7-EA948759482F"));
}

TEST(SemaStartingListTest, SendsEveryStartingListUnderOneFixedIdentity)
{
    EXPECT_EQ(Sema::TavicorStartingListId, QStringLiteral("05D712BD-ED5F-995C-1D95-35EAD179BCC6"));
    EXPECT_EQ(Sema::TavicorStartingListName, QStringLiteral("QivPro Starting list"));
}

} // namespace
