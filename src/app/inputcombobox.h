#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

class BoxQueue;

// The modal choice box: asks for one entry of a list, from any thread.
// Published as "inputComboBox". resultKey and resultIndex hold the last
// answer; each question has a box of its own.
class InputComboBox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::Key resultKey READ resultKey)
    Q_PROPERTY(int resultIndex READ resultIndex)

public:
    explicit InputComboBox(QObject* parent = nullptr);

    // index: the entry offered. The answer key, or 0 without an answer
    // (resultIndex is then index).
    Q_INVOKABLE int show(int index, const QString& title, const QVariant& list = QVariant(),
                         const QString& textF1 = QString(), const QString& textF2 = QString(),
                         const QString& textF3 = QString(), const QString& textF4 = tr("Ok"),
                         const QString& textF5 = tr("Cancel"));

    Qt::Key resultKey() const;
    int resultIndex() const;

signals:
    void setVisible(QVariant index, QVariant title, QVariant list, QVariant textF1, QVariant textF2,
                    QVariant textF3, QVariant textF4, QVariant textF5);

private:
    bool open(QObject* box, const QVariantList& arguments);

    QPointer<BoxQueue> m_boxQueue;
    mutable QMutex m_mutex;
    Qt::Key m_resultKey = Qt::Key(0);
    int m_resultIndex = 0;
};

} // namespace Kx::Qiv3::UI
