// Fuzz entry for the reader of the XML settings store: any file is read or
// refused with a reason, and what is read is written and read back the same.
// A property that fails aborts.
#include "dal/xmlsettingsfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kx::Qiv3::Dal_QxORM;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), int(size));
    XmlSettingsFile::Settings settings;
    QString error;
    if (!XmlSettingsFile::read(content, settings, &error)) {
        check(!error.isEmpty());
        return 0;
    }
    // What was read can be stored and written ...
    for (auto entry = settings.cbegin(); entry != settings.cend(); ++entry) {
        check(XmlSettingsFile::keyProblem(entry.key()).isEmpty());
        check(XmlSettingsFile::valueProblem(entry.value().toString()).isEmpty());
    }
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    check(XmlSettingsFile::write(buffer, settings));
    // ... and reads back the same.
    XmlSettingsFile::Settings again;
    check(XmlSettingsFile::read(written, again, &error));
    check(again == settings);
    return 0;
}
