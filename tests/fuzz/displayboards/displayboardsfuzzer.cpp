// Fuzz entry for the reader of a race's board list: the input is the text
// of a file, a linked device's message or a race's setting. Whatever it
// holds, a list that is taken has no more boards than board lines, every
// board on a line and under a key of its own, and it reads back the same
// when it is written again; the fuzzer aborts when it does not.
#include "core/entities/race.h"
#include "displayboard/displayboardslistreader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSet>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kx::Qiv3;
using UI::DisplayboardsListReader;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void checkBoards(const DisplayboardsListReader::Result& list, const Entities::EntityPtr<Entities::Race>& race)
{
    if (!list.refusal.isEmpty()) {
        check(list.boards.isEmpty());
        return;
    }
    check(list.boards.size() <= DisplayboardsListReader::LineCount);
    QSet<QString> keys;
    for (const auto& board : list.boards) {
        check(board->RowIndex() >= 0 && board->RowIndex() < DisplayboardsListReader::LineCount);
        const QString key = board->idDisplayboard().toString();
        check(key.size() == 36 && !QUuid::fromString(key).isNull() == (key != QUuid().toString(QUuid::WithoutBraces)));
        check(!keys.contains(key));
        keys.insert(key);
        check(board->idRace() == race);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "displayboards_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = [] {
        qInstallMessageHandler(&discardMessages);
        return new QCoreApplication(argc, argv);
    }();
    Q_UNUSED(application)
    static const auto race = Entities::EntityPtr<Entities::Race>::create(QVariant(QUuid::createUuid().toString()));

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes), int(size));
    QJsonArray data;
    if (!DisplayboardsListReader::listOfEnvelope(text, data, QStringLiteral("fuzz input"))) {
        check(data.isEmpty());
        return 0;
    }
    const DisplayboardsListReader::Result list = DisplayboardsListReader::read(data, race);
    checkBoards(list, race);
    if (!list.refusal.isEmpty())
        return 0;
    // Written and read again, the list is the same.
    QJsonArray written;
    for (const auto& board : list.boards)
        written.append(DisplayboardsListReader::jsonOf(*board));
    const DisplayboardsListReader::Result again = DisplayboardsListReader::read(written, race);
    check(again.refusal.isEmpty() && again.boards.size() == list.boards.size());
    for (int i = 0; i < list.boards.size(); ++i)
        check(DisplayboardsListReader::jsonOf(*again.boards.at(i)) == written.at(i).toObject());
    return 0;
}
