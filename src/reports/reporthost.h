#pragma once

#include <QString>

#include <functional>

namespace Kx::Qiv3::UI {

// What the reports ask of the application around them: its date patterns,
// its identity and the wait overlay. The application installs its answers
// at start-up; without them the reports use plain patterns, no serial
// number, the program's version text and no overlay.
struct ReportHost
{
    std::function<QString()> dateFormatString;
    std::function<QString()> dateTimeFormatString;
    std::function<QString()> serialNumber;
    std::function<QString()> versionNumber;
    std::function<void(bool showEsc, bool showGauge)> showWaitPlease;
    std::function<void()> hideWaitPlease;

    static void install(ReportHost host);
    static ReportHost installed();

    // The answers, with the defaults where the application gave none.
    static QString dateFormat();
    static QString dateTimeFormat();
    static QString serial();
    static QString version();
    static void showWait(bool showEsc, bool showGauge);
    static void hideWait();
};

} // namespace Kx::Qiv3::UI
