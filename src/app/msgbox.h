#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

class BoxQueue;

// The modal message box: asks a question with up to five soft keys and
// waits for the answer, from any thread. Each question has its own QML box,
// loop and answer, so one object serves any number of questions at a time.
// Published as "messageBox".
class MsgBox : public QObject
{
    Q_OBJECT

public:
    explicit MsgBox(QObject* parent = nullptr);

    // The answer key; 0 when the box closed without an answer, escKey when
    // no box could be shown.
    Q_INVOKABLE int show(const QString& title, const QString& textF1 = QString(), const QString& textF2 = QString(),
                         const QString& textF3 = QString(), const QString& textF4 = QString(),
                         const QString& textF5 = QString(), int escKey = 0, int confirmKey = 0);
    // Shows title for timeout ms; returns when the box has closed.
    Q_INVOKABLE void show(const QString& title, int timeout);
    // "Yes" on F4, "No" on F5: true when the answer is F4.
    Q_INVOKABLE bool sure(const QString& title = QString());

    // Change the header of an open box while its owner waits; false when the
    // call could not be posted.
    Q_INVOKABLE bool setTitle(QObject* messageBox, QVariant value);
    Q_INVOKABLE bool setSubTitle(QObject* messageBox, QVariant value);

    // While set, every question uses this QML box instead of a fresh one,
    // and never deletes it.
    void setFixedBox(QObject* box);
    QObject* fixedBox() const { return m_fixedBox; }

private:
    // The answer, or noBoxAnswer when no box could be shown.
    int ask(const QVariantList& visibleArguments, int noBoxAnswer, bool waitForAnswer);
    // The same on the given box (null: noBoxAnswer); ownsBox: it goes when
    // the question ends.
    int askOn(QObject* box, bool ownsBox, const QVariantList& visibleArguments, int noBoxAnswer, bool waitForAnswer);
    QObject* obtainBox(bool* isFixed);

    QPointer<BoxQueue> m_boxQueue;
    QPointer<QObject> m_fixedBox;

public:
    // The start light's box with the soft-key labels F1 to F5: the key that
    // closed it (Escape and Menu answer Menu), 0 without an answer.
    int showSemaBox(const QStringList& labels);
};

} // namespace Kx::Qiv3::UI
