#pragma once

#include <QString>
#include <QStringList>

#include <boost/optional.hpp>

#include <functional>

namespace Kx::Qiv3::UI {

// What the reports ask of the application around them: its date patterns,
// its identity, the wait overlay, the operator's boxes and the results
// report's remembered type. The application installs its answers at
// start-up; without them the reports use plain patterns, no serial number,
// the program's version text, no overlay, no boxes (the entry offered is
// taken, a question gets 0) and report type 0, remembered nowhere.
struct ReportHost
{
    std::function<QString()> dateFormatString;
    std::function<QString()> dateTimeFormatString;
    std::function<QString()> serialNumber;
    std::function<QString()> versionNumber;
    std::function<void(bool showEsc, bool showGauge)> showWaitPlease;
    std::function<void()> hideWaitPlease;
    // The choice box: list offered at index, the soft keys F4 (confirm) and
    // F5 (cancel); the entry chosen, none when the operator cancelled.
    std::function<boost::optional<int>(int index, const QString& title, const QStringList& list,
                                       const QString& confirmText, const QString& cancelText)>
        chooseItem;
    // A message that closes itself after timeoutMs; returns once closed.
    std::function<void(const QString& text, int timeoutMs)> showMessage;
    std::function<int()> pdfResultType;
    std::function<void(int type)> setPdfResultType;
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
    static boost::optional<int> choose(int index, const QString& title, const QStringList& list,
                                       const QString& confirmText, const QString& cancelText);
    static void message(const QString& text, int timeoutMs);
    static int resultType();
    static void storeResultType(int type);
    // Without a message box nobody answers: 0.
    static int ask(const QString& title, const QStringList& softKeys, int escKey, int confirmKey);
};

} // namespace Kx::Qiv3::UI
