/*
 * Compares the start light's steps field by field, singly or as a whole table. expectSameTable
 * requires equal keys first and then passes each pair to expectStep, with a trace naming the step
 * and type.
 */
#pragma once

#include "devices/sema.h"

#include <QMap>

#include <gtest/gtest.h>

namespace SemaStepExpect {

using Kx::Qiv3::UI::Sema;
using Kx::Qiv3::UI::SemaInterval;

// Every field of the step as expected.
inline void expectStep(const SemaInterval& read, const SemaInterval& expected)
{
    EXPECT_EQ(read.time, expected.time);
    EXPECT_EQ(read.sound, expected.sound);
    EXPECT_EQ(read.color, expected.color);
    EXPECT_EQ(read.isFalseStartWindow, expected.isFalseStartWindow);
}

// The same steps under the same keys.
inline void expectSameTable(const QMap<Sema::IntervalKey, SemaInterval>& read,
                            const QMap<Sema::IntervalKey, SemaInterval>& expected)
{
    // Stops on differing keys, because value() would return a default step for a missing one.
    ASSERT_EQ(read.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(QStringLiteral("step %1 of type %2").arg(it.key().first).arg(it.key().second).toStdString());
        expectStep(read.value(it.key()), it.value());
    }
}

} // namespace SemaStepExpect
