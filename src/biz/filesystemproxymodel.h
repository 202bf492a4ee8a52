#pragma once

#include "biz/sortfilterproxymodel.h"

namespace Kx::Qiv3::UI {

// The entries of a folder list model on the import and export page: system
// entries hidden, the configuration folder and USB drives under the media
// root shown under friendly names, and the two folders of the program
// (presets and USB copies under the application data folder) offered as
// addresses.
class FileSystemProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    // Roles of the folder list model.
    enum Role { FileNameRole = Qt::UserRole + 1, FilePathRole = Qt::UserRole + 2 };

    // The application setting that names the folder under which removable
    // media are mounted, and its default.
    static constexpr const char* MediaRootSetting = "MediaRoot";
    static constexpr const char* DefaultMediaRoot = "/tmp/media";

    // Creates the two program folders when they are missing.
    explicit FileSystemProxyModel(QObject* parent = nullptr);

    // "file:" addresses of the presets and USB folders.
    Q_INVOKABLE QString getPathInternalPresets() const;
    Q_INVOKABLE QString getPathUSB() const;
    // The name to show for an entry named `value` at `path`.
    Q_INVOKABLE QVariant convertPathString(const QVariant& value, const QVariant& path) const;

    // The file name role gives the name to show.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRowCustom(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    static QString programFolder(const QString& name);
    static QString folderAddress(const QString& name);

    QString m_mediaRoot;
};

} // namespace Kx::Qiv3::UI
