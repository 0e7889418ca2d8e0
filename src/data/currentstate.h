#pragma once

#include "data/identity.h"
#include "data/memoryimage.h"
#include "data/units.h"

#include <QString>
#include <optional>

// A current measured by the controller's own shunt and by the external one.
struct SplitAmps {
    Amps internal;
    Amps external;

    Amps total() const { return {internal.tenths + external.tenths}; }
};

// Today's whole amp-hours, counted by the internal and by the external shunt.
struct SplitAmpHours {
    int internal = 0;
    int external = 0;

    int total() const { return internal + external; }
};

enum class RegulationState { Boost, Equalise, Absorption, Float };

// The event conditions; a condition holds ("On") while its bit is clear.
struct EventConditions {
    bool start = true;
    bool stop = true;
    bool emod = true;
    bool tmod = true;
};

// Everything the current-state and status reads tell, as numbers with units and flags. A value
// is absent while a byte it is decoded from (or the identity that scales it) is not known.
struct CurrentState {
    std::optional<QString> model; // model name and version, as "VX40 v2"
    std::optional<int> systemVoltageIndex;
    std::optional<RegulationState> regulation;
    std::optional<Volts> battery;
    std::optional<Volts> todaysMinimum;
    std::optional<Volts> todaysMaximum;
    std::optional<SplitAmps> chargeCurrent;
    std::optional<SplitAmps> loadCurrent;
    std::optional<SplitAmpHours> chargeAmpHours;
    std::optional<SplitAmpHours> loadAmpHours;
    std::optional<int> stateOfChargePercent;
    std::optional<int> temperatureCelsius;

    // The status table.
    std::optional<Hours> clock;
    std::optional<Hours> floatStart;
    std::optional<bool> loadDisconnected;
    std::optional<bool> generatorRunning;
    std::optional<bool> lowVoltageAlarm;
    std::optional<int> daysSinceBoost;
    std::optional<int> daysSinceEqualise;
    std::optional<int> daysSinceGeneratorRun;
    std::optional<int> pwmPercent;
    std::optional<Volts> solar;
    std::optional<bool> night;
    std::optional<int> dayNightCounter;
    std::optional<bool> eventControllerOn;
    std::optional<EventConditions> events;
};

// Decodes the identity first when the model byte is known (it changes `identity`), then every
// value whose bytes are known.
CurrentState decodeCurrentState(const MemoryImage& image, ControllerIdentity& identity);
