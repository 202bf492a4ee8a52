#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The 24-column receipt printer; published as "printer".
class Printer : public QObject
{
    Q_OBJECT

public:
    explicit Printer(QObject* parent = nullptr);

    void loadSettings();
    Q_INVOKABLE void printReleaseVersion();
};

} // namespace Kx::Qiv3::UI
