// Fuzz entry for the hippodrome sequences: the input is the text of a
// sequences file, or (first byte '[') the editor's JSON list. Whatever it
// holds, every read sequence has at least one item, times are whole seconds
// in ticks, and a list whose codes and names the file can keep reads back
// the same when it is written again; the fuzzer aborts when it does not.
#include "core/timingconstants.h"
#include "prgs/simplestopwatch/hippodromesequence.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kx::Qiv3;
using UI::HippodromeItem;
using UI::HippodromeSequence;
namespace File = UI::HippodromeSequencesFile;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

bool sameItems(const QVector<HippodromeItem>& a, const QVector<HippodromeItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).FromTime != b.at(i).FromTime || a.at(i).ToTime != b.at(i).ToTime
            || a.at(i).Distance != b.at(i).Distance || a.at(i).PhysicalChannel != b.at(i).PhysicalChannel)
            return false;
    }
    return true;
}

bool same(const QVector<HippodromeSequence>& a, const QVector<HippodromeSequence>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).Code != b.at(i).Code || a.at(i).Name != b.at(i).Name
            || a.at(i).TotalDistance != b.at(i).TotalDistance || !sameItems(a.at(i).Items, b.at(i).Items))
            return false;
    }
    return true;
}

bool storable(const QVector<HippodromeSequence>& sequences)
{
    for (const HippodromeSequence& sequence : sequences) {
        if (!File::isStorableText(sequence.Code) || !File::isStorableText(sequence.Name))
            return false;
    }
    return true;
}

QVector<HippodromeSequence> readText(QString text)
{
    QTextStream in(&text, QIODevice::ReadOnly);
    return File::read(in);
}

QString written(const QVector<HippodromeSequence>& sequences)
{
    QString text;
    QTextStream out(&text, QIODevice::WriteOnly);
    File::write(out, sequences);
    out.flush();
    return text;
}

void checkFile(const QString& text)
{
    const QVector<HippodromeSequence> sequences = readText(text);
    for (const HippodromeSequence& sequence : sequences) {
        check(!sequence.Items.isEmpty());
        for (const HippodromeItem& item : sequence.Items)
            check(item.FromTime % TicksPerSecond == 0 && item.ToTime % TicksPerSecond == 0);
    }
    if (storable(sequences))
        check(same(readText(written(sequences)), sequences));
}

// The editor's list as the file keeps it: sequences without items are left
// out and times cut to whole seconds; what is read back is written again
// unchanged.
void checkJson(const QString& json)
{
    const QVector<HippodromeSequence> sequences = File::fromJson(json);
    check(File::toVariantList(sequences).size() == sequences.size());
    if (!storable(sequences))
        return;
    const QString text = written(sequences);
    check(written(readText(text)) == text || File::hasRepeatedCode(sequences));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const bool quiet = [] {
        qInstallMessageHandler(&discardMessages);
        return true;
    }();
    Q_UNUSED(quiet)
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes), int(size));
    if (text.startsWith(QLatin1Char('[')))
        checkJson(text);
    else
        checkFile(text);
    return 0;
}
