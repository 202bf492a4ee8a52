#pragma once

#include "biz/rundefinitionslistmodel.h"
#include "racedata/racedatamodel.h"
#include "racedata/runparameters.h"

#include <atomic>

namespace Kx::Qiv3::UI {

// One show jumping setting of a run, kept in the run definition's Extra
// text under its own name: its reader by run (the default when the run has
// none) and its writer by run.
#define KX_RUN_SETTING(Type, Name, conversion)                                                          \
    Type get##Name(uint run, Type defaultValue, RunParameters::NullValue null = RunParameters::NullValue::Converted) \
    {                                                                                                   \
        return extraOfRun(QStringLiteral(#Name), run, defaultValue, &RunParameters::conversion, null); \
    }                                                                                                   \
    void set##Name(uint run, Type value) { setExtraForRun(QStringLiteral(#Name), run, QJsonValue(value)); }

// The run definitions of the open race ("RunDefinitionsListModel"), in run
// and heat order: the swimming program keeps one per heat, the show jumping
// program one per run, both with per-run parameters in the Extra text. The
// definition of a run is the first one with that run.
class RunDefinitionsListModelEx : public RaceDataModel<Biz::RunDefinitionsListModel>
{
    Q_OBJECT

public:
    using DefinitionPtr = Entities::EntityPtr<Entities::RunDefinition>;
    // Tells the running program's worker that the definition of a run
    // changed (first value: the run; none: every run).
    static constexpr int RunDefinitionChangedCommand = 15;

    explicit RunDefinitionsListModelEx(RaceState* race, QObject* parent = nullptr);
    ~RunDefinitionsListModelEx() override;

    // Stores a new definition and appends its row; null (logged) when the
    // store refused it.
    Q_INVOKABLE DefinitionPtr add(DefinitionPtr entity) override;
    // Stores a changed definition and puts it in its row (appended when no
    // row lists it). Null (logged) when the store refused it or no stored
    // definition has its key: a write that changed nothing is no success.
    Q_INVOKABLE DefinitionPtr update(DefinitionPtr entity) override;
    // The first row of the definition's run; -1 when none.
    int rowOf(const DefinitionPtr& entity);
    // Stores the definition, updated when its run has a row, else added,
    // and sends it to the linked devices. A refused store leaves the change
    // unsent (hasUnsentChange).
    void addOrUpdate(const DefinitionPtr& entity);
    // The definition of a row (0 to rowCount() - 1); null outside.
    DefinitionPtr get(int row) const;
    // The stored definition of the run of the open race; null when none.
    DefinitionPtr getSingleByRun(uint run);

    bool hasUnsentChange() const { return m_hasUnsentChange; }
    // Waits for the sends started so far, of the list and of single
    // definitions.
    void waitForPendingSends();

    // Exchange with the linked devices ("RunDefinitions").
    Q_SIGNAL void netDataReady(QString netData);
    Q_INVOKABLE QString convertToJSonString(bool framed) const override
    {
        return RaceDataModel::convertToJSonString(framed);
    }
    using RaceDataModel::convertToJSonString;
    // The message of one definition.
    QString convertToJSonString(const DefinitionPtr& definition, bool framed) const;
    QJsonObject convertRunDefinitionToJSon(const DefinitionPtr& definition) const;
    // Merges the records into the stored definitions, in array order: a
    // record needs its run, and updates the definition with its key, else
    // the run's first definition (which takes the record's key), else makes
    // one. The running program hears of each stored definition. Nothing is
    // deleted first. Any thread. False when a record could not be stored or
    // it stopped on a failure (what was stored stays).
    Q_INVOKABLE bool convertJSonArray(const QJsonArray& array) override;
    // Sends every definition; whatever was unsent goes with them.
    Q_INVOKABLE void sendNetData() override;
    // Sends the definition when a change is unsent.
    void sendEntityNetData(const DefinitionPtr& definition);
    Q_INVOKABLE void saveListToDatabase() { RaceDataModel::saveListToDatabase(); }

    // Per-run parameters of a definition; the default when the definition
    // or its parameter is missing or its text holds no parameters.
    double getExtraDouble(const QString& key, const DefinitionPtr& definition, double defaultValue) const
    {
        return extraOf(key, definition, defaultValue, &RunParameters::toDouble);
    }
    int getExtraInt(const QString& key, const DefinitionPtr& definition, int defaultValue) const
    {
        return extraOf(key, definition, defaultValue, &RunParameters::toInt);
    }
    int getExtraEnum(const QString& key, const DefinitionPtr& definition, int defaultValue) const
    {
        return extraOf(key, definition, defaultValue, &RunParameters::toEnum);
    }
    qint64 getExtraLongLong(const QString& key, const DefinitionPtr& definition, qint64 defaultValue) const
    {
        return extraOf(key, definition, defaultValue, &RunParameters::toLongLong);
    }
    bool getExtraBool(const QString& key, const DefinitionPtr& definition, bool defaultValue) const
    {
        return extraOf(key, definition, defaultValue, &RunParameters::toBool);
    }
    // The same of a run's definition, read from the race file.
    QString getExtraString(const QString& key, uint run, const QString& defaultValue,
                           RunParameters::NullValue null = RunParameters::NullValue::Converted);
    bool getLaneIsPresent(uint run, int lane);
    bool getIsRaceFinishAll(uint run, bool defaultValue);

    // Sets one parameter in the definition's text, in memory only (the
    // caller stores it); a null definition becomes a new one of the open
    // race, its run still to set. A changed text is an unsent change.
    void setExtraValue(const QString& key, DefinitionPtr& definition, const QJsonValue& value);
    void setExtraString(const QString& key, DefinitionPtr& definition, const QString& text);
    // Sets one parameter of the run and stores the run's definition, made
    // when the run had none.
    void setExtraForRun(const QString& key, uint run, const QJsonValue& value);
    void setExtraStringForRun(const QString& key, uint run, const QString& text);

    KX_RUN_SETTING(int, AddPenaltyTableC, toEnum)
    KX_RUN_SETTING(int, AddPreviousRuns, toEnum)
    KX_RUN_SETTING(double, Coeff, toDouble)
    KX_RUN_SETTING(double, Coeff2, toDouble)
    KX_RUN_SETTING(int, Concourse, toInt)
    KX_RUN_SETTING(bool, IsAddTimeCorrectionAtEnd, toBool)
    KX_RUN_SETTING(bool, IsEqualPenaltyEqualRank, toBool)
    KX_RUN_SETTING(bool, IsEqualPenaltyEqualRankFirstPhase, toBool)
    KX_RUN_SETTING(bool, IsSubtractPenaltyIfMaxTime, toBool)
    KX_RUN_SETTING(qint64, OptimalTime, toLongLong)
    KX_RUN_SETTING(int, PhaseRankType, toEnum)
    KX_RUN_SETTING(qint64, SecondsForPoint, toLongLong)
    KX_RUN_SETTING(qint64, SecondsForPoint2, toLongLong)
    KX_RUN_SETTING(qint64, StartTime, toLongLong)
    KX_RUN_SETTING(qint64, StartTime2, toLongLong)
    KX_RUN_SETTING(qint64, TLim, toLongLong)
    KX_RUN_SETTING(qint64, TLim2, toLongLong)
    KX_RUN_SETTING(qint64, TMax, toLongLong)
    KX_RUN_SETTING(qint64, TMax2, toLongLong)
    QString getTableFISE(uint run, const QString& defaultValue,
                         RunParameters::NullValue null = RunParameters::NullValue::Converted);
    void setTableFISE(uint run, const QString& table);
    QString getTableFISE2(uint run, const QString& defaultValue,
                          RunParameters::NullValue null = RunParameters::NullValue::Converted);
    void setTableFISE2(uint run, const QString& table);

protected:
    QString exchangeType() const override;
    QByteArrayList requiredFields() const override;
    void netDataBuilt(const QString& netData) override { Q_EMIT netDataReady(netData); }

private:
    template <typename T>
    static T extraOf(const QString& key, const DefinitionPtr& definition, T defaultValue,
                     T (*conversion)(const QJsonValue&),
                     RunParameters::NullValue null = RunParameters::NullValue::Converted)
    {
        return definition ? RunParameters::valueOf(definition->Extra(), key, defaultValue, conversion, null)
                          : defaultValue;
    }
    template <typename T>
    T extraOfRun(const QString& key, uint run, T defaultValue, T (*conversion)(const QJsonValue&),
                 RunParameters::NullValue null = RunParameters::NullValue::Converted)
    {
        return extraOf(key, getSingleByRun(run), defaultValue, conversion, null);
    }
    // A new definition of the open race under a new key.
    DefinitionPtr newDefinition() const;
    // Stores the run's definition after a writer changed it: the one read,
    // or the one made for the run.
    void storeForRun(DefinitionPtr definition, bool wasStored, uint run);
    // Sends one definition in the background when the link is active.
    void sendDefinition(const DefinitionPtr& definition);
    // Puts a stored definition in the row that lists the key, or appends
    // it when none does. The lock is held.
    void showStored(const QString& listedKey, const DefinitionPtr& stored);
    // The import of one record (rundefinitionexchange.cpp). mergeTarget: a
    // copy of the stored definition the record merges into (`stored` names
    // it), or a new one; null when the record may not be merged.
    // storeMerged: the definition as written, on the model's thread; null
    // when it was not.
    DefinitionPtr mergeTarget(const QString& key, int run, DefinitionPtr& stored);
    DefinitionPtr storeMerged(const DefinitionPtr& merged, const DefinitionPtr& stored);
    // Gives the stored definition the merged one's key and fields in one
    // write: the row under the old key goes, the merged one takes its place.
    DefinitionPtr replaceStored(const DefinitionPtr& stored, const DefinitionPtr& merged);

    std::atomic<bool> m_hasUnsentChange{false};
    RaceDataExchange::SendJobs m_definitionSends;
};

#undef KX_RUN_SETTING

} // namespace Kx::Qiv3::UI
