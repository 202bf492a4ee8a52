#pragma once

#include <QObject>

#include <atomic>

namespace Kx::Qiv3::UI {

// The application's notifier: a part of the program is given a value and
// then triggers it, and whoever listens (the main window) hears of it with
// the value. The start light's false-start check gives it 500 after each
// start it judged.
class Notifier : public QObject
{
    Q_OBJECT

public:
    explicit Notifier(QObject* parent = nullptr) : QObject(parent) {}

    // Any thread: the value is kept for the next trigger.
    void setValue(int value) { m_value.store(value); }
    int value() const { return m_value.load(); }
    // Any thread: notified reaches the listeners in their own threads.
    void trigger()
    {
        m_triggers.fetch_add(1);
        emit notified(m_value.load());
    }
    int triggers() const { return m_triggers.load(); }

signals:
    void notified(int value);

private:
    std::atomic<int> m_value{0};
    std::atomic<int> m_triggers{0};
};

} // namespace Kx::Qiv3::UI
