/*
 * Publishes fixed readings as string properties, so that an interface can bind to them by name.
 * Each property goes straight to an inline getter that returns a literal; no state is kept and no
 * call order matters. The properties are CONSTANT and have no change signal, so a binding is not
 * told of a later change: a getter that came to return varying values would need a NOTIFY signal
 * in place of CONSTANT.
 */
#pragma once

#include <QObject>
#include <QString>

namespace Kx::Qiv3::UI {

// The device's power and temperature readings, offered to the user interface
// as the type "SystemStatusItem". The desktop edition has no power
// controller: the readings are fixed samples.
class SystemStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString battVoltage READ battVoltage CONSTANT)
    Q_PROPERTY(QString battCurrent READ battCurrent CONSTANT)
    Q_PROPERTY(QString battChargeCurrent READ battChargeCurrent CONSTANT)
    Q_PROPERTY(QString battChargeCount READ battChargeCount CONSTANT)
    Q_PROPERTY(QString battCalibration READ battCalibration CONSTANT)
    Q_PROPERTY(QString pwrSupplyVoltage READ pwrSupplyVoltage CONSTANT)
    Q_PROPERTY(QString pwrSupplyCurrent READ pwrSupplyCurrent CONSTANT)
    Q_PROPERTY(QString tempCPU READ tempCPU CONSTANT)
    Q_PROPERTY(QString tempBattIC READ tempBattIC CONSTANT)
    Q_PROPERTY(QString tempBatt READ tempBatt CONSTANT)
    Q_PROPERTY(QString tempPrinter READ tempPrinter CONSTANT)
    Q_PROPERTY(QString calibDAC READ calibDAC CONSTANT)
    Q_PROPERTY(QString calibRTC READ calibRTC CONSTANT)

public:
    explicit SystemStatus(QObject* parent = nullptr);

    QString battVoltage() const { return QStringLiteral("8030"); }
    // The reading carries its sign inside the text, so a reader that converts it needs a signed
    // type.
    QString battCurrent() const { return QStringLiteral("-248"); }
    QString battChargeCurrent() const { return QStringLiteral("0"); }
    QString battChargeCount() const { return QStringLiteral("28"); }
    QString battCalibration() const { return QStringLiteral("33318"); }
    QString pwrSupplyVoltage() const { return QStringLiteral("20695"); }
    QString pwrSupplyCurrent() const { return QStringLiteral("729"); }
    QString tempCPU() const { return QStringLiteral("42"); }
    QString tempBattIC() const { return QStringLiteral("29"); }
    QString tempBatt() const { return QStringLiteral("42"); }
    QString tempPrinter() const { return QStringLiteral("22"); }
    // The same text as battCalibration(), but a separate literal: changing one leaves the other as
    // it is.
    QString calibDAC() const { return QStringLiteral("33318"); }
    QString calibRTC() const { return QString(); }
};

} // namespace Kx::Qiv3::UI
