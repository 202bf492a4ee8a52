#pragma once

#include "dal/interfaces/settingsdal.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::EntityList;
using Entities::EntityPtr;

// Settings kept in memory and in an XML file, for the export and import of
// configurations; the race a setting belongs to plays no part. A key is
// stored as a chain of elements, one per part between "/":
//
//   <SettingsMap>
//       <A>
//           <B>5</B>
//       </A>
//       <C>7</C>
//   </SettingsMap>
//
// gives A/B = 5 and C = 7 (dal/xmlsettingsfile.h). The file is read once at
// construction and written (whole, through a temporary file that then
// replaces it) by save(), or at destruction when the store created the file
// or its settings changed. What is stored reads back the same: a setting the
// file could not carry is refused when it is set.
class XmlSettingsDal : public Dal::SettingsDal
{
public:
    // Reads the file at path, or creates it empty when it does not exist.
    // Throws KxException "unable to read settings file:<reason>" for a file
    // that is no settings file (which is left as it is), and "unable to
    // open settings file" for one that can be neither read nor created.
    explicit XmlSettingsDal(const QString& path);
    // Writes the file when save() is due; a failure is logged.
    ~XmlSettingsDal() override;
    XmlSettingsDal(const XmlSettingsDal&) = delete;
    XmlSettingsDal& operator=(const XmlSettingsDal&) = delete;

    // Writes the settings to the file now; throws KxException "unable to
    // write settings file:<reason>" when it cannot, leaving the file as it
    // was.
    void save();

    // Not offered: settings here have no key.
    EntityPtr<Entities::Setting> getSingle(const QVariant& id, bool withRelations) override;
    // Every setting, by parameter name; arguments ignored.
    EntityList<Entities::Setting> list(int page, int pageSize, bool withRelations) override;
    EntityList<Entities::Setting> list(bool withRelations) override;
    // Sets the parameter's value, replacing any; returns the setting given.
    // Throws KxException "unable to store setting:<name>: <reason>" for a
    // name that is no chain of XML element names or a value with characters
    // XML cannot hold; nothing is stored then.
    EntityPtr<Entities::Setting> add(EntityPtr<Entities::Setting> setting) override;
    void update(const EntityList<Entities::Setting>& settings) override;
    EntityPtr<Entities::Setting> update(EntityPtr<Entities::Setting> setting) override;
    // Forgets the parameter; always null.
    EntityPtr<Entities::Setting> remove(EntityPtr<Entities::Setting> setting) override;
    void clear() override;
    EntityList<Entities::Setting> listFilter(const QVariant& idRace) override;
    // Not offered: one file holds one set of settings.
    void copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo) override;
    // The parameter's value; an invalid QVariant when it has none.
    QVariant get(const QVariant& idRace, const QString& parameterName) override;

private:
    QString m_path;
    QMap<QString, QVariant> m_settings;
    // Whether the file existed and was read (else this store created it).
    bool m_fileRead = true;
    // Whether the settings differ from the file's.
    bool m_changed = false;
};

// A new store on the file, shared by whoever keeps the pointer.
QSharedPointer<Dal::SettingsDal> createXmlSettingsDal(const QString& path);

} // namespace Kx::Qiv3::Dal_QxORM
