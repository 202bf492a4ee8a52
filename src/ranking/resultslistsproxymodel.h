#pragma once

#include "core/eventflags.h"
#include "events/flagmasksproxymodel.h"

#include <QString>

namespace Kx::Qiv3::UI {

// The result rows of a results page or report: filtered by run, channels,
// bib, lane, kind of time and flag masks, and sorted by a role or by one of
// the group orders. The filter reads the source by the results model's role
// numbers, so any source numbering its roles the same way works. The
// list-view commands go to the events model of the open race.
class ResultsListsProxyModel : public FlagMasksProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant run READ run WRITE setRun NOTIFY runChanged)
    Q_PROPERTY(QVariant logicalChannel READ logicalChannel WRITE setLogicalChannel NOTIFY logicalChannelChanged)
    Q_PROPERTY(QVariant physicalChannel READ physicalChannel WRITE setPhysicalChannel NOTIFY physicalChannelChanged)
    Q_PROPERTY(QVariant bibNumber READ bibNumber WRITE setBibNumber NOTIFY bibNumberChanged)
    Q_PROPERTY(QVariant lane READ lane WRITE setLane NOTIFY laneChanged)
    Q_PROPERTY(LogicalType logicalType READ logicalType WRITE setLogicalType NOTIFY logicalTypeChanged)
    Q_PROPERTY(QVariant andEventFlag READ andEventFlag WRITE setAndEventFlag NOTIFY andEventFlagChanged)
    Q_PROPERTY(QVariant nandEventFlag READ nandEventFlag WRITE setNandEventFlag NOTIFY nandEventFlagChanged)
    Q_PROPERTY(QVariant orEventFlag READ orEventFlag WRITE setOrEventFlag NOTIFY orEventFlagChanged)
    Q_PROPERTY(QVariant orEventFlag2 READ orEventFlag2 WRITE setOrEventFlag2 NOTIFY orEventFlag2Changed)
    Q_PROPERTY(QVariant norEventFlag READ norEventFlag WRITE setNorEventFlag NOTIFY norEventFlagChanged)

public:
    // The kind of time a row shows, tested on its flag word; any other
    // value shows no row.
    enum LogicalType : int {
        ALL_LOGICAL_TYPE = 0,
        START_LOGICAL_TYPE = 1,
        LAP_LOGICAL_TYPE = 2,
        STOP_LOGICAL_TYPE = 3,
        NOT_START_LOGICAL_TYPE = 4
    };
    Q_ENUM(LogicalType)

    // The event flag bits under the names the pages build masks with; the
    // values are those of the one flag table.
    enum EventFlagType {
        NO_FLAG = 0,
        START_BIT_FLAG = EventFlags::START_BIT_FLAG,
        LAP_BIT_FLAG = EventFlags::LAP_BIT_FLAG,
        STOP_BIT_FLAG = EventFlags::STOP_BIT_FLAG,
        AUX_BIT_FLAG = EventFlags::AUX_BIT_FLAG,
        SPEED_BIT_FLAG = EventFlags::SPEED_BIT_FLAG,
        ANN_FLAG = EventFlags::ANN_FLAG,
        KEYB_FLAG = EventFlags::KEYB_FLAG,
        NP_FLAG = EventFlags::NP_FLAG,
        NA_FLAG = EventFlags::NA_FLAG,
        SQ_FLAG = EventFlags::SQ_FLAG,
        AUTO_FLAG = EventFlags::AUTO_FLAG,
        FG_FLAG = EventFlags::FG_FLAG,
        EL_FLAG = EventFlags::EL_FLAG,
        SKIPPED_FLAG = EventFlags::SKIPPED_FLAG,
        SKIPPED_LAP_FLAG = EventFlags::SKIPPED_LAP_FLAG,
        FORERUNNER_FLAG = EventFlags::FORERUNNER_FLAG,
        USED_FORERUNNER_FLAG = EventFlags::USED_FORERUNNER_FLAG,
        SWIMMING_MANUAL_FLAG = EventFlags::SWIMMING_MANUAL_FLAG,
        SWIMMING_AUTO_FLAG = EventFlags::SWIMMING_AUTO_FLAG,
        SWIMMING_3_MANUAL_FLAG = EventFlags::SWIMMING_3_MANUAL_FLAG
    };
    Q_ENUM(EventFlagType)

    // The sort role names that order by group first; they are no role of
    // the results model.
    static const QByteArray RunTimeByGroup;
    static const QByteArray TotalPenaltyByGroup;
    static const QByteArray AvgPenaltyByGroup;

    explicit ResultsListsProxyModel(QObject* parent = nullptr);

    QVariant run() const { return m_run; }
    void setRun(const QVariant& value);
    QVariant logicalChannel() const { return m_logicalChannel; }
    void setLogicalChannel(const QVariant& value);
    QVariant physicalChannel() const { return m_physicalChannel; }
    void setPhysicalChannel(const QVariant& value);
    QVariant bibNumber() const { return m_bibNumber; }
    void setBibNumber(const QVariant& value);
    QVariant lane() const { return m_lane; }
    void setLane(const QVariant& value);
    LogicalType logicalType() const { return m_logicalType; }
    void setLogicalType(LogicalType value);
    QVariant andEventFlag() const { return m_eventFlagMasks.andMask; }
    void setAndEventFlag(const QVariant& value);
    QVariant nandEventFlag() const { return m_eventFlagMasks.nandMask; }
    void setNandEventFlag(const QVariant& value);
    QVariant orEventFlag() const { return m_eventFlagMasks.orMask; }
    void setOrEventFlag(const QVariant& value);
    QVariant orEventFlag2() const { return m_eventFlagMasks.orMask2; }
    void setOrEventFlag2(const QVariant& value);
    QVariant norEventFlag() const { return m_eventFlagMasks.norMask; }
    void setNorEventFlag(const QVariant& value);

public slots:
    // Commands of the result lists, passed unchanged to the events model of
    // the open race; false, with a warning, when no race is open.
    bool deleteFromListView(int eventIndex, bool ask);
    bool changeNetTimeFromListView(int eventIndex, const QString& timeStr, const QString& dateStr);
    bool changeTicksFromListView(int eventIndex, const QString& timeStr, const QString& dateStr);
    bool changeAux2FromListView(int eventIndex, const QString& value);

signals:
    void runChanged();
    void logicalChannelChanged();
    void physicalChannelChanged();
    void bibNumberChanged();
    void laneChanged();
    void logicalTypeChanged();
    void andEventFlagChanged();
    void nandEventFlagChanged();
    void orEventFlagChanged();
    void orEventFlag2Changed();
    void norEventFlagChanged();

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;
    // The group orders compare the group, then the value: penalties as
    // decimals, and a row without a value after those with one, whichever
    // the sort order. Other sort roles compare as the base proxy does.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool passesValues(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesLogicalType(int sourceRow, const QModelIndex& sourceParent) const;
    bool passesMasks(int sourceRow, const QModelIndex& sourceParent) const;
    void writeFlagMask(QVariant& stored, const QVariant& value, MaskNotify notify) override;
    bool isWithinGroupLess(const QModelIndex& left, const QModelIndex& right, int valueRole) const;

    QVariant m_run;
    QVariant m_logicalChannel;
    QVariant m_physicalChannel;
    QVariant m_bibNumber;
    QVariant m_lane;
    LogicalType m_logicalType = ALL_LOGICAL_TYPE;
    // The masks over the "EventFlag" word of the row.
    FlagMasks m_eventFlagMasks;
};

} // namespace Kx::Qiv3::UI
