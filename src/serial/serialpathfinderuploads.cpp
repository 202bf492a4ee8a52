// The list uploads of the serial input: competitors, groups, start lists,
// autostart lists and lane heats framed by "$" words, and "$CLEAR".
#include "serial/serialpathfinder.h"

#include "core/datetime.h"
#include "core/entities/athlete.h"
#include "core/entities/startinglist.h"
#include "core/kxexception.h"
#include "core/mailboxcommand.h"
#include "core/serialenum.h"
#include "core/utils.h"
#include "core/timingconstants.h"
#include "events/rankingrefresh.h"
#include "events/timingprogram.h"
#include "race/openraceturn.h"
#include "race/runningrace.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/groupslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "ranking/resultslistmodel.h"
#include "serial/serial.h"
#include "serial/serialinputchars.h"
#include "serial/swimmingheatline.h"

#include <QThread>
#include <QUuid>

#include <cstring>

namespace Kx::Qiv3::UI {

namespace uploads {

using namespace SerialInputChars;

// The wait for one byte on a real line. Together with MaxAttempts it sets the patience of an
// upload: 199 waits of 200 ms, so a line that stays silent is given up after about 39.8 seconds.
constexpr int UploadByteWaitMs = 200;
// Attempts in a row without a token character, and time-outs in a row
// inside a word, that end an upload.
constexpr int MaxAttempts = 199;
// A "$" word never grows past this.
constexpr int MaxWordLength = 253;
constexpr uint MaxRun = 999;
// The start worker is told its list changed; any other program's worker
// too.
constexpr int OtherListChangedCommand = 2;

const QString Green = QStringLiteral("#007743");
const QString Red = QStringLiteral("#d12f2f");

// Competitor data is free text, so a letter or digit of whatever kind can open a token. Bytes
// before it that fit neither this test nor '$' are dropped by readToken and never reach the word.
bool isCompetitorTokenChar(char byte)
{
    return byte == '$' || isLetterOrDigit(byte);
}

// Letters other than D, G and M are passed over one at a time by readToken, so "TO20" yields the
// number word "20", while "M20" is read as a single word that begins with 'M'. Adding a letter
// here changes how the text around the numbers is split.
bool isListTokenChar(char byte)
{
    return byte == '$' || byte == 'D' || byte == 'G' || byte == 'M' || isDigit(byte);
}

// The comma counts as a start because a heat line may begin with an empty field. Without it
// readToken would swallow the leading comma and the remaining fields would shift by one.
bool isSwimmingTokenChar(char byte)
{
    return byte == '$' || byte == ',' || isLetterOrDigit(byte);
}

// The decimal value of the first characters of a word; 0 when they hold no
// number.
uint leadingNumber(const QByteArray& word, int width)
{
    // Reading stops at the first character that is not a digit or at the width, whichever comes
    // first: with width 5, "00120" gives 120, "12A4" gives 12 and "1234567" gives 12345. Callers
    // that pass 3 or 5 therefore get at most 999 or 99999, which cannot overflow.
    uint value = 0;
    for (int position = 0; position < qMin(width, word.size()) && isDigit(word.at(position)); ++position)
        value = value * 10 + uint(word.at(position) - '0');
    return value;
}

// Runs the call on the object's thread, waiting for it.
template <typename Call>
void onThreadOf(QObject* object, Call call)
{
    // A blocking queued call to the thread that makes it would wait for itself forever, so that
    // case calls directly. In the other case the target thread has to be running its event loop
    // and must not be waiting for this worker.
    if (object->thread() == QThread::currentThread())
        call();
    else
        QMetaObject::invokeMethod(object, call, Qt::BlockingQueuedConnection);
}

} // namespace uploads

// --- Reading tokens and words ---

bool SerialPathFinder::readUploadByte(int line, char* byte, bool* timedOut)
{
    *timedOut = false;
    if (line == SerialEnum::SER_VIRTUAL)
        return readByte(line, byte);
    if (readByteWithin(line, byte, uploads::UploadByteWaitMs))
        return true;
    // A failed read means either silence or a stop. The stop is told apart here, because it has to
    // end the upload without an error message.
    if (isStopping(line))
        return false;
    *timedOut = true;
    // True with timedOut set means that no byte arrived, so callers have to test timedOut before
    // they use the byte.
    return true;
}

SerialPathFinder::TokenRead SerialPathFinder::readToken(int line, bool (*isTokenChar)(char), char* first)
{
    for (int attempt = 0; attempt < uploads::MaxAttempts; ++attempt) {
        bool timedOut = false;
        if (!readUploadByte(line, first, &timedOut))
            return TokenRead::Stopped;
        if (!timedOut && isTokenChar(*first))
            return TokenRead::Token;
    }
    return TokenRead::TimedOut;
}

// Collects a word that starts with the byte readToken has already taken. The byte that ends the
// word is consumed and not reported. On Interrupted or Stopped the word holds what had arrived so
// far, and some callers still use it after Interrupted.
SerialPathFinder::WordRead SerialPathFinder::readWord(int line, WordKind kind, char first, QByteArray* word)
{
    word->clear();
    word->append(first);
    int timeouts = 0;
    for (;;) {
        char byte = 0;
        bool timedOut = false;
        if (!readUploadByte(line, &byte, &timedOut))
            return WordRead::Stopped;
        if (timedOut) {
            if (++timeouts >= uploads::MaxAttempts)
                return WordRead::Interrupted;
            continue;
        }
        // Each byte that arrives restarts the count, so a slow sender is not cut off as long as no
        // single gap reaches 199 time-outs.
        timeouts = 0;
        // Zero bytes neither end a word nor enter it, but they have already reset the time-out
        // count above.
        if (byte == 0)
            continue;
        // The kind decides what may stand inside a word: numbers and "$" words end at the first
        // separator, competitor lines run as far as the printable text does, and heat lines keep
        // everything up to the carriage return.
        const bool ends = kind == WordKind::LettersAndDigits ? !uploads::isLetterOrDigit(byte)
                          : kind == WordKind::Printable     ? !uploads::isPrintable(byte)
                                                            : byte == uploads::CR;
        if (ends)
            return WordRead::Done;
        // A word longer than any the uploads know is cut; the rest of it
        // is passed over.
        if (word->size() < uploads::MaxWordLength)
            word->append(byte);
    }
}

// The byte that ended the word goes back too, as a blank: it keeps the
// word apart from what follows it.
void SerialPathFinder::restoreWord(int line, const QByteArray& word)
{
    const QByteArray restored = word + ' ';
    m_serial.load()->restoreInput(line, restored, restored.size());
}

// The dispatcher has already taken the '$', so it is supplied here as the first character. The
// word is read once to choose the upload and then put back, because each receive method expects to
// find its own starting word in the input. An unknown "$" word is dropped without a reply.
void SerialPathFinder::readListWord(int line, RunningRace& race)
{
    QByteArray word;
    if (readWord(line, WordKind::LettersAndDigits, '$', &word) != WordRead::Done)
        return;
    // The upload reads its word again; one whose list the race does not
    // have is refused here, before its word goes back, so that the word is
    // never read twice.
    bool done = true;
    // A refused list leaves done false without putting the word back, so it goes straight to the
    // error reply below. The same reply is sent when the upload itself returns false.
    if (word.startsWith("$STARTL")) {
        done = race.athletesModel() != nullptr;
        if (done) {
            restoreWord(line, word);
            done = receiveRunners(line);
        }
    } else if (word.startsWith("$STARTG")) {
        done = !race.isSwimming() && race.groupsModel() != nullptr;
        if (done) {
            restoreWord(line, word);
            done = receiveGroups(line);
        }
    } else if (word.startsWith("$CLEAR")) {
        // done stays true here because clearStartLists sends its own error reply; setting it to
        // false would answer the command twice.
        clearStartLists(line, word);
    } else if (word.startsWith("$STARTA") || word.startsWith("$STARTP")) {
        // Both starting words lead to the same method, which tells start list and autostart list
        // apart when it reads the word again. A swimming race takes its heats into the timing
        // program and needs no start list model.
        done = race.isSwimming() ? race.program() != nullptr : race.startingListModel() != nullptr;
        if (done) {
            restoreWord(line, word);
            done = race.isSwimming() ? receiveListSwimmming(line) : receiveList(line);
        }
    }
    if (!done)
        sendErrorReply(line, ' ', 0, 'M');
}

// The input is cleared along with the message, so that what remains of a failed list is not read
// afterwards as commands of its own.
void SerialPathFinder::showUploadError(int line, const QString& text)
{
    Utils::showInfoMessage(text, 3000, uploads::Red);
    m_serial.load()->clearInput(line);
}

void SerialPathFinder::showUploadInfo(int line, const QString& text, int ms)
{
    if (line != SerialEnum::SER_VIRTUAL)
        Utils::showInfoMessage(text, ms, uploads::Green);
}

// Both texts are the untranslated source strings and are translated here: the first goes to the
// upload page, the second to the red message. It does not end the upload, so the caller still has
// to leave its loop and set its result.
void SerialPathFinder::failUpload(int line, const char* formText, const char* barText)
{
    emit formMessage(tr(formText));
    showUploadError(line, tr(barText));
}

// --- "$CLEAR" ---

void SerialPathFinder::clearStartLists(int line, const QByteArray& word)
{
    // The shared pointer is a copy that keeps the race alive for the whole method, although the
    // temporary turn object is gone at the end of this statement. The other receive methods hold
    // their race in the same way.
    const QSharedPointer<RunningRace> race = OpenRaceTurn().race();
    StartingListsListModelEx* lists = race ? race->startingListModel() : nullptr;
    // The run after the 'M'; none (no digit there) is refused like 255.
    const bool hasRun = word.size() > 7 && word.at(6) == 'M' && uploads::isDigit(word.at(7));
    // In "$CLEARM5" the 'M' stands at index 6 and the digits start at index 7, so the run is 5.
    // The size is tested before either index is read.
    const uint run = hasRun ? uploads::leadingNumber(word.mid(7), word.size()) : 255;
    // lists is null whenever there is no race, so testing it first is what allows race to be
    // dereferenced in the next condition.
    if (!lists || race->isSwimming() || !hasRun || run == 255) {
        sendErrorReply(line, ' ', 0, 'M');
        return;
    }
    // Run 0 stands for all runs: "$CLEARM0" empties every start list, while "$CLEARM2" empties run
    // 2 and leaves the others.
    if (run == 0) {
        lists->clearStartingLists();
        showUploadInfo(line, tr("Start lists cleared!"), 1500);
    } else {
        lists->clearStartingLists(run);
        Utils::postMailboxCommand(StartWorkerMailbox, NextStartNumberCommand);
        showUploadInfo(line, tr("Start list run %1 cleared!").arg(run), 1500);
    }
    lists->sendNetData();
    Utils::postMailboxCommand(StartWorkerMailbox, NextStartNumberCommand);
}

// --- Competitors ---

namespace uploads {

// A competitor as its tokens arrive: bib, nation, name line and the
// optional first-name line.
struct PendingCompetitor
{
    // Doubles as the state of the record: 0 waits for a bib, 1 for the nation, 2 for the name
    // line, 3 for a first-name line or the next bib. At 4 the record is complete and is stored at
    // once, which brings the count back to 0.
    int tokens = 0;
    uint bib = 0;
    QString nation;
    QString nameLine;
    QString firstNameLine;
};

Entities::EntityPtr<Entities::Athlete> athleteOf(const PendingCompetitor& pending, const QVariant& idRace)
{
    // The id is newly generated for each record, so sending the same competitor again does not
    // produce the same id.
    auto athlete = Entities::EntityPtr<Entities::Athlete>::create(
        QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    Q_UNUSED(idRace)
    athlete->setBibNumber(qint64(pending.bib));
    // "XXX" and "xxx" mean that no nation was given and leave the field unset. Mixed case such as
    // "Xxx" is taken as a nation.
    if (pending.nation.compare(QLatin1String("XXX"), Qt::CaseSensitive) != 0 && pending.nation != QLatin1String("xxx"))
        athlete->setNation(pending.nation);
    // With four tokens, surname and first name came on separate lines. Underscores stand for
    // blanks in the first name and are turned back here.
    if (pending.tokens >= 4) {
        athlete->setSurname(pending.nameLine);
        athlete->setName(QString(pending.firstNameLine).replace(QLatin1Char('_'), QLatin1Char(' ')));
    } else {
        // With a single name line the first blank divides it: "AAA BBB CCC" gives the surname
        // "AAA" and the name "BBB CCC". Without a blank the whole line becomes the name and the
        // surname stays unset.
        const int blank = pending.nameLine.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            athlete->setSurname(pending.nameLine.left(blank));
            athlete->setName(pending.nameLine.mid(blank + 1));
        } else {
            athlete->setName(QString(pending.nameLine).replace(QLatin1Char('_'), QLatin1Char(' ')));
        }
    }
    return athlete;
}

} // namespace uploads

bool SerialPathFinder::receiveRunners(int line)
{
    const QSharedPointer<RunningRace> race = OpenRaceTurn().race();
    AthletesListModelEx* athletes = race ? race->athletesModel() : nullptr;
    if (!athletes)
        return false;
    bool receiving = false;
    bool result = false;
    // Counts the records begun, that is the bibs seen, and not those stored. A record that breaks
    // off before its name line is still part of the number shown at the end.
    uint received = 0;
    uploads::PendingCompetitor pending;
    const auto storePending = [&] {
        // A record needs bib, nation and name line to be stored, and one with a first-name line
        // also needs a bib other than 0. Anything less is dropped without a message, which makes
        // it harmless to call this with nothing pending.
        if (pending.tokens >= 3 && !(pending.tokens >= 4 && pending.bib == 0)) {
            auto athlete = uploads::athleteOf(pending, race->idRace());
            athlete->setidRace(race->race());
            athletes->addFromThread(athlete);
        }
        pending = uploads::PendingCompetitor();
    };
    try {
        for (;;) {
            char first = 0;
            const TokenRead token = readToken(line, uploads::isCompetitorTokenChar, &first);
            if (token == TokenRead::Stopped)
                break;
            if (token == TokenRead::TimedOut) {
                failUpload(line, "Serial communication Time Out", "UPLOAD COMPETITOR LIST ERROR");
                break;
            }
            QByteArray word;
            const WordRead read = readWord(line, WordKind::Printable, first, &word);
            if (read == WordRead::Stopped)
                break;
            if (read == WordRead::Interrupted) {
                failUpload(line, "Reception interrupted", "UPLOAD COMPETITOR LIST ERROR");
                break;
            }
            if (first == '$') {
                if (!receiving && word.startsWith("$STARTL")) {
                    // The old competitors go as soon as the starting word arrives. An upload that
                    // fails later does not bring them back and leaves those received up to then.
                    uploads::onThreadOf(athletes, [athletes] { athletes->clear(); });
                    receiving = true;
                    showUploadInfo(line, tr("START COMPETITOR LIST UPLOAD"), 3000);
                } else if (receiving && word.startsWith("$STOPL")) {
                    // A last competitor without a first-name line is still pending at this point,
                    // because nothing after it has shown that it was complete.
                    storePending();
                    showUploadInfo(line, tr("END COMPETITOR LIST UPLOAD"), 3000);
                    showUploadInfo(line, tr("%1 ATHLETES RECEIVED").arg(received).left(41), 3000);
                    result = true;
                    break;
                }
                storePending();
                continue;
            }
            if (!receiving)
                continue;
            const QString text = QString::fromLatin1(word).trimmed();
            // After three tokens the first character decides: a digit opens the next competitor,
            // anything else is the first-name line. With "12", "ITA", "AAA BBB", "13" the last
            // token stores bib 12 and starts bib 13. A first name can therefore not begin with a
            // digit.
            if (pending.tokens == 0 || (pending.tokens >= 3 && uploads::isDigit(first))) {
                if (!uploads::isDigit(first))
                    continue;
                storePending();
                ++received;
                emit formMessage(tr("Record N.= %1").arg(received));
                pending.bib = uploads::leadingNumber(word, 5);
                pending.tokens = 1;
            } else if (pending.tokens == 1) {
                pending.nation = text.left(3);
                pending.tokens = 2;
            } else if (pending.tokens == 2) {
                pending.nameLine = text;
                pending.tokens = 3;
            } else {
                pending.firstNameLine = text;
                pending.tokens = 4;
                storePending();
            }
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        result = false;
    }
    // From here on everything also runs after a time-out, a stop or an exception, since the model
    // may already have been cleared or partly filled and the views have to follow it.
    uploads::onThreadOf(athletes, [athletes] { athletes->refreshList(); });
    // Start lists and ranking show competitor data of their own accord, so they are refreshed
    // after the model. For a swimming race these steps are skipped and just the results follow.
    if (!race->isSwimming()) {
        if (StartingListsListModelEx* lists = race->startingListModel())
            lists->refreshAthleteList();
        if (StartingListsListModelEx* next = race->nextStartingListModel())
            next->refreshAthleteList();
        if (RankingRefresh* ranking = race->realTimeRankingRefresh())
            ranking->redoRanking(true, false);
    }
    if (ResultsListModel* results = race->resultsModel())
        results->refreshAthleteList();
    athletes->sendNetData();
    return result;
}

// --- Groups ---

bool SerialPathFinder::receiveGroups(int line)
{
    const QSharedPointer<RunningRace> race = OpenRaceTurn().race();
    GroupsListModelEx* groups = race ? race->groupsModel() : nullptr;
    if (!groups)
        return false;
    // What the next number token means. 'G' sets Number, the group number leads to From, and From
    // and To then alternate, so one group can hold several ranges without repeating its number.
    enum class Record { NoGroup, Number, From, To };
    Record record = Record::NoGroup;
    bool receiving = false;
    bool result = true;
    uint group = 0;
    uint range = 0;
    uint from = 0;
    // Clears the groups as well as reporting the error, so an upload that fails this way leaves no
    // groups instead of part of the new ones.
    const auto fail = [&](const QString& formText) {
        emit formMessage(formText);
        showUploadError(line, tr("UPLOAD GROUP ERROR"));
        groups->clearGroups();
        result = false;
    };
    try {
        for (;;) {
            char first = 0;
            const TokenRead token = readToken(line, uploads::isListTokenChar, &first);
            if (token == TokenRead::Stopped)
                break;
            if (token == TokenRead::TimedOut) {
                fail(tr("Serial reception Time Out"));
                break;
            }
            QByteArray word;
            const WordRead read = readWord(line, WordKind::LettersAndDigits, first, &word);
            if (read == WordRead::Stopped)
                break;
            if (first == '$') {
                // Silence inside a "$" word is an error before the list has started. Once
                // receiving, it ends the upload and keeps the groups stored so far.
                if (read == WordRead::Interrupted) {
                    if (!receiving)
                        fail(tr("Reception interrupted"));
                    break;
                }
                if (!receiving) {
                    if (!word.startsWith("$STARTG")) {
                        fail(tr("Protocol error"));
                        break;
                    }
                    groups->clearGroups();
                    receiving = true;
                    showUploadInfo(line, tr("START GROUP UPLOAD"), 1500);
                } else if (word.startsWith("$STOPG")) {
                    showUploadInfo(line, tr("END GROUP UPLOAD"), 1500);
                    break;
                }
                continue;
            }
            if (read == WordRead::Interrupted) {
                fail(tr("Reception interrupted"));
                break;
            }
            if (first == 'G') {
                record = Record::Number;
                continue;
            }
            // These words are read whole and passed over. In "FROM 10" readToken skips F, R and O,
            // the 'M' is dropped here, and 10 arrives as the next number.
            if (first == 'D' || first == 'M')
                continue;
            if (record == Record::NoGroup) {
                fail(tr("Group not valid!"));
                break;
            }
            if (record == Record::Number) {
                group = uploads::leadingNumber(word, 3);
                if (group == 0) {
                    emit formMessage(tr("Group not valid!"));
                    break;
                }
                range = 0;
                record = Record::From;
            } else if (record == Record::From) {
                from = uploads::leadingNumber(word, 5);
                if (from == 0) {
                    emit formMessage(tr("Group structure error") + QStringLiteral("\r\n") + tr("data not valid!")
                                     + QStringLiteral("\r\n"));
                    break;
                }
                record = Record::To;
            } else {
                const uint to = uploads::leadingNumber(word, 5);
                if (to == 0) {
                    fail(tr("Group structure error ") + tr("data not valid      !"));
                    break;
                }
                // range counts from 1 for the message, while the model takes group and range from
                // 0. "G 2" followed by 10 20 and 30 40 stores group index 1 twice, with range
                // index 0 for 10 to 20 and 1 for 30 to 40.
                ++range;
                emit formMessage(tr("Group N.%1 #%2 from %3 to %4").arg(group).arg(range).arg(from).arg(to));
                groups->addGroup(1, group - 1, range - 1, tr("Group") + QLatin1Char(' ') + QString::number(group),
                                 from, to, false);
                record = Record::From;
            }
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        result = false;
    }
    groups->refresh();
    groups->sendNetData(false);
    if (RankingRefresh* ranking = race->realTimeRankingRefresh())
        ranking->redoRanking(false, false);
    emit groups->changedFromBackground();
    return result;
}

// --- Start lists and autostart lists ---

struct SerialPathFinder::ListUpload
{
    bool receiving = false;
    bool ended = false;
    bool result = true;
    bool autostart = false;
    boost::optional<uint> run;
    uint nextIndex = 0;
    bool expectsRun = false;
    bool headerSeen = false;
    // 0 outside the date header, then 1 to 3 for day, month and year.
    int dateField = 0;
    uint day = 0;
    uint month = 0;
    // Has no value until day, month and year have all been accepted. It stays in force for later
    // entries and runs until another date header replaces it.
    boost::optional<qint64> date;
    // The fields of an autostart entry: bib, hours, minutes, seconds.
    int entryField = 0;
    uint entry[4] = {};
    uint count = 0;
    // The runs this upload cleared (line 7 clears each run it loads).
    QList<uint> clearedRuns;
};

// For a bad value inside the list. Entries stored before it stay in the model, and receiveList
// still refreshes and sends them after its loop.
void SerialPathFinder::failListRecord(int line, ListUpload& upload, const char* text)
{
    upload.ended = true;
    upload.result = false;
    emit formMessage(tr(text));
    showUploadError(line, tr(text));
    Utils::showInfoMessage(tr("Record %1 not valid").arg(upload.count), 1500, uploads::Red);
}

bool SerialPathFinder::storeListEntry(int line, RunningRace& race, ListUpload& upload, uint bib)
{
    StartingListsListModelEx* lists = race.startingListModel();
    if (!lists || !upload.run)
        return false;
    const uint run = *upload.run;
    // The run is cleared at its first entry, not at its header, so a header without entries leaves
    // the run as it was. An upload that comes back to a run it has already loaded adds to it. On
    // the other lines existing entries stay and the new ones go behind them.
    if (line == SerialEnum::SER_VIRTUAL && !upload.clearedRuns.contains(run)) {
        lists->clearStartingLists(run);
        upload.clearedRuns.append(run);
    }
    auto entry = StartingListsListModelEx::StartingListPtr::create(
        QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    entry->setidRace(race.race());
    entry->setBibNumber(qint64(bib));
    entry->setRun(qint64(run));
    entry->setRowIndex(qint64(upload.nextIndex++));
    // Reached for an autostart entry after its fifth field, which was accepted on condition that a
    // date is known, so the date can be dereferenced here. The factors are widened to 64 bits
    // before they are multiplied.
    if (upload.autostart) {
        const qint64 time = qint64(upload.entry[1]) * TicksPerHour + qint64(upload.entry[2]) * TicksPerMinute
                            + qint64(upload.entry[3]) * TicksPerSecond;
        entry->setStartTime(DateTime::ticksToWallClock(*upload.date + time));
    }
    ++upload.count;
    return lists->addElement(entry);
}

// A number token while receiving; false when it ended the upload.
bool SerialPathFinder::takeListNumber(int line, RunningRace& race, ListUpload& upload, const QByteArray& word)
{
    const uint number = uploads::leadingNumber(word, 5);
    const auto runNotValid = [&] {
        failUpload(line, "Run number not valid!", "UPLOAD START LIST ERROR");
        upload.result = false;
        return false;
    };
    // The order of these tests gives a number its meaning: an awaited run comes first, then an
    // open date header, then the entry fields. A date header may therefore stand before or after
    // the run header.
    if (upload.expectsRun) {
        emit formMessage(tr("Run    N.= %1").arg(number, 3));
        if (number < 1 || number > uploads::MaxRun)
            return runNotValid();
        upload.run = number;
        StartingListsListModelEx* lists = race.startingListModel();
        // Numbering goes on behind the highest index the run already has, so that entries added
        // over a serial line do not share a row index with existing ones.
        upload.nextIndex = lists ? uint(lists->maxStartListIndex(number) + 1) : 0;
        upload.expectsRun = false;
        upload.headerSeen = true;
        upload.entryField = 0;
        return true;
    }
    if (upload.dateField > 0) {
        if (upload.dateField == 1) {
            // A rough check, as the month is not known yet. Day 0 and days such as 31 April are
            // caught once the year has arrived.
            if (number >= 32) {
                failListRecord(line, upload, " Day number noy valid !");
                return false;
            }
            upload.day = number;
        } else if (upload.dateField == 2) {
            if (number >= 13) {
                failListRecord(line, upload, " Month not valid !");
                return false;
            }
            upload.month = number;
        } else {
            if (number < 1999 || number > 2100) {
                failListRecord(line, upload, " Year not valid !");
                return false;
            }
            // February 29 only in a year divisible by 4, as the device has
            // it.
            static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            const bool leap = number % 4 == 0;
            // Month 0 passes the earlier test and gets length 0 here, so every day is refused and
            // the table is not read at index -1. For 29 2 2024 the length is 29 and the date is
            // accepted; for 29 2 2023 it is 28 and the date is refused.
            const int length = upload.month >= 1 ? lengths[upload.month - 1] + (upload.month == 2 && leap ? 1 : 0) : 0;
            if (upload.day < 1 || int(upload.day) > length) {
                failListRecord(line, upload, " Day not valid !");
                return false;
            }
            upload.date = DateTime::dateToTicks(int(upload.day), int(upload.month), int(number));
            upload.dateField = 0;
            return true;
        }
        ++upload.dateField;
        return true;
    }
    if (!upload.headerSeen)
        return runNotValid();
    if (!upload.autostart) {
        if (number == 0) {
            failListRecord(line, upload, "BibNumber not valid");
            return false;
        }
        storeListEntry(line, race, upload, number);
        emit formMessage(tr("Start = %1 Number = %2").arg(upload.count).arg(number, 5));
        return true;
    }
    static const struct
    {
        // Indexed by entryField. The first row's limit is not used, because a bib just has to
        // differ from 0.
        uint highest;
        const char* error;
    } fields[] = {
        {0, "BibNumber not valid"},
        {23, "Hour not valid !"},
        {59, "Minutes not valid !"},
        {59, "Seconds not valid  !"},
        {9999, "1/10000 not valid !      "},
    };
    const int field = upload.entryField;
    // The fifth field also requires a date, because the code below dereferences it. An autostart
    // list without a date header therefore stops at its first complete entry with the message for
    // the ten-thousandths.
    const bool valid = field == 0 ? number != 0 : number <= fields[field].highest && (field < 4 || upload.date);
    if (!valid) {
        failListRecord(line, upload, fields[field].error);
        return false;
    }
    if (field < 4) {
        upload.entry[field] = number;
        ++upload.entryField;
        return true;
    }
    upload.entryField = 0;
    const qint64 tenThousandths = number;
    // The fraction is lent to the date while the entry is stored, at 5 ticks per ten-thousandth:
    // 2500 adds 12500. It is taken off again afterwards, otherwise each entry would start from the
    // fraction of the one before. If storing throws, the upload ends and the date is not used
    // again.
    upload.date = *upload.date + tenThousandths * 5;
    storeListEntry(line, race, upload, upload.entry[0]);
    upload.date = *upload.date - tenThousandths * 5;
    emit formMessage(tr("Start = %1  Number = %2").arg(upload.count).arg(upload.entry[0], 5));
    return true;
}

bool SerialPathFinder::receiveList(int line)
{
    const QSharedPointer<RunningRace> race = OpenRaceTurn().race();
    if (!race || !race->startingListModel())
        return false;
    ListUpload upload;
    try {
        while (!upload.ended) {
            char first = 0;
            const TokenRead token = readToken(line, uploads::isListTokenChar, &first);
            if (token == TokenRead::Stopped)
                break;
            if (token == TokenRead::TimedOut) {
                failUpload(line, "Serial reception Time Out", "UPLOAD START LIST ERROR");
                upload.result = false;
                break;
            }
            // Just this one letter is passed over, without reading a word, so whatever follows it
            // is looked at as a token of its own.
            if (first == 'G')
                continue;
            QByteArray word;
            const WordRead read = readWord(line, WordKind::LettersAndDigits, first, &word);
            if (read == WordRead::Stopped)
                break;
            // Interrupted is not tested for "$" words, so a closing "$STOPP" sent without a line
            // end still ends the list properly once the time-outs have run out.
            if (first == '$') {
                if (!upload.receiving) {
                    if (word.startsWith("$CLEAR")) {
                        clearStartLists(line, word);
                    } else if (word.startsWith("$STARTP") || word.startsWith("$STARTA")) {
                        upload.receiving = true;
                        upload.autostart = word.startsWith("$STARTA");
                        showUploadInfo(line, upload.autostart ? tr("START AUTOSTART LIST UPLOAD")
                                                              : tr("START LIST UPLOAD"),
                                       3000);
                    } else {
                        failUpload(line, "Protocol error", "UPLOAD START LIST ERROR");
                        upload.result = false;
                        break;
                    }
                } else if (word.startsWith(upload.autostart ? "$STOPA" : "$STOPP")) {
                    showUploadInfo(line, upload.autostart ? tr("END AUTOSTART LIST UPLOAD") : tr("END START LIST UPLOAD"),
                                   3000);
                    break;
                }
                continue;
            }
            if (read == WordRead::Interrupted) {
                failUpload(line, "Reception interrupted", "UPLOAD START LIST ERROR");
                upload.result = false;
                break;
            }
            if (!upload.receiving)
                continue;
            if (first == 'M') {
                // The second letter must be S or G. The run number has to follow as a separate
                // token, since digits attached to this word would be read as part of it and lost.
                if (word.size() < 2 || (word.at(1) != 'S' && word.at(1) != 'G')) {
                    failUpload(line, "Run number not valid!", "UPLOAD START LIST ERROR");
                    upload.result = false;
                    break;
                }
                upload.count = 0;
                upload.expectsRun = true;
                continue;
            }
            if (first == 'D') {
                // A plain start list has no times, so its 'D' words are ignored. In an autostart
                // list such a word has to be the date header, and the next three numbers are then
                // day, month and year.
                if (!upload.autostart)
                    continue;
                if (!word.startsWith("DATE")) {
                    failListRecord(line, upload, " Day number noy valid !");
                    break;
                }
                upload.dateField = 1;
                continue;
            }
            if (!takeListNumber(line, *race, upload, word))
                break;
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        upload.result = false;
    }
    StartingListsListModelEx* lists = race->startingListModel();
    uploads::onThreadOf(lists, [lists] { lists->refreshList(); });
    if (StartingListsListModelEx* next = race->nextStartingListModel())
        next->refresh();
    // Program types 0 and 1 are served by the start worker, which has to look up its next start
    // number again. The other types are run by the program worker, which gets its own command
    // number.
    const bool singleStart = race->programType() == 0 || race->programType() == 1;
    Utils::postMailboxCommand(singleStart ? StartWorkerMailbox : ProgramWorkerMailbox,
                              singleStart ? NextStartNumberCommand : uploads::OtherListChangedCommand);
    lists->sendNetData();
    return upload.result;
}

// --- Lane heats ---

bool SerialPathFinder::receiveListSwimmming(int line)
{
    const QSharedPointer<RunningRace> race = OpenRaceTurn().race();
    TimingProgram* program = race ? race->program() : nullptr;
    if (!program)
        return false;
    bool receiving = false;
    try {
        for (;;) {
            char first = 0;
            const TokenRead token = readToken(line, uploads::isSwimmingTokenChar, &first);
            if (token == TokenRead::Stopped)
                return false;
            if (token == TokenRead::TimedOut) {
                failUpload(line, "Serial reception Time Out", "UPLOAD START LIST ERROR");
                return false;
            }
            // Evaluated before the word is read, because it selects how to read it: cut at the
            // first separator, a heat line would lose everything after its first field. Before
            // "$STARTP" such lines are read as plain words and dropped.
            const bool heatLine = receiving && (uploads::isDigit(first) || first == ',');
            QByteArray word;
            const WordRead read = readWord(
                line, heatLine ? WordKind::UpToCarriageReturn : WordKind::LettersAndDigits, first, &word);
            if (read == WordRead::Stopped)
                return false;
            if (read == WordRead::Interrupted) {
                failUpload(line, "Reception interrupted", "UPLOAD START LIST ERROR");
                return false;
            }
            if (first == '$') {
                if (!receiving) {
                    if (!word.startsWith("$STARTP")) {
                        failUpload(line, "Serial reception Time Out", "UPLOAD START LIST ERROR");
                        return false;
                    }
                    receiving = true;
                    showUploadInfo(line, tr("START LIST UPLOAD"), 1500);
                } else if (word.startsWith("$STOPP")) {
                    showUploadInfo(line, tr("END START LIST UPLOAD"), 3000);
                    return true;
                }
                continue;
            }
            if (!heatLine)
                continue;
            const boost::optional<ReceivedHeat> heat = SwimmingHeatLine::parse(word);
            // Each heat is applied as soon as its line is complete, so heats before a bad line
            // remain in the program when the upload fails.
            if (!heat || !program->applyReceivedHeat(*heat, true)) {
                failUpload(line, "Error received data", "UPLOAD START LIST ERROR");
                return false;
            }
        }
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
    }
    // Reached after an exception. The one successful way out is the return at "$STOPP"; a stop of
    // the worker also returns false.
    return false;
}

} // namespace Kx::Qiv3::UI
