#pragma once

#include "sitestatus.h"

#include <QTimeZone>
#include <initializer_list>
#include <utility>

// A VX80 v3 on a 48 V battery (scale 4, battery factor 4) with its load shunt in whole amps,
// in float, the load connected, the generator stopped and the low-voltage alarm active; read
// with the status when asked.
inline Reading vx80Reading(bool withStatus) {
    SiteReading read;
    for (const auto& [address, value] : std::initializer_list<std::pair<int, int>>{
             {0, 227},    {93, 4},  {32, 0x20},  {221, 106}, {183, 120}, {182, 143}, {101, 3},
             {181, 87},   {52, 24}, {207, 0x0E}, {213, 62},  {205, 45},  {217, 24},  {206, 12},
             {188, 56},   {189, 1}, {193, 38},   {198, 61},  {203, 17},  {48, 134},  {184, 118},
             {115, 0x10}, {63, 3},  {95, 12},    {96, 5},    {21, 178},  {53, 148},  {37, 42},
             {98, 0x0B},  {194, 0}, {199, 0},    {204, 0}})
        read.image.storeReading(address, static_cast<quint8>(value));
    read.withStatus = withStatus;
    const QDateTime time(QDate(2026, 3, 1), QTime(8, 30, 5), QTimeZone::utc());
    return decodeReading(read, time, 0.75);
}
