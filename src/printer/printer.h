#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "events/printoutput.h"
#include "events/raceproperty.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>

namespace Kx::Qiv3::UI {

class RunningRace;

// The 24-column receipt printer; published as "printer". Property writes
// follow the rule of core/serviceproperty.h.
class Printer : public PrintOutput
{
    Q_OBJECT
    // Printing on or off; the pause key and the hardware menus switch it.
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    // The paper is out; the paper key tells the printer that a new roll is in.
    Q_PROPERTY(bool isOutOfPaper READ isOutOfPaper WRITE setIsOutOfPaper NOTIFY isOutOfPaperChanged)
    // The open race's printout options, loaded and saved with its parameters.
    Q_PROPERTY(bool isTotalPrintingEnabled READ isTotalPrintingEnabled WRITE setIsTotalPrintingEnabled)
    KX_RACE_PLAIN_PROPERTY(bool, isNamePrintoutEnabled, setIsNamePrintoutEnabled, false)
    KX_RACE_PLAIN_PROPERTY(bool, isNationPrintoutEnabled, setIsNationPrintoutEnabled, false)
    KX_RACE_PLAIN_PROPERTY(int, sendPrintoutToSerial, setSendPrintoutToSerial, 0)
    KX_RACE_PLAIN_PROPERTY(bool, isPrintGap, setIsPrintGap, true)

public:
    explicit Printer(QObject* parent = nullptr);

    // The open race whose outputs these are; null detaches it.
    void setRunningRace(RunningRace* race) override;
    RunningRace* runningRace() const;

    void loadSettings();
    // The release header. So far the requests are counted.
    Q_INVOKABLE void printReleaseVersion();
    int releaseVersionPrints() const;
    // The rows of a starting list (its proxy model), with their gaps when
    // printGap. So far the requests are counted.
    Q_INVOKABLE void printStartingList(QObject* objStartingListProxyModel, bool printGap);
    Q_INVOKABLE int startingListPrints() const;

    bool isEnabled() const override;
    void setIsEnabled(bool value);
    bool isOutOfPaper() const;
    void setIsOutOfPaper(bool value);

    // The paper key's moves and the line feeds. So far the requests are
    // kept, oldest first: "forward" or "backward" for each move, the number
    // of lines for each feed.
    Q_INVOKABLE void printForward();
    Q_INVOKABLE void printBackward();
    Q_INVOKABLE void printLineFeed(uint numberOfLines) override;
    Q_INVOKABLE QStringList paperMoves() const;
    Q_INVOKABLE QVariantList lineFeeds() const;

    // One event line; lineType chooses the line's kind. So far the requests
    // are kept.
    struct EventLine
    {
        Entities::EntityPtr<Entities::Event> event;
        boost::optional<uint> lineType;
        uint options = 0;
    };
    void printEventLine(const Entities::EntityPtr<Entities::Event>& event, const boost::optional<uint>& lineType,
                        uint options) override;
    QVector<EventLine> printedEventLines() const;

    // One text, while printing is enabled; mode 0 feeds the large line
    // feed. So far the texts are kept.
    struct TextLine
    {
        uint mode = 0;
        uint attribute = 0;
        QString text;
    };
    void printText(uint mode, uint attribute, const QString& text, bool isUseUtf8 = false) override;
    QVector<TextLine> printedTexts() const;

    // The software configuration block and the main lines block of a race
    // header. So far the requests are counted.
    void printConfigSoftwarePseg() override;
    int configSoftwarePrints() const;
    void printMainLines() override;
    int mainLinesPrints() const;

    // The number line of an athlete, and a time value line with its
    // precision and unit letter, while printing is enabled. So far the
    // requests are kept.
    struct NumberLine
    {
        uint bibNumber = 0;
        uint run = 0;
    };
    void printNumberLine(uint bibNumber, uint run) override;
    QVector<NumberLine> printedNumberLines() const;
    struct TimeLine
    {
        qint64 value = 0;
        uint precision = 0;
        char suffix = 0;
    };
    void printTime(qint64 value, uint precision, char suffix) override;
    QVector<TimeLine> printedTimes() const;

    // Whether the times computed for the printout and the boards include
    // the earlier runs.
    bool isTotalPrintingEnabled() const override { return m_isTotalPrintingEnabled.load(); }
    void setIsTotalPrintingEnabled(bool value) { m_isTotalPrintingEnabled.store(value); }
    // The result block of a bib in a run, and the time lines of a result
    // (with the stop mark for a stop). So far the requests are kept.
    struct EventResult
    {
        uint bibNumber = 0;
        uint run = 0;
        bool flag = false;
    };
    void printEventResult(uint bibNumber, uint run, bool flag) override;
    QVector<EventResult> printedEventResults() const;
    struct EventTimesPrint
    {
        uint bibNumber = 0;
        bool isStop = false;
        EventTimes record;
    };
    void printEventTimes(uint bibNumber, bool isStop, const EventTimes* record) override;
    QVector<EventTimesPrint> printedEventTimes() const;

signals:
    void isEnabledChanged();
    void isOutOfPaperChanged();

private:
    bool readFlag(const bool& flag) const;
    // True when the flag took a new value.
    bool changeFlag(bool& flag, bool value);
    void movePaper(const QString& direction);

    QPointer<QObject> m_runningRace;
    mutable QMutex m_mutex;
    bool m_isEnabled = true;
    bool m_isOutOfPaper = false;
    int m_releaseVersionPrints = 0;
    int m_startingListPrints = 0;
    int m_configSoftwarePrints = 0;
    int m_mainLinesPrints = 0;
    QStringList m_paperMoves;
    QVector<uint> m_lineFeeds;
    QVector<EventLine> m_printedEventLines;
    QVector<TextLine> m_printedTexts;
    QVector<NumberLine> m_printedNumberLines;
    QVector<TimeLine> m_printedTimes;
    std::atomic<bool> m_isTotalPrintingEnabled{false};
    QVector<EventResult> m_printedEventResults;
    QVector<EventTimesPrint> m_printedEventTimes;
};

} // namespace Kx::Qiv3::UI
