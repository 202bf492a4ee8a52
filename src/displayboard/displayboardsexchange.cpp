/*
 * Carries the board list out and in as JSON text, for the race's setting, a file and the linked
 * devices. Outgoing text comes from convertToJSonString; incoming text has its envelope checked by
 * DisplayboardsListReader, then its array read by convertJSonArray, and only an accepted list
 * reaches replaceBoards. An import ends by rebuilding the functions of the running displayboard.
 */
#include "displayboard/displayboardslistmodelex.h"

#include "core/entities/race.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "displayboard/displayboardslistreader.h"
#include "displayboard/logcategories.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QUuid>

#include <exception>

namespace Kx::Qiv3::UI {

QString DisplayboardsListModelEx::convertToJSonString(bool framed) const
{
    try {
        QJsonArray data;
        for (const auto& board : rows())
            data.append(DisplayboardsListReader::jsonOf(*board));
        return Utils::createJsonData(DisplayboardsListReader::ListType, QString(),
                                     QUuid::createUuid().toString(QUuid::WithoutBraces), data, framed);
    } catch (const std::exception& failure) {
        KX_LOG_EXCEPTION(failure);
        return {};
    }
}

bool DisplayboardsListModelEx::convertJSonArray(const QJsonArray& array)
{
    const DisplayboardsListReader::Result list = DisplayboardsListReader::read(array, openRace());
    if (!list.refusal.isEmpty()) {
        qCWarning(lcDisplayBoard).noquote() << "Displayboard list refused, the boards are kept:" << list.refusal;
        return false;
    }
    return replaceBoards(list.boards, "Kx::Qiv3::UI::DisplayboardsListModelEx::convertJSonArray");
}

bool DisplayboardsListModelEx::convertFromJSonString(const QString& text)
{
    // The array is converted only when the envelope is accepted. A text of another kind gives
    // false here, while importFromFile counts it as no failure.
    QJsonArray data;
    return DisplayboardsListReader::listOfEnvelope(text, data, QStringLiteral("the race's setting"))
           && convertJSonArray(data);
}

bool DisplayboardsListModelEx::exportToFile(const QString& fileName) const
{
    const QString text = convertToJSonString(false);
    if (text.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place of the old one on commit, so a
    // failure before that leaves the old file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        qCWarning(lcDisplayBoard) << "Displayboard list not exported to" << fileName << ":" << file.errorString();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcDisplayBoard) << "Displayboard list not exported to" << fileName << ":" << file.errorString();
        return false;
    }
    return true;
}

bool DisplayboardsListModelEx::importFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    auto* running = qobject_cast<RunningDisplayboard*>(m_displayboard.data());
    // Noted before the import, because the comparison after recreateBdispFunctions needs the
    // answers the old boards gave.
    const bool hadAlge = running && running->hasAlge();
    const bool hadOSM6 = running && running->hasOSM6();
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // A file of another kind imports nothing, and is no failure.
    QJsonArray data;
    const bool imported = !DisplayboardsListReader::listOfEnvelope(text, data, fileName) || convertJSonArray(data);
    if (running) {
        running->recreateBdispFunctions();
        running->checkSelectedDisplayboards(running->hasAlge() != hadAlge || running->hasOSM6() != hadOSM6);
    }
    return imported;
}

void DisplayboardsListModelEx::sendNetData()
{
    // The job captures this shared pointer by value, so the mutex outlives the link if that closes
    // before the job runs. The captured model stays valid because its destructor waits for
    // m_sendJobs.
    const QSharedPointer<QMutex> sendLock = RaceDataExchange::activeLinkLock(m_race.data());
    if (!sendLock)
        return;
    // Built on the pool, as the other lists' texts are: neither the user
    // interface nor the link's worker waits for the link's send lock.
    m_sendJobs.start([this, sendLock] {
        QMutexLocker locker(sendLock.data());
        emit netDataReady(convertToJSonString(true));
    });
}

} // namespace Kx::Qiv3::UI
