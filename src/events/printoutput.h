#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "events/raceproperty.h"

#include <QObject>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class RunningRace;

// The receipt printer as the race, the event handler, the models and the
// timing programs print on it: race headers, event lines, results and
// texts. The printer subsystem implements it; the application owns it and
// hands it to the race.
class PrintOutput : public QObject
{
    Q_OBJECT
    // The open race's printout options, loaded and saved with its
    // parameters.
    KX_RACE_PLAIN_PROPERTY(bool, isPrintCrono, setIsPrintCrono, true)
    KX_RACE_PLAIN_PROPERTY(bool, isReducedPrintout, setIsReducedPrintout, false)
    // Whether the race header shows the configuration and accuracy lines.
    KX_RACE_PLAIN_PROPERTY(bool, isPrintConfiguration, setIsPrintConfiguration, false)

public:
    explicit PrintOutput(QObject* parent = nullptr) : QObject(parent) {}

    // The open race whose outputs these are; null detaches it.
    virtual void setRunningRace(RunningRace* race) = 0;

    // Printing on or off.
    virtual bool isEnabled() const = 0;
    // Whether the times computed for the printout and the boards include
    // the earlier runs.
    virtual bool isTotalPrintingEnabled() const = 0;

    // One text, while printing is enabled; mode 0 feeds the large line feed.
    virtual void printText(uint mode, uint attribute, const QString& text, bool isUseUtf8 = false) = 0;
    // One text formatted printf-style, printed as printText prints it.
    void printf(int mode, int attribute, const char* format, ...) __attribute__((format(printf, 4, 5)));
    virtual void printLineFeed(uint numberOfLines) = 0;
    // One event line; lineType chooses the line's kind.
    virtual void printEventLine(const Entities::EntityPtr<Entities::Event>& event,
                                const boost::optional<uint>& lineType, uint options) = 0;
    // The software configuration block and the main lines block of a race
    // header.
    virtual void printConfigSoftwarePseg() = 0;
    virtual void printMainLines() = 0;
    // The number line of an athlete, and a time value line with its
    // precision and unit letter.
    virtual void printNumberLine(uint bibNumber, uint run) = 0;
    virtual void printTime(qint64 value, uint precision, char suffix) = 0;
    // The result block of a bib in a run, and the time lines of a result
    // (with the stop mark for a stop).
    virtual void printEventResult(uint bibNumber, uint run, bool flag) = 0;
    virtual void printEventTimes(uint bibNumber, bool isStop, const EventTimes* record) = 0;
};

} // namespace Kx::Qiv3::UI
