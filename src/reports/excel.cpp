#include "reports/excel.h"

namespace Kx::Qiv3::UI {

Excel::Excel(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
