#pragma once

#include "sim/controllerconfig.h"
#include "sim/controllermemory.h"

namespace sim {

// Identity, measurements, counters and output states of a controller charging on a sunny
// afternoon. Needs the settings in place (the state-of-charge amp-hours follow the capacity).
void fillLiveState(const ControllerConfig& config, ControllerMemory& memory);

// The state-of-charge amp-hours were written (their high byte comes last): the controller takes
// its state of charge from them and the battery capacity.
void takeStateOfChargeAmpHours(ControllerMemory& memory);

} // namespace sim
