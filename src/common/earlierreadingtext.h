#pragma once

#include "common/texts.h"

// Said beside a failed read by a window that still shows what an earlier read brought, so that
// those values are not taken for the controller's present ones.
inline constexpr TextRow EarlierReading{
    "The values shown are from an earlier read.",
    "Les valeurs affichées proviennent d'une lecture antérieure.", "所显示的数值来自先前的读取。",
    "Die angezeigten Werte stammen aus einem früheren Lesevorgang."};
