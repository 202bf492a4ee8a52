#include "core/entities/program.h"

namespace Kx::Qiv3::Entities {

Program::Program(QObject* parent) : BaseEntity(parent) {}

// A key that is not text and cannot become text leaves the code empty.
Program::Program(const QVariant& key, QObject* parent) : Program(key.toString(), parent) {}

Program::Program(const QString& key, QObject* parent) : BaseEntity(parent), m_idProgram(key) {}

} // namespace Kx::Qiv3::Entities
