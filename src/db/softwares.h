#pragma once

#include "db/persistentclass.h"

namespace Kx::Qiv3::Dal_QxORM {

// Table Softwares: software and schema version stamps of the file.
class Softwares
{
    QIV_PERSISTENT_CLASS(Softwares, QVariant, idSoftware)
    QIV_PERSISTENT_COLUMN(QVariant, idSoftware)
    QIV_PERSISTENT_COLUMN(QString, SoftwareName)
    QIV_PERSISTENT_COLUMN(qint64, MajorVersion)
    QIV_PERSISTENT_COLUMN(qint64, MinorVersion)
    QIV_PERSISTENT_COLUMN(qint64, RevisionVersion)
    QIV_PERSISTENT_COLUMN(qint64, BuildVersion)
};

} // namespace Kx::Qiv3::Dal_QxORM
