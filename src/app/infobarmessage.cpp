/*
 * Constructs a plain signal carrier; whatever connects to showInfoMessage displays the text.
 */
#include "app/infobarmessage.h"

namespace Kx::Qiv3::UI {

InfoBarMessage::InfoBarMessage(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
