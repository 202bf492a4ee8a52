#include "prgs/swimming/menupageend.h"

#include <QEventLoop>

namespace Kx::Qiv3::UI {

void MenuPageEndFlag::raise()
{
    if (isEnded.exchange(true))
        return;
    ended.release();
    if (loop)
        loop->quit();
}

MenuPageEnd::MenuPageEnd(std::shared_ptr<MenuPageEndFlag> flag, QObject* page) : QObject(page), m_flag(std::move(flag))
{
}

// The page goes with it: a page deleted without popping ends the menu too.
MenuPageEnd::~MenuPageEnd()
{
    m_flag->raise();
}

void MenuPageEnd::raise()
{
    m_flag->raise();
}

} // namespace Kx::Qiv3::UI
