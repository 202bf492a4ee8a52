#pragma once

#include "biz/basebiz.h"
#include "core/entities/setting.h"
#include "dal/interfaces/settingsdal.h"

class QJsonObject;

namespace Kx::Qiv3::Biz {

// The per-race settings. They live in the race database; to export or
// import them the object switches, for a while, to an XML settings file or
// to a JSON object, and back. The switch takes no lock: whoever shares the
// object performs each whole sequence under a lock of its own.
class SettingsBiz : public BaseBiz<Entities::Setting, EntityList<Entities::Setting>, QVariant, Dal::SettingsDal>
{
public:
    SettingsBiz();

    // The value of one setting in the current store; an invalid QVariant
    // when it has none.
    QVariant get(const QVariant& idRace, const QString& parameter);
    EntityPtr<Entities::Setting> add(EntityPtr<Entities::Setting> setting) override;

    // Each switch builds its store before it lets the previous one go: a
    // store that cannot be built leaves the previous one current. Letting an
    // XML store go writes its file.
    void useDatabaseSettingsStore();
    void useXmlSettingsStore(const QString& fileName);
    // The store reads and writes the caller's object, which must outlive its
    // use as the current store.
    void useJsonSettingsStore(QJsonObject& object);
};

} // namespace Kx::Qiv3::Biz
