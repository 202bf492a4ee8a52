/*
 * Holds the table of swimming presets and puts the functions of a preset on the boards of the open
 * race. applySwimmingPreset turns a menu position into a call of applyPreset, which records the
 * request, makes a board for each line that has a function, replaces the race's list through
 * DisplayboardsListModelEx and then rebuilds and checks the running functions.
 */
#include "displayboard/displayboardslistmodelex.h"
#include "displayboard/runningdisplayboard.h"

#include "core/entities/race.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QUuid>

namespace Kx::Qiv3::UI {

namespace {

// Marks a line that gets no board. It still takes up a place, so the functions after it keep their
// lines.
constexpr int NoBoard = -1;

struct SwimmingPreset
{
    SwimmingPreset(QVector<int> ids, boost::optional<qint32> first = boost::none,
                   boost::optional<qint32> increment = boost::none)
        : functions(std::move(ids)), firstData(first), step(increment)
    {
    }

    QVector<int> functions;
    boost::optional<qint32> firstData;
    boost::optional<qint32> step;
};

// The first ids, then one id repeated.
QVector<int> ids(std::initializer_list<int> first, int repeated = NoBoard, int times = 0)
{
    QVector<int> functions(first);
    functions.append(QVector<int>(times, repeated));
    return functions;
}

// In the order of the preset menu.
const QVector<SwimmingPreset>& swimmingPresets()
{
    static const QVector<SwimmingPreset> presets{
        {ids({51}, 49, 10)},
        {ids({NoBoard}, 50, 10)},
        {ids({43}, 41, 10)},
        {ids({NoBoard}, 42, 10)},
        {ids({117}, 115, 10)},
        {ids({NoBoard}, 116, 10)},
        {ids({156, 157, 157, 157})},
        {ids({NoBoard, 160, 160, 160, 160})},
        {ids({8}, 164, 5)},
        {ids({NoBoard}, 165, 5)},
        {ids({155}, 158, 10)},
        {ids({NoBoard}, 159, 10)},
        {ids({161, 162, 162, 162})},
        {ids({NoBoard, 163, 163, 163, 163})},
        {ids({155}, 166, 5)},
        {ids({NoBoard}, 167, 5)},
        {ids({45, 46, 46, 46})},
        {ids({NoBoard, 52, 52, 52, 52})},
        {ids({14}, 56, 5)},
        {ids({NoBoard}, 57, 5)},
        {ids({44}, 47, 10)},
        {ids({NoBoard}, 48, 10)},
        {ids({53, 54, 54, 54})},
        {ids({NoBoard, 55, 55, 55, 55})},
        {ids({44}, 58, 5)},
        {ids({NoBoard}, 59, 5)},
        {ids({}, 308, 10)},
        {ids({8}, 318, 5), -1, 2},
        {ids({8}, 320, 4), -2, 3},
        {ids({202}, 316, 5), -1, 2},
        {ids({202}, 322, 4), -2, 3},
    };
    return presets;
}

} // namespace

int RunningDisplayboard::swimmingPresetCount()
{
    return swimmingPresets().size();
}

void RunningDisplayboard::applySwimmingPreset(int position)
{
    if (position < 0 || position >= swimmingPresets().size())
        return;
    const SwimmingPreset& preset = swimmingPresets().at(position);
    applyPreset(preset.functions, true, preset.firstData, preset.step);
}

void RunningDisplayboard::applyPreset(const QVector<int>& functions, bool replace, boost::optional<qint32> firstData,
                                      boost::optional<qint32> step)
{
    {
        QMutexLocker lock(&m_presetsMutex);
        // Recorded ahead of the early returns below, so a request made while the race is opening
        // is kept too.
        m_appliedPresets.append({functions, replace});
    }
    RunningRace* open = race();
    // A race that is still opening binds and checks its boards once its
    // parameters are read.
    if (!replace && open && !open->isOpen())
        return;
    // Without an open race the list is null: no board is replaced, but the functions are still
    // rebuilt at the end.
    auto* list = open ? qobject_cast<DisplayboardsListModelEx*>(open->displayboardsModel()) : nullptr;
    if (replace && list) {
        Entities::EntityList<Entities::Displayboard> boards;
        qint64 data = firstData.value_or(0);
        for (int line = 0; line < functions.size(); ++line) {
            if (functions.at(line) == NoBoard)
                continue;
            auto board = Entities::EntityPtr<Entities::Displayboard>::create(
                QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
            board->setRowIndex(line);
            board->setDisplayboardIndex(functions.at(line));
            board->setidRace(open->race());
            if (firstData) {
                board->setData(data);
                data += step.value_or(0);
            }
            boards.append(board);
        }
        list->replaceBoards(boards, "Kx::Qiv3::UI::RunningDisplayboard::applyPreset");
    }
    if (open && open->isOpening())
        return;
    recreateBdispFunctions();
    checkSelectedDisplayboards(replace);
}

} // namespace Kx::Qiv3::UI
