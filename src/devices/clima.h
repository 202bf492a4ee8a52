#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

// The weather station; published as "clima".
class Clima : public QObject
{
    Q_OBJECT

public:
    explicit Clima(QObject* parent = nullptr);

    void loadSettings();
};

} // namespace Kx::Qiv3::UI
