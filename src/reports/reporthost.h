#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Kx::Qiv3::UI {

// What the reports ask of the application around them: its date patterns,
// its identity, the wait overlay and the message box. The application
// installs its answers at start-up; without them the reports use plain
// patterns, no serial number, the program's version text, no overlay and
// no answers.
struct ReportHost
{
    std::function<QString()> dateFormatString;
    std::function<QString()> dateTimeFormatString;
    std::function<QString()> serialNumber;
    std::function<QString()> versionNumber;
    std::function<void(bool showEsc, bool showGauge)> showWaitPlease;
    std::function<void()> hideWaitPlease;
    // The modal message box: the title, the soft-key texts F1 to F5 (an
    // empty text leaves a key without caption), the escape and confirm keys;
    // the key that answered.
    std::function<int(const QString& title, const QStringList& softKeys, int escKey, int confirmKey)> askQuestion;

    static void install(ReportHost host);
    static ReportHost installed();

    // The answers, with the defaults where the application gave none.
    static QString dateFormat();
    static QString dateTimeFormat();
    static QString serial();
    static QString version();
    static void showWait(bool showEsc, bool showGauge);
    static void hideWait();
    // Without a message box nobody answers: 0.
    static int ask(const QString& title, const QStringList& softKeys, int escKey, int confirmKey);
};

} // namespace Kx::Qiv3::UI
