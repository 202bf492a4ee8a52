#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Kx::Qiv3::UI {

class BoxQueue;

// The modal input box: asks for a text or a number, from any thread.
// Published as "inputBox". resultKey and resultString hold the last answer;
// each question has a box of its own, so questions asked at the same time
// from several threads on one object do not mix.
class InputBox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::Key resultKey READ resultKey)
    Q_PROPERTY(QString resultString READ resultString)

public:
    explicit InputBox(QObject* parent = nullptr);

    // text: the text offered, and the answer when there is one. The answer
    // key, or 0 without an answer (text then unchanged).
    int show(const QString& title, QString& text, const QString& textF1 = QString(),
             const QString& textF2 = QString(), const QString& textF3 = QString(), const QString& textF4 = tr("Ok"),
             const QString& textF5 = tr("Cancel"), int inputMethod = 0, int maxLength = 100,
             const QVariantMap* map = nullptr, const QString& mask = QString());
    // The form for the user interface; the answer text is in resultString.
    Q_INVOKABLE int qmlShow(const QString& title, const QString& text = QString(), const QString& textF1 = QString(),
                            const QString& textF2 = QString(), const QString& textF3 = QString(),
                            const QString& textF4 = tr("Ok"), const QString& textF5 = tr("Cancel"),
                            int inputMethod = 0, int maxLength = 100, const QString& mask = QString());

    Qt::Key resultKey() const;
    QString resultString() const;

signals:
    void setVisible(QVariant value, QVariant strHeader, QVariant strOldText, QVariant textF1, QVariant textF2,
                    QVariant textF3, QVariant textF4, QVariant textF5, QVariant inputMethod, QVariant maxLength,
                    QVariant map, QVariant mask);

private:
    bool open(QObject* box, const QVariantList& arguments);

    QPointer<BoxQueue> m_boxQueue;
    mutable QMutex m_mutex;
    Qt::Key m_resultKey = Qt::Key(0);
    QString m_resultString;
};

} // namespace Kx::Qiv3::UI
