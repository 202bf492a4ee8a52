#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The weather station; published as "clima".
class Clima : public QObject
{
    Q_OBJECT

public:
    explicit Clima(QObject* parent = nullptr);

    void loadSettings();

    // The periodic averaging of the samples (service thread). So far counted.
    void processClima();
    int processClimaCount() const { return m_processClimaCount.load(); }

private:
    std::atomic<int> m_processClimaCount{0};
};

} // namespace Kx::Qiv3::UI
