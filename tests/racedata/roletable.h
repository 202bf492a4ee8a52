#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The race data lists number their roles from Qt's first user role: 256
// "Index", then one per field.
constexpr int Role(int offset) { return Qt::UserRole + offset; }

// A value with its type, so that a number read as text shows up.
inline std::string roleText(const QVariant &value) {
  return value.isValid()
             ? value.toString().toStdString() + " (" + value.typeName() + ")"
             : "(invalid)";
}

// One role of a row: its number, its name and the value it reads.
struct RoleCase {
  int role;
  QByteArray name;
  QVariant value;
};

// Checks each role's name and the value it reads on the row, type included.
inline void expectRoles(const QAbstractItemModel &model, int row,
                        const std::vector<RoleCase> &cases) {
  const QHash<int, QByteArray> names = model.roleNames();
  for (const RoleCase &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(names.value(c.role), c.name);
    const QVariant value = model.data(model.index(row, 0), c.role);
    EXPECT_EQ(roleText(value), roleText(c.value));
    EXPECT_EQ(value.userType(), c.value.userType());
  }
}

} // namespace Kx::Qiv3::Test
