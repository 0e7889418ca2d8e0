#include "data/currentstate.h"

#include "data/controlleraddresses.h"

namespace {

namespace A = ControllerAddress;

// Bits of the external shunt configuration.
constexpr int ChargeShuntInWholeAmps = 0, LoadShuntInWholeAmps = 1, ChargeShuntFitted = 2,
              LoadShuntFitted = 3;
// Bits of the output states.
constexpr int LoadDisconnected = 0, GeneratorRunning = 1, EventControllerOn = 2,
              LowVoltageAlarm = 4;
// Bits of the event conditions.
constexpr int StartOff = 0, TmodOff = 1, EmodOff = 2, StopOff = 3;
constexpr int NightBit = 7;

bool bitSet(int byte, int bit) {
    return (byte & (1 << bit)) != 0;
}

// The value when every byte it comes from is known.
template <typename T> std::optional<T> when(bool known, const T& value) {
    return known ? std::optional<T>(value) : std::nullopt;
}

// Tenths of an amp per raw step of an external shunt: none without the shunt, ten when it
// counts whole amps.
int externalStep(int shunts, int fittedBit, int wholeAmpsBit) {
    if (!bitSet(shunts, fittedBit))
        return 0;
    return bitSet(shunts, wholeAmpsBit) ? 10 : 1;
}

std::optional<SplitAmps> currents(const MemoryImage& image, bool modelKnown, int internalAddress,
                                  int internalStep, int externalAddress, int fittedBit,
                                  int wholeAmpsBit) {
    if (!modelKnown || !image.allKnown({internalAddress, externalAddress, A::ExternalShunts}))
        return std::nullopt;
    const int step = externalStep(image.at(A::ExternalShunts), fittedBit, wholeAmpsBit);
    return SplitAmps{{image.at(internalAddress) * internalStep},
                     {image.at(externalAddress) * step}};
}

std::optional<SplitAmpHours> ampHours(const MemoryImage& image, int internalLow, int externalLow) {
    if (!image.allKnown({internalLow, internalLow + 1, externalLow, externalLow + 1}))
        return std::nullopt;
    return SplitAmpHours{image.word(internalLow), image.word(externalLow)};
}

void decodeStatus(const MemoryImage& image, std::optional<bool> whole, CurrentState& out) {
    const auto byte = [&image](int address) {
        return when<int>(image.isKnown(address), image.at(address));
    };
    const auto bit = [&image](int address, int bit) {
        return when(image.isKnown(address), bitSet(image.at(address), bit));
    };
    out.clock = when(image.isKnown(A::Clock), Hours{image.at(A::Clock)});
    out.floatStart = when(image.isKnown(A::FloatStartTime), Hours{image.at(A::FloatStartTime)});
    out.loadDisconnected = bit(A::Outputs, LoadDisconnected);
    out.generatorRunning = bit(A::Outputs, GeneratorRunning);
    out.lowVoltageAlarm = bit(A::Outputs, LowVoltageAlarm);
    out.eventControllerOn = bit(A::Outputs, EventControllerOn);
    out.daysSinceBoost = byte(A::DaysSinceBoost);
    out.daysSinceEqualise = byte(A::DaysSinceEqualise);
    out.daysSinceGeneratorRun = byte(A::DaysSinceGeneratorRun);
    out.pwmPercent = when(image.isKnown(A::PwmDuty), image.at(A::PwmDuty) * 100 / 256);
    // Half volts on the tenths systems, whole volts on the others.
    const int solar = image.at(A::SolarVoltage);
    out.solar = when(whole.has_value() && image.isKnown(A::SolarVoltage),
                     Volts{whole.value_or(false) ? solar : solar * 5, whole.value_or(false)});
    out.night = bit(A::LightLevel, NightBit);
    out.dayNightCounter = byte(A::LightLevel);
    const int events = image.at(A::EventConditions);
    out.events = when(image.isKnown(A::EventConditions),
                      EventConditions{!bitSet(events, StartOff), !bitSet(events, StopOff),
                                      !bitSet(events, EmodOff), !bitSet(events, TmodOff)});
}

} // namespace

CurrentState decodeCurrentState(const MemoryImage& image, ControllerIdentity& identity) {
    const bool modelKnown = image.isKnown(A::ModelAndVersion);
    const bool systemKnown = modelKnown && image.isKnown(A::SystemVoltageCode);
    if (modelKnown)
        identity.decode(image);
    // Whole volts or tenths: only the identity tells.
    const std::optional<bool> whole = when(systemKnown, identity.wholeVoltSystem());
    const bool wholeVolts = whole.value_or(false);
    CurrentState out;
    out.model = when(modelKnown, identity.ModelText);
    out.systemVoltageIndex = when(systemKnown, identity.SystemVoltageIndex);
    out.regulation = when(image.isKnown(A::RegulationState),
                          static_cast<RegulationState>(image.at(A::RegulationState) & 3));
    out.battery = when(systemKnown && image.allKnown({A::BatteryVoltage, A::BatteryVoltageRange}),
                       Volts{batteryVoltage(image), wholeVolts});
    out.todaysMinimum =
        when(systemKnown && image.isKnown(A::TodaysMinimumVoltage),
             Volts{identity.scaleVoltage(image.at(A::TodaysMinimumVoltage)), wholeVolts});
    out.todaysMaximum =
        when(systemKnown && image.isKnown(A::TodaysMaximumVoltage),
             Volts{identity.scaleVoltage(image.at(A::TodaysMaximumVoltage)), wholeVolts});
    out.chargeCurrent =
        currents(image, modelKnown, A::InternalChargeCurrent, identity.chargeCurrentMultiplier,
                 A::ExternalChargeCurrent, ChargeShuntFitted, ChargeShuntInWholeAmps);
    out.loadCurrent =
        currents(image, modelKnown, A::InternalLoadCurrent, identity.loadCurrentMultiplier,
                 A::ExternalLoadCurrent, LoadShuntFitted, LoadShuntInWholeAmps);
    out.chargeAmpHours = ampHours(image, A::InternalChargeAmpHours, A::ExternalChargeAmpHours);
    out.loadAmpHours = ampHours(image, A::InternalLoadAmpHours, A::ExternalLoadAmpHours);
    out.stateOfChargePercent =
        when<int>(image.isKnown(A::StateOfCharge), image.at(A::StateOfCharge));
    out.temperatureCelsius =
        when<int>(image.isKnown(A::BatteryTemperature), image.at(A::BatteryTemperature));
    decodeStatus(image, whole, out);
    return out;
}
