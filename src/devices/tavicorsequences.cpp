// Sequences, start orders and starting lists for the clock, and their files.
#include "core/kxexception.h"
#include "core/timingconstants.h"
#include "devices/logcategories.h"
#include "devices/tavicordevice.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>
#include <QVariantMap>

#include <exception>

namespace Kx::Qiv3::UI {

namespace {

// Whole seconds, truncated toward zero as the clock counts them.
QJsonArray stepArray(const QList<StartLight::Interval>& steps)
{
    QJsonArray array;
    for (const StartLight::Interval& step : steps) {
        // Colour and sound go out as the numbers of their enums, so renumbering an enum changes
        // what the clock receives and what saved files contain.
        array.append(QJsonObject{{QStringLiteral("Time"), step.time / TicksPerSecond},
                                 {QStringLiteral("Sound"), int(step.sound)},
                                 {QStringLiteral("Color"), int(step.color)},
                                 {QStringLiteral("IsFalseStartWindow"), step.isFalseStartWindow}});
    }
    return array;
}

// Turns the user interface's maps, with lower-case keys and whole seconds, into steps timed in
// ticks. Missing keys read as 0 or false, and the order of the list is kept.
QList<StartLight::Interval> stepsOfMaps(const QVariantList& list)
{
    QList<StartLight::Interval> steps;
    for (const QVariant& element : list) {
        const QVariantMap map = element.toMap();
        StartLight::Interval step;
        step.color = SemaEnum::SemaColor(map.value(QStringLiteral("color")).toInt());
        step.sound = SemaEnum::SemaSound(map.value(QStringLiteral("sound")).toInt());
        // Widening to 64 bits before the multiplication keeps a long time from overflowing an int.
        // stepArray divides by the same factor, so 10 seconds entered are 10 seconds sent.
        step.time = qint64(map.value(QStringLiteral("time")).toInt()) * TicksPerSecond;
        step.isFalseStartWindow = map.value(QStringLiteral("isFalseStartWindow")).toBool();
        steps.append(step);
    }
    return steps;
}

QJsonArray startingListArray(const QVariantList& list)
{
    QJsonArray array;
    for (const QVariant& element : list) {
        const QVariantMap map = element.toMap();
        QJsonObject entry{{QStringLiteral("BibNumber"), map.value(QStringLiteral("bibNumber")).toInt()},
                          {QStringLiteral("Time"), map.value(QStringLiteral("time")).toString()}};
        // The date is optional and its key is left out when empty, whereas the time is written
        // even as an empty text and a missing bib number as 0.
        const QString date = map.value(QStringLiteral("date")).toString();
        if (!date.isEmpty())
            entry.insert(QStringLiteral("Date"), date);
        array.append(entry);
    }
    return array;
}

// Shared by setSequence and saveSequence, so the file holds the same object as the command's data.
// A change to the keys affects both.
QJsonObject sequenceObject(const QString& sequenceId, const QString& sequenceName, const QJsonArray& steps)
{
    return QJsonObject{{QStringLiteral("SequenceId"), sequenceId},
                       {QStringLiteral("SequenceName"), sequenceName},
                       {QStringLiteral("Sequence"), steps}};
}

// The command and the saved file share this layout too, with the entries converted by
// startingListArray.
QJsonObject startingListObject(const QString& startingListId, const QString& startingListName,
                               const QVariantList& list)
{
    return QJsonObject{{QStringLiteral("StartingListId"), startingListId},
                       {QStringLiteral("StartingListName"), startingListName},
                       {QStringLiteral("StartingList"), startingListArray(list)}};
}

// The user interface names files by URL; a plain path stays as it is.
QString localPath(const QString& fileName)
{
    if (fileName.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(fileName).toLocalFile();
    return fileName;
}

} // namespace

void TavicorDevice::setSequence(const QString& sequenceId, const QString& sequenceName,
                                const QList<StartLight::Interval>& sequence)
{
    sendToAll(QStringLiteral("SetSequence"), sequenceObject(sequenceId, sequenceName, stepArray(sequence)));
}

// The maps pass through the same step type as sequences from C++ code, so both callers produce the
// same message.
void TavicorDevice::setSequenceQML(const QString& sequenceId, const QString& sequenceName, const QVariantList& list)
{
    setSequence(sequenceId, sequenceName, stepsOfMaps(list));
}

void TavicorDevice::setTestSequence(const QString& sequenceId, const QString& sequenceName)
{
    // The empty list still produces a "Sequence" member, as an empty array, so the message has the
    // same shape as for a real sequence.
    setSequence(sequenceId, sequenceName, {});
}

// Mode, start time, start date and repetition time are part of every order, even when empty. The
// remaining members are added only when given, so the clock can tell an omitted one from an empty
// one.
void TavicorDevice::setStartSequence(int sequenceMode, const QString& startTime, const QString& startDate,
                                     const QString& repetitionTime, const QString& sequenceId,
                                     const QString& sequenceName, const QList<StartLight::Interval>& sequence,
                                     bool withSequence, const QString& bibNumber, bool withBib)
{
    QJsonObject order{{QStringLiteral("SequenceMode"), sequenceMode},
                      {QStringLiteral("StartTime"), startTime},
                      {QStringLiteral("StartDate"), startDate},
                      {QStringLiteral("RepetitionTime"), repetitionTime}};
    if (!sequenceId.isEmpty())
        order.insert(QStringLiteral("SequenceId"), sequenceId);
    if (!sequenceName.isEmpty())
        order.insert(QStringLiteral("SequenceName"), sequenceName);
    // The flag decides, not the content: an empty sequence with the flag set is sent as an empty
    // array. The bib number works the same way and travels as text here, while starting lists
    // carry it as a number.
    if (withSequence)
        order.insert(QStringLiteral("Sequence"), stepArray(sequence));
    if (withBib)
        order.insert(QStringLiteral("BibNumber"), bibNumber);
    sendToAll(QStringLiteral("SetStartSequence"), order);
}

void TavicorDevice::setStartingList(const QString& startingListId, const QString& startingListName,
                                    const QVariantList& listStartingList, bool selectStartList)
{
    sendToAll(QStringLiteral("SetStartingList"),
              startingListObject(startingListId, startingListName, listStartingList));
    // The selection follows the list, so the id it names belongs to a list that has already been
    // sent.
    if (selectStartList)
        setCurrentStartingListId(startingListId);
}

void TavicorDevice::setStartingList(const QString& startingListId, const QString& startingListName,
                                    const QVariantList& listStartingList)
{
    setStartingList(startingListId, startingListName, listStartingList, false);
}

bool TavicorDevice::saveSequence(const QString& sequenceId, const QString& sequenceName, const QVariantList& list,
                                 const QString& fileName)
{
    try {
        // The object has three members whatever the arguments, so a successful write returns more
        // than 0 bytes. A file that cannot be opened gives -1 and therefore false.
        return writeDocument(sequenceObject(sequenceId, sequenceName, stepArray(stepsOfMaps(list))), fileName) > 0;
    } catch (const std::exception& e) {
        qCWarning(lcDevices) << "Kx::Qiv3::UI::TavicorDevice::saveSequence" << e.what();
        KX_LOG_EXCEPTION(e);
    }
    return false;
}

// The result of the write is not passed on; a file that cannot be opened shows up only as the
// warning that writeDocument logs.
void TavicorDevice::saveStartingList(const QString& startingListId, const QString& startingListName,
                                     const QVariantList& list, const QString& fileName)
{
    writeDocument(startingListObject(startingListId, startingListName, list), fileName);
}

// Returns the number of bytes written, or -1 when opening or writing fails. An existing file is
// emptied on opening, so no remains of a longer old document follow the new one. The file closes
// when the local object is destroyed on return.
qint64 TavicorDevice::writeDocument(const QJsonObject& document, const QString& fileName)
{
    QFile file(localPath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcDevices) << "The start clock's file could not be written:" << file.fileName()
                             << file.errorString();
        return -1;
    }
    return file.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

} // namespace Kx::Qiv3::UI
