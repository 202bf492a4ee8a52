// Saving the XML settings store with one very deep key, against writing the
// same text to a file bare. The ratio stays the same as the key gets ten
// times deeper when saving takes time in proportion to the text (it grew
// with the square of the depth when every level was indented).
#include "benchsupport.h"

#include "core/entities/setting.h"
#include "dal/xmlsettingsdal.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

using Kx::Qiv3::Dal_QxORM::XmlSettingsDal;
using Kx::Qiv3::Entities::Setting;

namespace {

struct Data {
    QTemporaryDir dir;
};

std::unique_ptr<Data> data;

QString deepKey(int depth)
{
    QStringList parts;
    for (int level = 0; level < depth; ++level)
        parts << QStringLiteral("Level");
    return parts.join(QLatin1Char('/'));
}

void BM_SaveDeepKey(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const QString storePath = data->dir.filePath(QStringLiteral("store-%1.xml").arg(depth));
    const QString barePath = data->dir.filePath(QStringLiteral("bare-%1.xml").arg(depth));
    QFile::remove(storePath);
    XmlSettingsDal store(storePath);
    const auto setting = QSharedPointer<Setting>::create();
    setting->setParameterName(deepKey(depth));
    setting->setDataValue(QStringLiteral("bottom"));
    store.add(setting);
    store.save();
    QFile written(storePath);
    written.open(QIODevice::ReadOnly);
    const QByteArray text = written.readAll();

    compareAlternately(
        state, benchRepetitions(5), [&] { return timed([&] { store.save(); }); },
        [&] {
            return timed([&] {
                QFile bare(barePath);
                bare.open(QIODevice::WriteOnly | QIODevice::Truncate);
                bare.write(text);
            });
        });
    state.counters["depth"] = depth;
    state.counters["text_MB"] = text.size() / 1e6;
}

BENCHMARK(BM_SaveDeepKey)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, data);
}
