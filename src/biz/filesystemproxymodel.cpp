/*
 * Sits between a folder list model and the views, hiding some entries and renaming others. A row
 * is first filtered by its real name from the source; data() then fetches name and path and lets
 * convertPathString choose the name to show. The media root, read once in the constructor, decides
 * which paths are renamed.
 */
#include "biz/filesystemproxymodel.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace Kx::Qiv3::UI {

namespace {

const char* const PresetsFolder = "Presets";
const char* const UsbFolder = "USB";

} // namespace

// cleanPath drops a trailing slash, so a setting of "/tmp/media/" becomes "/tmp/media" and the
// paths built from it in convertPathString still match.
FileSystemProxyModel::FileSystemProxyModel(QObject* parent)
    : SortFilterProxyModel(parent),
      m_mediaRoot(QDir::cleanPath(
          QSettings().value(QLatin1String(MediaRootSetting), QLatin1String(DefaultMediaRoot)).toString()))
{
    // A folder that cannot be created is simply not there to pick from.
    for (const char* folder : {PresetsFolder, UsbFolder})
        QDir().mkpath(programFolder(QLatin1String(folder)));
}

QString FileSystemProxyModel::programFolder(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name;
}

QString FileSystemProxyModel::folderAddress(const QString& name)
{
    return QUrl::fromLocalFile(programFolder(name)).toString();
}

QString FileSystemProxyModel::getPathInternalPresets() const
{
    return folderAddress(QLatin1String(PresetsFolder));
}

QString FileSystemProxyModel::getPathUSB() const
{
    return folderAddress(QLatin1String(UsbFolder));
}

QVariant FileSystemProxyModel::convertPathString(const QVariant& value, const QVariant& path) const
{
    if (!value.isValid() || !path.isValid())
        return value;
    const QString name = value.toString();
    const QString location = path.toString();
    // The path must match in full: with the default root, "/tmp/media/config" is renamed, while
    // "/tmp/media/backup/config" keeps its name.
    if (name.startsWith(QLatin1String("config")) && location == m_mediaRoot + QLatin1String("/config"))
        return tr("QivPro Configurations Folder");
    // Drives carry a suffix, so a prefix is compared: "usbhd-a1" at "/tmp/media/usbhd-a1" is
    // renamed.
    if (name.startsWith(QLatin1String("usbhd-")) && location.startsWith(m_mediaRoot + QLatin1String("/usbhd-")))
        return tr("USB Flash Drive");
    return value;
}

QVariant FileSystemProxyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QVariant value = SortFilterProxyModel::data(index, role);
    if (role != FileNameRole)
        return value;
    return convertPathString(value, SortFilterProxyModel::data(index, FilePathRole));
}

bool FileSystemProxyModel::filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const
{
    const QString name = sourceData(sourceRow, sourceParent, FileNameRole).toString();
    // Whole names are compared, so "usbhd" is hidden but "usbhd-a1" stays.
    return name != QLatin1String("lost+found") && name != QLatin1String("usbhd");
}

} // namespace Kx::Qiv3::UI
