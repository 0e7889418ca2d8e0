#pragma once

#include "data/currentstate.h"

#include <QJsonObject>

// Every reading of the current state (and, with the status table, of the status read): the texts
// as the current-state view shows them in English, and the numbers under "values". tarvik-cli
// prints them and the monitor publishes them, so both say the same about the same bytes.
QJsonObject currentStateReadings(const CurrentState& state, bool withStatus);

// The readings as numbers in volts, amps, amp-hours, percent, degrees Celsius and hours: the
// "values" of currentStateReadings.
QJsonObject currentStateValues(const CurrentState& state, bool withStatus);
