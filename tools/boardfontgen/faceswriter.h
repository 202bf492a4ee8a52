#pragma once

#include "face.h"

#include <QHash>
#include <QStringList>

namespace BoardFontGen {

// Collects the faces into one binary blob and writes, next to it, the
// assembler source that links the blob in and the C++ source that describes
// the faces over it.
class FacesWriter
{
public:
    void addFace(const Face& face);
    void addAdvanceTable(const QString& name, const QVector<int>& advances);
    // Writes boardfaces.bin, boardfaces.S and boardfaces.cpp into the folder.
    void write(const QString& folder) const;

private:
    void align();
    void label(const QString& name);
    void appendWord(quint32 value);
    void appendHalfWord(quint16 value);
    QString assemblerSource(const QString& blobPath) const;

    QByteArray m_blob;
    // Symbol name and offset in the blob of every table.
    QVector<QPair<QString, int>> m_labels;
    // Where the glyphs of each face with data of its own start.
    QHash<QString, QVector<quint32>> m_offsets;
    QStringList m_declarations;
    QStringList m_definitions;
};

} // namespace BoardFontGen
