#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

namespace Kx::Qiv3::UI {

// The start light, with its countdown sequences and the start clock it feeds.
class Sema : public QObject
{
    Q_OBJECT

public:
    // Every starting list goes to the start clock under the same identity,
    // whatever the race, so that a new list replaces the previous one there.
    static inline const QString TavicorStartingListId =
        QStringLiteral("05D712BD-ED5F-995C-1D95-35EAD179BCC6");
    static inline const QString TavicorStartingListName = QStringLiteral("QivPro Starting list");

    explicit Sema(QObject* parent = nullptr);

    // Identifier of a SemaEnum::SemaSequenceType in the start clock's
    // protocol; empty for any value that is no sequence type.
    Q_INVOKABLE QString getIdSequenceType(int sequence) const;

    // Tells the light that the bib has started, so that it is no longer sent
    // to the start clock when it is the competitor due. So far the bibs are
    // kept.
    void markCompetitorStarted(uint bibNumber);
    QVector<uint> startedCompetitors() const;

    // Asks the light to start now (the operator's key). So far the ticks of
    // each request are kept, oldest first.
    Q_INVOKABLE void setActivationTime();
    QVector<qint64> activationRequests() const;

private:
    mutable QMutex m_mutex;
    QVector<uint> m_startedCompetitors;
    QVector<qint64> m_activationRequests;
};

} // namespace Kx::Qiv3::UI
