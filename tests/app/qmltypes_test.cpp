#include "app/qmltypes.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

using namespace Kx::Qiv3::UI;

namespace {

// Evaluates one expression inside a document that imports the program's
// module, the way every page reads enumeration keys.
QVariant evaluateInQml(QQmlEngine& engine, const QString& expression)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.15\nimport corvantis.Qiv3 1.0\nQtObject { property var value: %1 }")
                          .arg(expression)
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        return QStringLiteral("error: ") + component.errorString();
    return object->property("value");
}

} // namespace

TEST(QmlTypes, RegisteredTypesAndEnumerationKeysAreVisibleToDocuments)
{
    QQmlEngine engine;
    const std::pair<const char*, QVariant> cases[] = {
        {"Qiv3Enum.QSTART", 0},
        {"Qiv3Enum.QSTOP", 65535},
        {"Qiv3Enum.QAUX", 65534},
        {"Qiv3Enum.QMAX_RUN_NUMBER", 999},
        {"Qiv3Enum.QPODF_RADIO_CODE", 528},
        {"Qiv3Enum.TIME_PRECISION_SEC", 5},
        {"SerialEnum.SER_SPEED_9600", QVariant()},
        {"SemaEnum.SEMA_SEQUENCE_UPHILL_COUNTDOWN", 8},
        {"GPSEnum.GPS_SYNC_ONE_TIME", QVariant()},
        {"SIEnum !== undefined && SSEnum !== undefined && SJEnum !== undefined", true},
        {"SWEnum !== undefined && PSEnum !== undefined && DTEnum !== undefined && POEnum !== undefined", true},
        {"ModemEnum !== undefined && BTDevicesEnum !== undefined", true},
        {"typeof Qt.createQmlObject('import corvantis.Qiv3 1.0; Utils {}', Qt.application).getStackTrace",
         QStringLiteral("function")},
    };
    for (const auto& [expression, expected] : cases) {
        const QVariant value = evaluateInQml(engine, QString::fromLatin1(expression));
        if (!expected.isValid()) {
            // Only the key's presence matters here: the value tables are
            // checked against the meta-objects elsewhere.
            EXPECT_TRUE(value.canConvert<int>() && !value.toString().startsWith(QStringLiteral("error")))
                << expression << " -> " << value.toString().toStdString();
            continue;
        }
        EXPECT_EQ(value, expected) << expression << " -> " << value.toString().toStdString();
    }
}
