// The heat's outcome on the paper once the operator confirmed it: the
// athletes' result blocks, and in a head-to-head run who won, by colour
// and bib, by the same time, or because the other was disqualified.
#include "prgs/parallelslalom/parallelslalomthread.h"

#include "core/eventflags.h"
#include "events/printoutput.h"
#include "events/raweventslistmodel.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "race/runningrace.h"

namespace Kx::Qiv3::UI {

namespace {

const QString ResultLineEnd = QStringLiteral("\r\n");
const QString ResultClosingRule = QStringLiteral("________________________\r\n");

} // namespace

void ParallelSlalomThread::setRankingBaseTime(int track, qint64 ticks)
{
    if (!isTrack(track))
        return;
    QMutexLocker lock(&m_eventsMutex);
    m_rankingBaseTimes[indexOf(track)] = ticks;
}

void ParallelSlalomThread::printRaceResult(int tracks)
{
    // Impulses still waiting from the finished heat are not the next one's,
    // nor, confirmed, the next opening's.
    for (const int buffer : {STOP_EVENTS_BUFFER, START_EVENTS_BUFFER, LAP_EVENTS_BUFFER})
        RawEventsListModel::dropBuffer(buffer);
    const RunningRace* open = race();
    PrintOutput* printer = open ? open->printer() : nullptr;
    if (!printer || !m_prg)
        return;
    if (m_prg->isPrintAllNetTimesAtStop()) {
        for (const int track : {1, 2})
            if (bibNumber(track) != NoAthlete)
                printer->printEventResult(bibNumber(track), run(track), true);
    }
    if (m_prg->isShowGap(int(open->currentRun()))) {
        const int invalid = invalidTracks();
        if (invalid != 0)
            printLine(1, 2, tr("Race result") + ResultLineEnd);
        for (const QString& line : raceResultLines(invalid, tracks))
            printLine(1, 2, line);
    }
    printLine(1, 2, ResultClosingRule);
}

// A track whose earlier result is not valid loses the heat whatever the
// finish order was.
QStringList ParallelSlalomThread::raceResultLines(int invalid, int tracks) const
{
    const auto winsForDisqualification = [this](int winner) {
        return QString::asprintf(qPrintable(tr("Wins %s for disq.")), colourOf(winner).toUtf8().constData()) +
               ResultLineEnd;
    };
    if (invalid == int(EventFlags::TRACK_FLAGS)) {
        QStringList lines{tr("Disqualified athletes") + ResultLineEnd};
        const qint64 base1 = rankingBaseTime(1);
        const qint64 base2 = rankingBaseTime(2);
        if (base1 != base2)
            lines << winsForDisqualification(base1 < base2 ? 1 : 2);
        return lines;
    }
    if (invalid == flagOf(1))
        return {winsForDisqualification(2)};
    if (invalid == flagOf(2))
        return {winsForDisqualification(1)};
    if (tracks == int(EventFlags::TRACK_FLAGS))
        return {tr("SAMETIME") + ResultLineEnd};
    for (const int track : {1, 2})
        if ((tracks & flagOf(track)) != 0)
            return {QString::asprintf(qPrintable(tr("WINS %s N%u")), colourOf(track).toUtf8().constData(),
                                      bibNumber(track)) +
                    ResultLineEnd};
    return {};
}

} // namespace Kx::Qiv3::UI
