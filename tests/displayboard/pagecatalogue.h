#pragma once

// The page catalogue as the board lists must offer it: for every page id,
// the board type it names (query 32), its lines (query 33) and the program
// types it serves (query 40), with the races and board lines on which those
// answers change. A wrapped page of a pixel board names its own board type
// and gives the lines and programs of the page it wraps (noted per row).

#include <array>

namespace Kx::Qiv3::Test {

// How a page's program list depends on the open race and the board line.
enum class PageOffer {
    // The list as given, in every race.
    Plain,
    // An empty list in the dual timer's quad-skating configuration.
    HiddenInQuad,
    // No answer at all outside the dual-lane programs (dual timer and
    // parallel slalom).
    DualLaneOnly,
    // As DualLaneOnly, and an empty list in the quad-skating configuration.
    DualLaneOnlyHiddenInQuad,
    // The dual-lane list (empty in quad skating) in the dual-lane programs,
    // only swimming (5) in a swimming race, no answer elsewhere.
    DualLaneOrSwimming,
    // A second track's page: the list in the dual-lane programs but quad
    // skating, an empty list everywhere else.
    SecondTrack,
    // The list on board line 0, an empty list on every other line.
    LineZeroOnly,
};

struct PageCatalogueRow
{
    unsigned id;
    // Answer to query 32; nullptr: no answer.
    const char* board;
    // Answer to query 33 as the page gives it (the swimming text pages put
    // a blank in front); nullptr: no answer.
    const char* lines;
    // Answer to query 40 in the page's own order; "" an empty list,
    // nullptr no answer (never offered).
    const char* programs;
    PageOffer offer;
    // The board lines on which the page answers at all (a lane or a place of
    // the swimming pages); other lines get no answer.
    unsigned firstLine;
    unsigned lastLine;
};

inline constexpr unsigned PageCatalogueSize = 327;

inline constexpr std::array<PageCatalogueRow, PageCatalogueSize> PageCatalogue{{
    {0, "Pannero", "1", "0,1,2,4,3,6,7,8", PageOffer::Plain, 0, 15},
    {1, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {2, "Pannero", "2", "0,1,2,4,8", PageOffer::Plain, 0, 15},
    {3, "Pannero", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {4, "Zintel", "1", "0,1,2,5,4,8", PageOffer::Plain, 0, 15}, // page 7 on Zintel
    {5, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {6, "Pannero", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {7, "Pelora", "1", "0,1,2,5,4,8", PageOffer::Plain, 0, 15},
    {8, "Zintel", "2", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15}, // page 14 on Zintel
    {9, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {10, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {11, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {12, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {13, "Pelora", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {14, "Pelora", "2", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15},
    {15, "Pelora", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {16, "Pelora", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {17, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {18, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {19, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {20, "Pelora", "1", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {21, "Pannero", "1", "2", PageOffer::Plain, 0, 15},
    {22, "Pannero", "2", "3,6", PageOffer::DualLaneOrSwimming, 0, 15},
    {23, "Pannero", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {24, "Pannero", "1", "4", PageOffer::Plain, 0, 15},
    {25, "Pannero", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15},
    {26, "Pannero", "1", "3,6", PageOffer::Plain, 0, 15},
    {27, "Pannero", "1", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {28, "Pelora", "1", "0,1,2,5,3,4,6,8", PageOffer::Plain, 0, 15},
    {29, "Pelora", "1", "3,6", PageOffer::Plain, 0, 15},
    {30, "Pelora", "2", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {31, "Pelora", "2", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {32, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {33, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {34, "Pannero", "1", "0,1,2,4,3,6,8", PageOffer::Plain, 0, 15},
    {35, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {36, "Pelora", "2", "0,1,2,8", PageOffer::Plain, 0, 15},
    {37, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {38, "Pelora", "2", "4", PageOffer::Plain, 0, 15},
    {39, "Pannero", "2", "4", PageOffer::Plain, 0, 15},
    {40, "Pelora", "2", "4", PageOffer::Plain, 0, 15},
    {41, "Pannero", " 2", "5", PageOffer::Plain, 1, 10},
    {42, "Pannero", " 2", "5", PageOffer::Plain, 1, 10},
    {43, "Pannero", " 2", "5", PageOffer::Plain, 0, 15},
    {44, "Pelora", "1", "0,1,2,5,4,3,6,8", PageOffer::Plain, 0, 15},
    {45, "Pelora", "2", "5", PageOffer::Plain, 0, 9},
    {46, "Pelora", "2", "5", PageOffer::Plain, 1, 3},
    {47, "Pelora", "1", "5", PageOffer::Plain, 1, 10},
    {48, "Pelora", "1", "5", PageOffer::Plain, 1, 10},
    {49, "Pannero", " 4", "5", PageOffer::Plain, 1, 10},
    {50, "Pannero", " 4", "5", PageOffer::Plain, 1, 10},
    {51, "Pannero", " 4", "5", PageOffer::Plain, 0, 15},
    {52, "Pelora", "2", "5", PageOffer::Plain, 1, 4},
    {53, "Pelora", "1", "5", PageOffer::Plain, 0, 9},
    {54, "Pelora", "1", "5", PageOffer::Plain, 1, 3},
    {55, "Pelora", "1", "5", PageOffer::Plain, 1, 4},
    {56, "Pelora", "2", "5", PageOffer::Plain, 1, 5},
    {57, "Pelora", "2", "5", PageOffer::Plain, 1, 5},
    {58, "Pelora", "1", "5", PageOffer::Plain, 1, 5},
    {59, "Pelora", "1", "5", PageOffer::Plain, 1, 5},
    {60, "Pelora", "1", "5", PageOffer::Plain, 0, 15},
    {61, "Pelora", "1", "5", PageOffer::Plain, 0, 15},
    {62, "Pelora", "2", "5", PageOffer::Plain, 0, 15},
    {63, "Pelora", "2", "5", PageOffer::Plain, 0, 15},
    {64, "Pelora", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {65, "Pelora", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {66, "Pelora", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {67, "Pelora", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {68, "Pelora", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {69, "Pannero", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {70, "Pannero", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {71, "Pannero", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {72, "Pelora", "2", "0,1,8", PageOffer::Plain, 0, 15},
    {73, "Pannero", "4", "0,1,8", PageOffer::Plain, 0, 15},
    {74, "Pannero", "4", "0,1,8", PageOffer::Plain, 0, 15},
    {75, "Pannero", "4", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {76, "Pelora", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {77, "Pelora", "1", "0,1,2,5,4,8", PageOffer::Plain, 0, 15},
    {78, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {79, "Pelora", "1", "4", PageOffer::Plain, 0, 15},
    {80, "Pelora", "2", "4", PageOffer::Plain, 0, 15},
    {81, "Pannero", "2", "4", PageOffer::Plain, 0, 15},
    {82, "Quarn Pix", "1", "0,1,2,4,8", PageOffer::Plain, 0, 15},
    {83, "ALGE", "1", "0,1,2,5,3,6,8", PageOffer::HiddenInQuad, 0, 15},
    {84, "ALGE", "2", "0,1,2,5,3,6,8", PageOffer::HiddenInQuad, 0, 15},
    {85, "ALGE", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {86, "ALGE", "2", "0,1,2,8", PageOffer::Plain, 0, 15},
    {87, "ALGE", "1", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15},
    {88, "ALGE", "2", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15},
    {89, "ALGE", "3", "4", PageOffer::Plain, 0, 15},
    {90, "ALGE", "2", "4", PageOffer::Plain, 0, 15},
    {91, "Pelora", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {92, "Pelora", "2", "0,1,8", PageOffer::Plain, 0, 15},
    {93, "Pelora", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {94, "Pelora", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {95, nullptr, nullptr, nullptr, PageOffer::Plain, 0, 15},
    {96, "Pelora", "1", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15},
    {97, "Pelora", "5", "0,1,8", PageOffer::Plain, 0, 15},
    {98, "Pelora", "5", "0,1,8", PageOffer::Plain, 0, 15},
    {99, "Pelora", "2", "4", PageOffer::Plain, 0, 15},
    {100, "Pelora", "2", "4", PageOffer::Plain, 0, 15},
    {101, "Pannero", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {102, "Pelora", "2", "0,1,8", PageOffer::Plain, 0, 15},
    {103, "Pannero", "1", "0,1,2,4,8", PageOffer::Plain, 0, 15},
    {104, "Pelora", "2", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {105, "Pelora", "4", "3,6", PageOffer::Plain, 0, 15},
    {106, "Pelora", "4", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {107, "Pelora", "2", "3,6", PageOffer::Plain, 0, 15},
    {108, "ALGE", "1", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {109, "Pelora", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {110, "Pelora", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {111, "Pelora", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {112, "Pelora", "3", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {113, "Pelora", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15},
    {114, "Pelora", "1", "0,1,2,5,4,3,6,8", PageOffer::Plain, 0, 15},
    {115, "Pannero", " 1", "5", PageOffer::Plain, 1, 10},
    {116, "Pannero", " 1", "5", PageOffer::Plain, 1, 10},
    {117, "Pannero", " 1", "5", PageOffer::Plain, 0, 15},
    {118, "Pelora", "2", "0,1,2,4,3,6,7,8", PageOffer::HiddenInQuad, 0, 15},
    {119, "Pelora", "2", "4", PageOffer::Plain, 0, 15},
    {120, "ALGE", "1", "0,1,2,5,3,6,8", PageOffer::SecondTrack, 0, 15},
    {121, "ALGE", "2", "0,1,2,5,3,6,8", PageOffer::SecondTrack, 0, 15},
    {122, "ARES", "1", "0,1,2,4,6,3,8", PageOffer::LineZeroOnly, 0, 15},
    {123, "ARES", "1", "0,1,2,4,6,3,8,5", PageOffer::LineZeroOnly, 0, 15},
    {124, "Pannero", "2", "0,1,2,8", PageOffer::Plain, 0, 15},
    {125, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {126, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {127, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {128, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {129, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {130, "Pelora", "1", "0,1,3,5,6,4,8", PageOffer::Plain, 0, 15},
    {131, "Pelora", "1", "0,1,3,5,6,4,8", PageOffer::Plain, 0, 15},
    {132, nullptr, nullptr, nullptr, PageOffer::Plain, 0, 15},
    {133, "Pelora", "1", "0,1,8", PageOffer::Plain, 0, 15},
    {134, "Pelora", "1", "0,1,8", PageOffer::Plain, 0, 15},
    {135, "Quarn Pix", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {136, "ALGE", "1", "3,6", PageOffer::Plain, 0, 15},
    {137, "Pannero", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15},
    {138, "Pannero", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15},
    {139, "Pannero", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15},
    {140, "Zintel", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 15 on Zintel
    {141, "Zintel", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 16 on Zintel
    {142, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 17 on Zintel
    {143, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 18 on Zintel
    {144, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 19 on Zintel
    {145, "Zintel", "1", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 20 on Zintel
    {146, "Zintel", "1", "0,1,2,5,3,4,6,8", PageOffer::Plain, 0, 15}, // page 28 on Zintel
    {147, "Zintel", "1", "3,6", PageOffer::Plain, 0, 15}, // page 29 on Zintel
    {148, "Zintel", "2", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 30 on Zintel
    {149, "Zintel", "2", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 31 on Zintel
    {150, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 32 on Zintel
    {151, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 33 on Zintel
    {152, "Zintel", "2", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 36 on Zintel
    {153, "Zintel", "2", "4", PageOffer::Plain, 0, 15}, // page 38 on Zintel
    {154, "Zintel", "2", "4", PageOffer::Plain, 0, 15}, // page 40 on Zintel
    {155, "Zintel", "1", "0,1,2,5,4,3,6,8", PageOffer::Plain, 0, 15}, // page 44 on Zintel
    {156, "Zintel", "2", "5", PageOffer::Plain, 0, 9}, // page 45 on Zintel
    {157, "Zintel", "2", "5", PageOffer::Plain, 1, 3}, // page 46 on Zintel
    {158, "Zintel", "1", "5", PageOffer::Plain, 1, 10}, // page 47 on Zintel
    {159, "Zintel", "1", "5", PageOffer::Plain, 1, 10}, // page 48 on Zintel
    {160, "Zintel", "2", "5", PageOffer::Plain, 1, 4}, // page 52 on Zintel
    {161, "Zintel", "1", "5", PageOffer::Plain, 0, 9}, // page 53 on Zintel
    {162, "Zintel", "1", "5", PageOffer::Plain, 1, 3}, // page 54 on Zintel
    {163, "Zintel", "1", "5", PageOffer::Plain, 1, 4}, // page 55 on Zintel
    {164, "Zintel", "2", "5", PageOffer::Plain, 1, 5}, // page 56 on Zintel
    {165, "Zintel", "2", "5", PageOffer::Plain, 1, 5}, // page 57 on Zintel
    {166, "Zintel", "1", "5", PageOffer::Plain, 1, 5}, // page 58 on Zintel
    {167, "Zintel", "1", "5", PageOffer::Plain, 1, 5}, // page 59 on Zintel
    {168, "Zintel", "1", "5", PageOffer::Plain, 0, 15}, // page 60 on Zintel
    {169, "Zintel", "1", "5", PageOffer::Plain, 0, 15}, // page 61 on Zintel
    {170, "Zintel", "2", "5", PageOffer::Plain, 0, 15}, // page 62 on Zintel
    {171, "Zintel", "2", "5", PageOffer::Plain, 0, 15}, // page 63 on Zintel
    {172, "Zintel", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 64 on Zintel
    {173, "Zintel", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 65 on Zintel
    {174, "Zintel", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 66 on Zintel
    {175, "Zintel", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 67 on Zintel
    {176, "Zintel", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 68 on Zintel
    {177, "Zintel", "2", "0,1,8", PageOffer::Plain, 0, 15}, // page 72 on Zintel
    {178, "Zintel", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 76 on Zintel
    {179, "Zintel", "1", "0,1,2,5,4,8", PageOffer::Plain, 0, 15}, // page 77 on Zintel
    {180, "Zintel", "1", "4", PageOffer::Plain, 0, 15}, // page 79 on Zintel
    {181, "Zintel", "2", "4", PageOffer::Plain, 0, 15}, // page 80 on Zintel
    {182, "Zintel", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 91 on Zintel
    {183, "Zintel", "2", "0,1,8", PageOffer::Plain, 0, 15}, // page 92 on Zintel
    {184, "Zintel", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 93 on Zintel
    {185, "Zintel", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 94 on Zintel
    {186, "Zintel", nullptr, nullptr, PageOffer::Plain, 0, 15}, // page 95 on Zintel
    {187, "Zintel", "1", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15}, // page 96 on Zintel
    {188, "Zintel", "5", "0,1,8", PageOffer::Plain, 0, 15}, // page 97 on Zintel
    {189, "Zintel", "5", "0,1,8", PageOffer::Plain, 0, 15}, // page 98 on Zintel
    {190, "Zintel", "2", "4", PageOffer::Plain, 0, 15}, // page 99 on Zintel
    {191, "Zintel", "2", "4", PageOffer::Plain, 0, 15}, // page 100 on Zintel
    {192, "Zintel", "2", "0,1,8", PageOffer::Plain, 0, 15}, // page 102 on Zintel
    {193, "Zintel", "2", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 104 on Zintel
    {194, "Zintel", "4", "3,6", PageOffer::Plain, 0, 15}, // page 105 on Zintel
    {195, "Zintel", "4", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 106 on Zintel
    {196, "Zintel", "2", "3,6", PageOffer::Plain, 0, 15}, // page 107 on Zintel
    {197, "Zintel", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 109 on Zintel
    {198, "Zintel", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 110 on Zintel
    {199, "Zintel", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 111 on Zintel
    {200, "Zintel", "3", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 112 on Zintel
    {201, "Zintel", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 113 on Zintel
    {202, "Zintel", "1", "0,1,2,5,4,3,6,8", PageOffer::Plain, 0, 15}, // page 114 on Zintel
    {203, "Zintel", "2", "0,1,2,4,3,6,7,8", PageOffer::HiddenInQuad, 0, 15}, // page 118 on Zintel
    {204, "Zintel", "2", "4", PageOffer::Plain, 0, 15}, // page 119 on Zintel
    {205, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 125 on Zintel
    {206, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 126 on Zintel
    {207, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 127 on Zintel
    {208, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 128 on Zintel
    {209, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 129 on Zintel
    {210, "Zintel", "1", "0,1,3,5,6,4,8", PageOffer::Plain, 0, 15}, // page 130 on Zintel
    {211, "Zintel", "1", "0,1,3,5,6,4,8", PageOffer::Plain, 0, 15}, // page 131 on Zintel
    {212, "Zintel", nullptr, nullptr, PageOffer::Plain, 0, 15}, // page 132 on Zintel
    {213, "Zintel", "1", "0,1,8", PageOffer::Plain, 0, 15}, // page 133 on Zintel
    {214, "Zintel", "1", "0,1,8", PageOffer::Plain, 0, 15}, // page 134 on Zintel
    {215, "Zintel", "1", "4", PageOffer::Plain, 0, 15}, // page 220 on Zintel
    {216, "Zintel", "1", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 225 on Zintel
    {217, "Zintel", "1", "3,6", PageOffer::Plain, 0, 15}, // page 226 on Zintel
    {218, "Zintel", "1", "0,1,2,5,4,3,6,8", PageOffer::DualLaneOnly, 0, 15}, // page 228 on Zintel
    {219, "Zintel", "1", "0,1,2,5,4,3,6,8", PageOffer::DualLaneOnly, 0, 15}, // page 229 on Zintel
    {220, "Pelora", "1", "4", PageOffer::Plain, 0, 15},
    {221, "Pannero", "1", "4", PageOffer::Plain, 0, 15},
    {222, "OSM6", "1", "0,1,2,4,6,3,8,5", PageOffer::LineZeroOnly, 0, 15},
    {223, "Zintel", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 13 on Zintel
    {224, "Pannero", "1", "2,5", PageOffer::Plain, 0, 15},
    {225, "Pelora", "1", "3,6", PageOffer::HiddenInQuad, 0, 15},
    {226, "Pelora", "1", "3,6", PageOffer::Plain, 0, 15},
    {227, "ALGE", "1", "0,1,2,8", PageOffer::Plain, 0, 15},
    {228, "Pelora", "1", "0,1,2,5,4,3,6,8", PageOffer::DualLaneOnly, 0, 15},
    {229, "Pelora", "1", "0,1,2,5,4,3,6,8", PageOffer::DualLaneOnly, 0, 15},
    {230, "Quarn LED", "1", "0,1,2,4,8", PageOffer::Plain, 0, 15},
    {231, "Pannero", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15},
    {232, "Pannero", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {233, "Pannero", "2", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15},
    {234, "Pannero", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15},
    {235, "Pannero", "4", "0,1,8", PageOffer::Plain, 0, 15},
    {236, "Pannero", "2", "0,1,8", PageOffer::Plain, 0, 15},
    {237, "Pannero", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15},
    {238, "Pannero", "4", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15},
    {239, "Pannero", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15},
    {240, "Pannero", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15},
    {241, "Pannero", "1", "3,6", PageOffer::Plain, 0, 15},
    {242, "Quarn LED", "1", "0,1,2,4,3,6,7,8", PageOffer::Plain, 0, 15}, // page 0 on Quarn LED
    {243, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 1 on Quarn LED
    {244, "Quarn LED", "2", "0,1,2,4,8", PageOffer::Plain, 0, 15}, // page 2 on Quarn LED
    {245, "Quarn LED", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 3 on Quarn LED
    {246, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 5 on Quarn LED
    {247, "Quarn LED", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 6 on Quarn LED
    {248, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 9 on Quarn LED
    {249, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 10 on Quarn LED
    {250, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 11 on Quarn LED
    {251, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 12 on Quarn LED
    {252, "Quarn LED", "1", "2", PageOffer::Plain, 0, 15}, // page 21 on Quarn LED
    {253, "Quarn LED", "2", "3,6", PageOffer::DualLaneOrSwimming, 0, 15}, // page 22 on Quarn LED
    {254, "Quarn LED", "2", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 23 on Quarn LED
    {255, "Quarn LED", "1", "4", PageOffer::Plain, 0, 15}, // page 24 on Quarn LED
    {256, "Quarn LED", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15}, // page 25 on Quarn LED
    {257, "Quarn LED", "1", "3,6", PageOffer::Plain, 0, 15}, // page 26 on Quarn LED
    {258, "Quarn LED", "1", "3,6", PageOffer::HiddenInQuad, 0, 15}, // page 27 on Quarn LED
    {259, "Quarn LED", "1", "0,1,2,4,3,6,8", PageOffer::Plain, 0, 15}, // page 34 on Quarn LED
    {260, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 35 on Quarn LED
    {261, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 37 on Quarn LED
    {262, "Quarn LED", "2", "4", PageOffer::Plain, 0, 15}, // page 39 on Quarn LED
    {263, "Quarn LED", " 2", "5", PageOffer::Plain, 1, 10}, // page 41 on Quarn LED
    {264, "Quarn LED", " 2", "5", PageOffer::Plain, 1, 10}, // page 42 on Quarn LED
    {265, "Quarn LED", " 2", "5", PageOffer::Plain, 0, 15}, // page 43 on Quarn LED
    {266, "Quarn LED", " 4", "5", PageOffer::Plain, 1, 10}, // page 49 on Quarn LED
    {267, "Quarn LED", " 4", "5", PageOffer::Plain, 1, 10}, // page 50 on Quarn LED
    {268, "Quarn LED", " 4", "5", PageOffer::Plain, 0, 15}, // page 51 on Quarn LED
    {269, "Quarn LED", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 69 on Quarn LED
    {270, "Quarn LED", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 70 on Quarn LED
    {271, "Quarn LED", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 71 on Quarn LED
    {272, "Quarn LED", "4", "0,1,8", PageOffer::Plain, 0, 15}, // page 73 on Quarn LED
    {273, "Quarn LED", "4", "0,1,8", PageOffer::Plain, 0, 15}, // page 74 on Quarn LED
    {274, "Quarn LED", "4", "0,1,2,5,8", PageOffer::Plain, 0, 15}, // page 75 on Quarn LED
    {275, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 78 on Quarn LED
    {276, "Quarn LED", "2", "4", PageOffer::Plain, 0, 15}, // page 81 on Quarn LED
    {277, "Quarn LED", "1", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 101 on Quarn LED
    {278, "Quarn LED", "1", "0,1,2,4,8", PageOffer::Plain, 0, 15}, // page 103 on Quarn LED
    {279, "Quarn LED", " 1", "5", PageOffer::Plain, 1, 10}, // page 115 on Quarn LED
    {280, "Quarn LED", " 1", "5", PageOffer::Plain, 1, 10}, // page 116 on Quarn LED
    {281, "Quarn LED", " 1", "5", PageOffer::Plain, 0, 15}, // page 117 on Quarn LED
    {282, "Quarn LED", "2", "0,1,2,8", PageOffer::Plain, 0, 15}, // page 124 on Quarn LED
    {283, "Quarn LED", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15}, // page 137 on Quarn LED
    {284, "Quarn LED", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15}, // page 138 on Quarn LED
    {285, "Quarn LED", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15}, // page 139 on Quarn LED
    {286, "Quarn LED", "1", "4", PageOffer::Plain, 0, 15}, // page 221 on Quarn LED
    {287, "Quarn LED", "1", "2,5", PageOffer::Plain, 0, 15}, // page 224 on Quarn LED
    {288, "Quarn LED", "4", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15}, // page 231 on Quarn LED
    {289, "Quarn LED", "4", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 232 on Quarn LED
    {290, "Quarn LED", "2", "0,1,3,5,4,6,8", PageOffer::Plain, 0, 15}, // page 233 on Quarn LED
    {291, "Quarn LED", "2", "0,1,5,4,8", PageOffer::Plain, 0, 15}, // page 234 on Quarn LED
    {292, "Quarn LED", "4", "0,1,8", PageOffer::Plain, 0, 15}, // page 235 on Quarn LED
    {293, "Quarn LED", "2", "0,1,8", PageOffer::Plain, 0, 15}, // page 236 on Quarn LED
    {294, "Quarn LED", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15}, // page 237 on Quarn LED
    {295, "Quarn LED", "4", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15}, // page 238 on Quarn LED
    {296, "Quarn LED", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15}, // page 239 on Quarn LED
    {297, "Quarn LED", "2", "3,6", PageOffer::DualLaneOnlyHiddenInQuad, 0, 15}, // page 240 on Quarn LED
    {298, "Quarn LED", "1", "3,6", PageOffer::Plain, 0, 15}, // page 241 on Quarn LED
    {299, "Quarn LED", "1", "0,1,2,4,8", PageOffer::Plain, 0, 15},
    {300, "Tavicor", "1", "0,1,2,4,7,8", PageOffer::Plain, 0, 15},
    {301, "HL975", "1", "0,1,2,4,7,8", PageOffer::Plain, 0, 15},
    {302, "Pannero", "1", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15},
    {303, "Quarn LED", "1", "0,1,2,5,3,6,8", PageOffer::Plain, 0, 15}, // page 302 on Quarn LED
    {304, "Pelora", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {305, "Zintel", "3", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 304 on Zintel
    {306, "Pannero", "2", "0,1,4,8", PageOffer::Plain, 0, 15},
    {307, "Quarn LED", "2", "0,1,4,8", PageOffer::Plain, 0, 15}, // page 306 on Quarn LED
    {308, "ALGE", "1", "5", PageOffer::Plain, 0, 15},
    {309, "Pelora", "1", "4", PageOffer::Plain, 0, 15},
    {310, "Zintel", "1", "4", PageOffer::Plain, 0, 15}, // page 309 on Zintel
    {311, "Pelora", "1", "3,6", PageOffer::Plain, 0, 15},
    {312, "Zintel", "1", "3,6", PageOffer::Plain, 0, 15}, // page 311 on Zintel
    {313, "Pelora", "1", "3,6", PageOffer::Plain, 0, 15},
    {314, "Zintel", "1", "3,6", PageOffer::Plain, 0, 15}, // page 313 on Zintel
    {315, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {316, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 315 on Zintel
    {317, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {318, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 317 on Zintel
    {319, "Pelora", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15},
    {320, "Zintel", "2", "0,1,3,5,6,8,4", PageOffer::Plain, 0, 15}, // page 319 on Zintel
    {321, "Pelora", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15},
    {322, "Zintel", "1", "0,1,3,5,6,8", PageOffer::Plain, 0, 15}, // page 321 on Zintel
    {323, "Longines", "1", "0,1,2,4,7,8", PageOffer::Plain, 0, 15},
    {324, "Omega Tl5005", "1", "0,1,2,4,7,8", PageOffer::Plain, 0, 15},
    {325, "Gemini", "1", "0,1,2,4,7,8", PageOffer::Plain, 0, 15},
    {326, "Telecron", "1", "0,1,2,5,4,8", PageOffer::Plain, 0, 15},
}};

} // namespace Kx::Qiv3::Test
