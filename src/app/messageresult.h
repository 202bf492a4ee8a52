#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::UI {

// One answer of a modal box: the key the operator answered with and, by box,
// the text, the chosen row and an extra value. The box's setResult signal
// reaches these slots on the user-interface thread while the asking thread
// waits, so the fields are guarded.
class MessageResult : public QObject
{
    Q_OBJECT

public:
    explicit MessageResult(QObject* parent = nullptr);

    int value() const;
    QString string() const;
    int index() const;
    QVariant aux() const;
    bool answered() const;

public slots:
    void setResult(int value);
    void setResult(int value, QString string);
    void setResult(int value, int index);
    void setResult(int value, int index, QVariant aux);

private:
    mutable QMutex m_mutex;
    int m_value = 0;
    QString m_string;
    int m_index = 0;
    QVariant m_aux;
    bool m_answered = false;
};

} // namespace Kx::Qiv3::UI
