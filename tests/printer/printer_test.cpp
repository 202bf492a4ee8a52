#include "printer/printer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kx::Qiv3::UI::Printer;

// The status icons and the hardware menus follow the flags through their
// change signals: a write of the same value must not signal, a change must
// signal once.
TEST(PrinterStatusTest, FlagsStartAsAReadyPrinterAndSignalOnlyChanges)
{
    const struct
    {
        const char* name;
        bool initial;
        std::function<bool(const Printer&)> get;
        std::function<void(Printer&, bool)> set;
        void (Printer::*changed)();
    } flags[] = {
        {"isEnabled", true, &Printer::isEnabled, &Printer::setIsEnabled, &Printer::isEnabledChanged},
        {"isOutOfPaper", false, &Printer::isOutOfPaper, &Printer::setIsOutOfPaper, &Printer::isOutOfPaperChanged},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.name);
        Printer printer;
        QSignalSpy changes(&printer, flag.changed);
        EXPECT_EQ(flag.get(printer), flag.initial);

        flag.set(printer, flag.initial);
        EXPECT_EQ(changes.count(), 0);
        flag.set(printer, !flag.initial);
        EXPECT_EQ(flag.get(printer), !flag.initial);
        EXPECT_EQ(changes.count(), 1);
        flag.set(printer, !flag.initial);
        EXPECT_EQ(changes.count(), 1);
        flag.set(printer, flag.initial);
        EXPECT_EQ(changes.count(), 2);
        EXPECT_EQ(printer.property(flag.name).toBool(), flag.initial);
    }
}

} // namespace
