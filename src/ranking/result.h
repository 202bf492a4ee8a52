#pragma once

#include <QMetaType>

namespace Kx::Qiv3::UI {

// One time result: the plain, copyable record that the time calculation
// fills and the results model shows, one value per row. Copies travel in
// queued calls. Its fields come with the time calculation.
struct Result
{
};

} // namespace Kx::Qiv3::UI

Q_DECLARE_METATYPE(Kx::Qiv3::UI::Result)
