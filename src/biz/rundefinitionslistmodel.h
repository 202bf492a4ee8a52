#pragma once

#include "biz/racedatalistmodel.h"
#include "biz/rundefinitionsbiz.h"
#include "core/entities/rundefinition.h"

namespace Kx::Qiv3::Biz {

using Entities::RunDefinition;
using RunDefinitionsListModelBase = RaceDataListModel<RunDefinition, Dal::RunDefinitionsDal, RunDefinitionsBiz>;

// The run definitions as a list: role 257 "idRunDefinition", 258 "Run",
// 259 "Heat", 260 "RaceLength", 261 "EventName" ... 265 "IsRelay", 266
// "Lane1" to 275 "Lane10", 276 "StartTime", 277 "Note", 278 "Extra", 279
// "idRace".
class RunDefinitionsListModel : public RunDefinitionsListModelBase
{
    Q_OBJECT
    KX_RACE_DATA_LIST_INVOKABLES(RunDefinition)

public:
    RunDefinitionsListModel(QObject* parent, DataSource dataSource, bool refreshNow)
        : RunDefinitionsListModelBase(parent, std::move(dataSource), refreshNow)
    {
    }
};

} // namespace Kx::Qiv3::Biz
