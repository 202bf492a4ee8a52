/*
 * Serves settings from a map in memory that is loaded from an XML file at construction and written
 * back by save or by the destructor. Changes touch only the map and set m_changed; together with
 * m_fileRead that flag decides whether the destructor still has to write. Names and values are
 * checked with the rules of XmlSettingsFile before they enter the map, so that a later save does
 * not meet a setting it cannot write. Race arguments are ignored.
 */
#include "dal/xmlsettingsdal.h"

#include "core/kxexception.h"
#include "dal/notoffered.h"
#include "dal/xmlsettingsfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace Kx::Qiv3::Dal_QxORM {

using Entities::Setting;
using Exceptions::KxException;

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("Kx::Qiv3::Dal_QxORM::XmlSettingsDal", text);
}

KxException failure(const char* text, const QString& reason)
{
    return KxException(translated(text) + QLatin1Char(':') + reason);
}

// A key is shown whole only up to this length in a message.
constexpr int ShownKeyLength = 80;

// The file could not carry the setting: it is refused before it is stored.
void refuseUnwritable(const Setting& setting)
{
    // The value is checked only when the name has passed, so the message gives one problem, the
    // name's first.
    QString problem = XmlSettingsFile::keyProblem(setting.ParameterName());
    if (problem.isEmpty())
        problem = XmlSettingsFile::valueProblem(setting.DataValue());
    if (problem.isEmpty())
        return;
    QString name = setting.ParameterName();
    if (name.size() > ShownKeyLength)
        name = name.left(ShownKeyLength) + QStringLiteral("...");
    throw failure("unable to store setting", QStringLiteral("\"%1\": %2").arg(name, problem));
}

EntityPtr<Setting> settingOf(const QString& name, const QString& value)
{
    const auto setting = QSharedPointer<Setting>::create();
    setting->setParameterName(name);
    setting->setDataValue(value);
    return setting;
}

} // namespace

XmlSettingsDal::XmlSettingsDal(const QString& path) : m_path(path)
{
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        m_fileRead = true;
        QString error;
        // An exception leaving a constructor means the destructor does not run, so the rejected
        // file is not overwritten by a save.
        if (!XmlSettingsFile::read(file.readAll(), m_settings, &error))
            throw failure("unable to read settings file", error);
        return;
    }
    // Opening for writing creates the file and shows at once whether the path can be written. It
    // is still empty then, so the cleared flag makes the destructor write a proper document even
    // when no setting was added.
    m_fileRead = false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw KxException(translated("unable to open settings file"));
}

// Writing here serves the callers that only switch stores; those that must
// know whether the file was written call save() first.
XmlSettingsDal::~XmlSettingsDal()
{
    if (m_fileRead && !m_changed)
        return;
    // An exception that left a destructor would end the program, so a failed save is only logged
    // here.
    try {
        save();
    } catch (const KxException& error) {
        KX_LOG_EXCEPTION(error);
    }
}

void XmlSettingsDal::save()
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so each throw
    // before that leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw failure("unable to write settings file", file.errorString());
    if (!XmlSettingsFile::write(file, m_settings)) {
        file.cancelWriting();
        throw failure("unable to write settings file", file.errorString());
    }
    if (!file.commit())
        throw failure("unable to write settings file", file.errorString());
    // Set only after the commit: when a save fails, the flags stay as they were and the destructor
    // tries again if a write was due.
    m_fileRead = true;
    m_changed = false;
}

EntityPtr<Setting> XmlSettingsDal::getSingle(const QVariant& id, bool withRelations)
{
    KX_REPORT_NOT_OFFERED();
    return {};
}

EntityList<Setting> XmlSettingsDal::list(int page, int pageSize, bool withRelations)
{
    return list(withRelations);
}

EntityList<Setting> XmlSettingsDal::list(bool withRelations)
{
    EntityList<Setting> settings;
    settings.reserve(m_settings.size());
    // QMap iterates in ascending key order, which gives the order by name. The entities are built
    // anew for each call, so changing one does not reach the store until it is passed to add or
    // update.
    for (auto entry = m_settings.cbegin(); entry != m_settings.cend(); ++entry)
        settings.append(settingOf(entry.key(), entry.value().toString()));
    return settings;
}

EntityPtr<Setting> XmlSettingsDal::add(EntityPtr<Setting> setting)
{
    if (!setting)
        return setting;
    refuseUnwritable(*setting);
    // Inserting under an existing name replaces its value: A/B set to 4 and then to 5 leaves one
    // entry with 5. The store counts as changed even when the value is the same.
    m_settings.insert(setting->ParameterName(), setting->DataValue());
    m_changed = true;
    return setting;
}

// A list with one setting the file cannot carry changes nothing.
void XmlSettingsDal::update(const EntityList<Setting>& settings)
{
    // All settings are checked before the first is stored, because a refusal halfway through the
    // second loop would leave the earlier ones in the map. Null entries are passed over in both
    // loops.
    for (const EntityPtr<Setting>& setting : settings) {
        if (setting)
            refuseUnwritable(*setting);
    }
    for (const EntityPtr<Setting>& setting : settings)
        update(setting);
}

EntityPtr<Setting> XmlSettingsDal::update(EntityPtr<Setting> setting)
{
    return add(setting);
}

EntityPtr<Setting> XmlSettingsDal::remove(EntityPtr<Setting> setting)
{
    // Removing a name that is not in the map leaves m_changed alone, so it causes no write at
    // destruction.
    if (setting && m_settings.remove(setting->ParameterName()) > 0)
        m_changed = true;
    return {};
}

void XmlSettingsDal::clear()
{
    // Clearing an empty store is no change either, and the file is not rewritten for it.
    if (!m_settings.isEmpty())
        m_changed = true;
    m_settings.clear();
}

EntityList<Setting> XmlSettingsDal::listFilter(const QVariant& idRace)
{
    return list(false);
}

void XmlSettingsDal::copyFromRace(const QVariant& idRaceFrom, const QVariant& idRaceTo)
{
    KX_REPORT_NOT_OFFERED();
}

QVariant XmlSettingsDal::get(const QVariant& idRace, const QString& parameterName)
{
    return m_settings.value(parameterName);
}

QSharedPointer<Dal::SettingsDal> createXmlSettingsDal(const QString& path)
{
    return QSharedPointer<XmlSettingsDal>::create(path);
}

} // namespace Kx::Qiv3::Dal_QxORM
