#pragma once

namespace Kx::Qiv3::UI {

// The one report being written. Reports let the user interface turn while
// they run, and the results report and the results workbook both read the
// race's results model and empty it at their end: a report started during
// another one's turn would empty the first one's rows (which then writes a
// partial file) or write into its file. Reports start on the user-interface
// thread only.
class ReportSlot
{
public:
    // Takes the slot when no report holds it.
    ReportSlot();
    ~ReportSlot();
    ReportSlot(const ReportSlot&) = delete;
    ReportSlot& operator=(const ReportSlot&) = delete;

    // Whether this report holds the slot; when not, it must not run.
    bool held() const { return m_held; }

private:
    bool m_held;
};

} // namespace Kx::Qiv3::UI
