#pragma once

#include "app/messageresult.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace Kx::Qiv3::UI {

class BoxQueue;

// The box that lists the events of a locked line ("START", "STOP", "LAP" or
// "AUX") and asks what to do with them. The answer's row and extra value
// stay in result() for the caller, so each question uses a new object.
class RawEventsBox : public QObject
{
    Q_OBJECT

public:
    explicit RawEventsBox(QObject* parent = nullptr);

    // The answer key; escKey when no box could be shown.
    Q_INVOKABLE int show(const QString& lineName, const QString& title, const QString& textF1 = QString(),
                         const QString& textF2 = QString(), const QString& textF3 = QString(),
                         const QString& textF4 = QString(), const QString& textF5 = QString(), int escKey = 0);

    const MessageResult& result() const { return m_result; }

private:
    QPointer<BoxQueue> m_boxQueue;
    MessageResult m_result;
};

} // namespace Kx::Qiv3::UI
