/*
 * Declares the class that turns events, bib numbers and time records into printed lines. Each
 * public method stands for one printed unit. The private ones divide an event line into reduced,
 * manual, vintage and normal styles, and a time record into lap, speed, split and weather lines.
 * The writer owns neither its printer nor its race, so both must outlive it.
 */
#pragma once

#include "core/entities/entityptr.h"
#include "events/eventtimes.h"
#include "printer/eventlineformat.h"

#include <QByteArray>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class Printer;
class RunningRace;

// Writes the event lines, number and name lines, time lines and result
// blocks of the printer's open race through the printer's output path. The
// printer holds its lock around every use, so that the pieces of one line
// or block stay together.
class EventLineWriter
{
public:
    explicit EventLineWriter(Printer& printer);

    // Takes the event by reference, so a caller that holds an EntityPtr must check it before
    // dereferencing it.
    void printEventLine(const Entities::Event& event, const boost::optional<uint>& kind, uint options);
    bool printNumberLine(uint bibNumber, uint run, bool isForerunner, int lineEnd,
                         const Entities::EntityPtr<Entities::Event>& event, bool isNameWanted);
    bool printAthleteName(uint bibNumber, uint run, int lineEnd);
    bool printEventTimes(uint bibNumber, bool isStop, const EventTimes& record);
    void printEventResult(uint bibNumber, uint run, bool isNumberLineWanted);

private:
    // Tells printSplitLine whether the ticks it is given are a run time or a total time.
    enum class Split
    {
        Run,
        Total,
    };
    // The lines a time record calls for; a default value asks for none of the three.
    struct TimeLines
    {
        bool run = false;
        bool total = false;
        bool lap = false;
    };

    static QByteArray utf8(const QString& text);

    void printReducedLine(const Entities::Event& event, uint kind);
    void printManualLine(const Entities::Event& event, uint kind);
    void printVintageLine(const Entities::Event& event, uint kind);
    void printNormalLine(const Entities::Event& event, uint kind, uint options);
    void printNormalHead(const Entities::Event& event);
    void printNormalNumber(const Entities::Event& event, uint kind);
    // Does not return to its caller, so no fallback value or return statement is needed after a
    // call.
    [[noreturn]] void failWithoutTime();
    QByteArray kindCode(uint kind) const;
    QByteArray typeLabel(const Entities::Event& event) const;
    QString channelText(const Entities::Event& event) const;
    uint shownRun(uint run) const;
    QString nameText(uint bibNumber, uint run, int nameColumns) const;
    bool showsEventInfo() const;
    uint timeWord(uint mode) const;
    void printLineEnd(int lineEnd);

    TimeLines timeLinesOf(bool isStop, const EventTimes& record) const;
    void printLapLine(const EventTimes& record);
    void printSpeedLines(const EventTimes& record, bool withLapSpeed);
    void printSpeedValue(const QString& label, double speed);
    void printSplitLine(const EventTimes& record, qint64 split, bool isStop, Split kind);
    QByteArray timeLineLabel(const EventTimes& record) const;
    void printWeather(const EventTimes& record);

    Printer& m_printer;
    // A plain pointer that does not clear itself when the race is destroyed, so a writer must not
    // be kept past its race.
    const RunningRace* m_race;
    bool m_isOnlySeconds;
    EventLineFormat m_format;
};

} // namespace Kx::Qiv3::UI
