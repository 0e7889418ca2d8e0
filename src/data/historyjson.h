#pragma once

#include "data/memoryimage.h"

#include <QJsonArray>

// The 30 days of the history, today first, each {"day","in","out","vmax","vmin","ftim","soc"}
// with the voltages and the float time as the report writes them. tarvik-cli prints them and the
// monitor publishes them.
QJsonArray historyDaysJson(const MemoryImage& image);
