#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The serial lines and their output protocols; published as "serial".
class Serial : public QObject
{
    Q_OBJECT

public:
    explicit Serial(QObject* parent = nullptr);

    void loadSettings();
};

} // namespace Kx::Qiv3::UI
