#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Kx::Qiv3::UI {

// The modal message box: asks a question with up to five soft keys and
// waits for the answer. Published as "messageBox".
class MsgBox : public QObject
{
    Q_OBJECT

public:
    explicit MsgBox(QObject* parent = nullptr);

    // The answer key; 0 when the box closed without an answer.
    Q_INVOKABLE int show(const QString& title, const QString& textF1 = QString(), const QString& textF2 = QString(),
                         const QString& textF3 = QString(), const QString& textF4 = QString(),
                         const QString& textF5 = QString(), int escKey = 0, int confirmKey = 0);

    // Shows title for timeout ms; returns when the box has closed.
    void show(const QString& title, int timeout);

    // While set, every question uses this QML box instead of a fresh one.
    void setFixedBox(QObject* box);
    QObject* fixedBox() const { return m_fixedBox; }

private:
    QPointer<QObject> m_fixedBox;
};

} // namespace Kx::Qiv3::UI
