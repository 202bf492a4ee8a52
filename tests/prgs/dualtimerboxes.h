#pragma once

// The operator's answers to the dual timer's boxes, given by the test: the
// yes or no of each "Are you sure?" in turn (yes once the list is used up),
// the soft key of each question, and every title asked.
#include "events/eventslistmodelex.h"
#include "events/operatorboxes.h"

#include <QMutex>
#include <QStringList>

#include <deque>

namespace Kx::Qiv3::Test {

struct DualTimerBoxes
{
    static inline QMutex mutex;
    static inline std::deque<bool> sure;
    static inline int key = 0;
    static inline QStringList asked;

    static bool askSure(const QString& title)
    {
        QMutexLocker lock(&mutex);
        asked << title;
        if (sure.empty())
            return true;
        const bool answer = sure.front();
        sure.pop_front();
        return answer;
    }
    static int askQuestion(const QString& title, const QStringList&, int, int)
    {
        QMutexLocker lock(&mutex);
        asked << title;
        return key;
    }
    static inline const UI::OperatorBoxes answers{&askSure, &askQuestion};

    // Installs the answers: yes to every box, no soft key.
    static void install()
    {
        {
            QMutexLocker lock(&mutex);
            sure.clear();
            key = 0;
            asked.clear();
        }
        UI::EventsListModelEx::setOperatorBoxes(&answers);
    }
    static void uninstall() { UI::EventsListModelEx::setOperatorBoxes(nullptr); }
    static QStringList takeAsked()
    {
        QMutexLocker lock(&mutex);
        return std::exchange(asked, {});
    }
};

} // namespace Kx::Qiv3::Test
