/*
 * Shows message boxes by posting setVisible to a QML object and waiting on a BoxQuestion until the
 * box is done. The public calls pack nine arguments in a fixed order; ask picks the box and askOn
 * runs the question, with a MessageResult collecting the key. A closing application answers 0
 * before a box is obtained.
 */
#include "app/msgbox.h"

#include "app/boxquestion.h"
#include "app/boxresponder.h"
#include "app/logcategories.h"
#include "app/messageresult.h"
#include "core/qiv3enum.h"

#include <QDebug>
#include <QStringList>

namespace Kx::Qiv3::UI {

namespace {

// Needs all nine entries: title, five key labels, timeout, escape key, confirm key. The call is
// queued, so true means posted, not yet shown.
bool postSetVisible(QObject* box, const QVariantList& a)
{
    return QMetaObject::invokeMethod(box, "setVisible", Qt::QueuedConnection, Q_ARG(QVariant, a[0]),
                                     Q_ARG(QVariant, a[1]), Q_ARG(QVariant, a[2]), Q_ARG(QVariant, a[3]),
                                     Q_ARG(QVariant, a[4]), Q_ARG(QVariant, a[5]), Q_ARG(QVariant, a[6]),
                                     Q_ARG(QVariant, a[7]), Q_ARG(QVariant, a[8]));
}

} // namespace

MsgBox::MsgBox(QObject* parent) : QObject(parent) {}

int MsgBox::show(const QString& title, const QString& textF1, const QString& textF2, const QString& textF3,
                 const QString& textF4, const QString& textF5, int escKey, int confirmKey)
{
    return ask({title, textF1, textF2, textF3, textF4, textF5, 0, escKey, confirmKey}, escKey, true);
}

void MsgBox::show(const QString& title, int timeout)
{
    // No answer is collected, but the call still waits for the question to end.
    ask({title, QString(), QString(), QString(), QString(), QString(), timeout, 0, 0}, 0, false);
}

bool MsgBox::sure(const QString& title)
{
    const QString text = title + QLatin1Char('\n') + tr("Are you sure?");
    const int answer = ask({text, QString(), QString(), QString(), tr("Yes"), tr("No"), 0, int(Qiv3Enum::QKEY_F5),
                            int(Qiv3Enum::QKEY_F4)},
                           0, true);
    // Anything but F4 counts as no, including the 0 returned when no box could be shown or the
    // application is closing.
    return answer == Qiv3Enum::QKEY_F4;
}

bool MsgBox::setTitle(QObject* messageBox, QVariant value)
{
    return messageBox
           && QMetaObject::invokeMethod(messageBox, "setTitle", Qt::QueuedConnection, Q_ARG(QVariant, value));
}

bool MsgBox::setSubTitle(QObject* messageBox, QVariant value)
{
    return messageBox
           && QMetaObject::invokeMethod(messageBox, "setSubTitle", Qt::QueuedConnection, Q_ARG(QVariant, value));
}

void MsgBox::setFixedBox(QObject* box)
{
    m_fixedBox = box;
}

QObject* MsgBox::obtainBox(bool* isFixed)
{
    // The guarded pointer turns null when the fixed box is destroyed, and later questions then get
    // fresh boxes.
    if (QObject* fixed = m_fixedBox.data()) {
        *isFixed = true;
        return fixed;
    }
    *isFixed = false;
    return BoxResponder::createBox(BoxQueue::MessageBox, m_boxQueue);
}

int MsgBox::ask(const QVariantList& visibleArguments, int noBoxAnswer, bool waitForAnswer)
{
    if (BoxQuestion::applicationClosing())
        return 0;
    bool isFixed = false;
    QObject* box = obtainBox(&isFixed);
    return askOn(box, !isFixed, visibleArguments, noBoxAnswer, waitForAnswer);
}

int MsgBox::askOn(QObject* box, bool ownsBox, const QVariantList& visibleArguments, int noBoxAnswer,
                  bool waitForAnswer)
{
    if (!box)
        return noBoxAnswer;

    // Declared before the question, so it is destroyed after it and outlives the connection made
    // below.
    MessageResult result;
    BoxQuestion question(box, ownsBox);
    // Connected before the box is posted, otherwise a quick answer could be missed.
    if (waitForAnswer)
        question.connectResult(SIGNAL(setResult(int)), &result, SLOT(setResult(int)));
    if (!postSetVisible(box, visibleArguments)) {
        qCDebug(lcApp) << "setVisible MsgBox false";
        return noBoxAnswer;
    }
    question.wait();
    question.end();
    // Still 0 if no answer arrived or none was connected.
    return result.value();
}

int MsgBox::showSemaBox(const QStringList& labels)
{
    if (BoxQuestion::applicationClosing())
        return 0;
    // Missing labels become empty: with two given, F3 to F5 stay blank.
    const auto label = [&labels](int index) { return index < labels.size() ? labels.at(index) : QString(); };
    // Goes past obtainBox, so a fixed box is not used here; the question owns the new box.
    return askOn(BoxResponder::createBox(BoxQueue::SemaBox, m_boxQueue), true,
                 {QString(), label(0), label(1), label(2), label(3), label(4), 0, int(Qt::Key_Menu), 0}, 0, true);
}

} // namespace Kx::Qiv3::UI
