#pragma once

#include <QDir>
#include <QObject>
#include <QString>

// The device's hardware business objects. The desktop edition uses the file
// system checker; the others exist for the device's build and are not
// created here.
namespace Kx::Qiv3::BizHW {

// Checks the device's file systems; nothing needs checking on a desktop.
class BizFSChecker : public QObject
{
    Q_OBJECT

public:
    BizFSChecker(const QDir& root, const QDir& other, QObject* parent = nullptr);

    bool check();

signals:
    void checked();

private:
    QDir m_root;
    QDir m_other;
    bool m_checked = false;
    bool m_valid = true;
};

class BizMassStorage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool connection READ connection NOTIFY connectionChanged)

public:
    explicit BizMassStorage(QObject* parent = nullptr) : QObject(parent) {}

    bool connection() const { return false; }

signals:
    void connected();
    void disconnected();
    void connectionChanged();
};

class BizLED : public QObject
{
    Q_OBJECT

public:
    enum Leds {
        STA_DEAD_T = 0,
        LAP_DEAD_T = 1,
        STO_DEAD_T = 2,
        AUX_DEAD_T = 3,
        STA_LCK = 4,
        LAP_LCK = 5,
        STO_LCK = 6,
        AUX_LCK = 7,
        TAB = 8,
        STATUS_RED = 9,
        STATUS_GREEN = 10,
        STATUS_BLUE = 11
    };
    Q_ENUM(Leds)

    explicit BizLED(QObject* parent = nullptr) : QObject(parent) {}
};

class BizDisplay : public QObject
{
    Q_OBJECT

public:
    explicit BizDisplay(QObject* parent = nullptr) : QObject(parent) {}
};

// The first line of ":/VERSION"; empty when the resource cannot be read.
QString readVersionText();

} // namespace Kx::Qiv3::BizHW
