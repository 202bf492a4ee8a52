#pragma once

#include <QEventLoop>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class QThread;

namespace Kx::Qiv3::UI {

class MessageResult;

// One question put to a QML box: the connections that end its wait, the
// local event loop in the asking thread and the box's end. The wait ends
// when the box closes, when the box goes away without closing, or when the
// application starts closing; every end reaches the loop as a queued call
// in the asking thread, so an answer given before the loop runs is not
// lost. The questions of a thread whose program closes are withdrawn
// (withdrawQuestionsOf): they end without an answer.
class BoxQuestion
{
public:
    // deleteBox: whether the box is deleted when the question ends (not for
    // a message box's fixed box).
    BoxQuestion(QObject* box, bool deleteBox);
    ~BoxQuestion();
    BoxQuestion(const BoxQuestion&) = delete;
    BoxQuestion& operator=(const BoxQuestion&) = delete;

    // Whether the application object exists and is closing: then no
    // question is put at all.
    static bool applicationClosing();
    // Any thread: ends the questions the asker waits in now, and every one
    // it asks until it finishes, without an answer, so that a worker whose
    // program closes leaves its box and can end.
    static void withdrawQuestionsOf(QThread* asker);

    QObject* box() const { return m_box; }
    // The box's setResult signal (by signature) to the result's slot.
    void connectResult(const char* boxSignal, MessageResult* result, const char* resultSlot);
    // Runs the local loop until the question ends.
    void wait();
    // Breaks every connection and schedules the box's deletion; the
    // destructor does it when the caller has not.
    void end();

private:
    QThread* const m_asker;
    QEventLoop m_loop;
    QPointer<QObject> m_box;
    bool m_deleteBox = true;
    bool m_ended = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace Kx::Qiv3::UI
