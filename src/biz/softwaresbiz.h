#pragma once

#include "core/entities/entityptr.h"

namespace Kx::Qiv3::Biz {

// The business object of the Softwares rows of the current race database.
// Until their data access object exists it writes the rows through the
// mapping layer itself. Failures are logged and rethrown as
// KxDataException<Software>.
class SoftwaresBiz
{
public:
    Entities::EntityPtr<Entities::Software> add(const Entities::EntityPtr<Entities::Software>& software);
};

} // namespace Kx::Qiv3::Biz
