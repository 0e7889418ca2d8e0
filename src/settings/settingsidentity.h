#pragma once

#include "data/identity.h"

#include <optional>

// The identity as the settings view derives it from the image it shows: the same decode as the
// current state's, except that byte 0 in 96..127 is a VX20 (an alarm unit has no settings
// pages). Nothing while byte 0 or address 93 is unknown: no setting that depends on them can
// then be shown or entered.
std::optional<ControllerIdentity> settingsIdentity(const MemoryImage& image);
