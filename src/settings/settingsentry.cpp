#include "settings/settingsentry.h"

#include "data/controlleraddresses.h"
#include "settings/settingscatalogue.h"
#include "settings/settingsfields.h"
#include "settings/settingsformat.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

constexpr int ReservedEntry = 30000;

bool takesFractionDigit(EntryRule rule, const ControllerIdentity& identity) {
    switch (rule) {
    case EntryRule::Tenths:
    case EntryRule::HalfAmps:
    case EntryRule::ByStartMode:
    case EntryRule::ByStopMode:
    case EntryRule::ByTmod:
        return true;
    case EntryRule::Voltage:
    case EntryRule::ByGeneratorMode:
        return !identity.wholeVoltSystem();
    default:
        return false;
    }
}

int voltageRaw(int value, const ControllerIdentity& identity) {
    if (identity.wholeVoltSystem())
        return value;
    // A huge typed number saturates here; the limits of the setting cap it afterwards.
    const qint64 raw =
        qint64(value) * identity.VoltageScaleDenominator / identity.VoltageScaleNumerator;
    return int(
        std::clamp<qint64>(raw, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<int> systemVoltageCode(int volts, const ControllerIdentity& identity) {
    // The code of a 96 V or 108 V system has no text to type; a typed value would silently
    // switch the controller to another system voltage.
    if (volts >= 100 || identity.SystemVoltageIndex == 5 || identity.SystemVoltageIndex == 6)
        return std::nullopt;
    if (identity.SystemVoltageIndex > 4)
        return 0; // the high-voltage models keep code 0
    if (volts < 24)
        return 0;
    if (volts < 32)
        return 1;
    if (volts < 36)
        return 2;
    return volts < 48 ? 3 : 4;
}

int batteryCapacityCode(int ampHours) {
    return ampHours >= 1000 ? ampHours / 100 + 40 : ampHours / 20;
}

// Start and stop values: half-volt steps for solar volts, whole numbers for a rate.
int modeRaw(int mode, int tenths) {
    if (mode <= 1)
        return tenths / 5;
    return mode == 14 ? tenths / 10 : tenths;
}

std::optional<int> convertEntry(int setting, int value, const MemoryImage& image,
                                const ControllerIdentity& identity) {
    switch (settingDefinition(setting).entry) {
    case EntryRule::Voltage:
        return voltageRaw(value, identity);
    case EntryRule::SystemVoltageCode:
        return systemVoltageCode(value, identity);
    case EntryRule::HalfAmps:
        return value / 5;
    case EntryRule::BatteryCapacity:
        return batteryCapacityCode(value);
    case EntryRule::ByStartMode:
        return modeRaw(startMode(image), value);
    case EntryRule::ByStopMode:
        return modeRaw(stopMode(image), value);
    case EntryRule::ByTmod:
        return (tmodNibble(image) & 7) < 3 ? value / 10 : value;
    case EntryRule::ByGeneratorMode:
        if (generatorMode(image) == 0)
            return voltageRaw(value, identity);
        return takesFractionDigit(EntryRule::ByGeneratorMode, identity) ? value / 10 : value;
    default:
        return value;
    }
}

int chargeCurrentMaximum(const QString& modelName) {
    if (modelName == QLatin1String("VX40"))
        return 80;
    return modelName == QLatin1String("VX60") ? 120 : 40;
}

} // namespace

std::optional<int> readEnteredNumber(int setting, const QString& text,
                                     const ControllerIdentity& identity) {
    static const QRegularExpression decimal(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString typed = withDecimalPoint(text.trimmed());
    if (!decimal.match(typed).hasMatch())
        return std::nullopt;
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    QString kept = typed.left(point < 0 ? typed.size() : point);
    if (takesFractionDigit(settingDefinition(setting).entry, identity))
        kept += point >= 0 && point + 1 < typed.size() ? typed.at(point + 1) : QLatin1Char('0');
    bool ok = false;
    const int value = kept.toInt(&ok);
    if (!ok || value == ReservedEntry)
        return std::nullopt;
    return std::max(value, 0);
}

SettingLimits settingLimits(int setting, const MemoryImage& image,
                            const ControllerIdentity& identity) {
    const int entry = textEntry(setting, image);
    const EntryLimits& limits = entryLimits(entry);
    int maximum = identity.SystemVoltageIndex == 8 ? limits.maxIndex8 : limits.max;
    if (entry == 18)
        maximum = chargeCurrentMaximum(identity.ModelName);
    return {limits.min, maximum};
}

namespace {

// The typed text as a number, or nothing when it reads as none.
std::optional<double> typedNumber(const QString& text) {
    bool ok = false;
    const double value = withDecimalPoint(text.trimmed()).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

EntryOutcome outcomeOf(EntryOutcome::Kind kind, int setting, const QString& text,
                       const MemoryImage& image, int language) {
    EntryOutcome outcome;
    outcome.kind = kind;
    outcome.name = rowName(setting, image, language).trimmed();
    outcome.typed = text.trimmed();
    outcome.unit = rowUnit(setting, image, language);
    return outcome;
}

// Clamped to a limit, stored as the nearest value the controller keeps, or as typed.
EntryOutcome storedOutcome(int setting, const QString& text, bool clamped,
                           const SettingLimits& limits, const MemoryImage& image,
                           const ControllerIdentity& identity, int language) {
    const QString stored = formatSetting(setting, image, identity, language);
    const std::optional<double> typed = typedNumber(text);
    const std::optional<double> held = typedNumber(stored);
    EntryOutcome::Kind kind = EntryOutcome::Kind::Taken;
    if (clamped)
        kind = EntryOutcome::Kind::Clamped;
    else if (!typed || !held || *typed != *held)
        kind = EntryOutcome::Kind::Adjusted;
    EntryOutcome outcome = outcomeOf(kind, setting, text, image, language);
    outcome.stored = stored;
    if (clamped) {
        outcome.minimum = formatSettingRaw(setting, limits.min, image, identity, language);
        outcome.maximum = formatSettingRaw(setting, limits.max, image, identity, language);
    }
    return outcome;
}

} // namespace

EntryResult applyEntry(int setting, const QString& text, MemoryImage& image,
                       const ControllerIdentity& identity, int language) {
    const std::optional<int> typed = readEnteredNumber(setting, text, identity);
    if (!typed)
        return {false, std::nullopt,
                outcomeOf(EntryOutcome::Kind::NotANumber, setting, text, image, language)};
    const std::optional<int> raw = convertEntry(setting, *typed, image, identity);
    if (!raw)
        return {false, std::nullopt,
                outcomeOf(EntryOutcome::Kind::Refused, setting, text, image, language)};
    const SettingLimits limits = settingLimits(setting, image, identity);
    const int value = std::max(std::min(*raw, limits.max), limits.min);
    storeSettingRaw(setting, value, image);
    EntryResult result{
        true, std::nullopt,
        storedOutcome(setting, text, value != *raw, limits, image, identity, language)};
    if (settingDefinition(setting).entry == EntryRule::StateOfCharge)
        result.ampHours =
            batteryCapacityAh(image.at(ControllerAddress::BatteryCapacity)) * value / 100;
    return result;
}

bool togglesOnEdit(int setting) {
    const EntryRule rule = settingDefinition(setting).entry;
    return rule == EntryRule::Toggled || rule == EntryRule::Stepped;
}

void toggleSetting(int setting, MemoryImage& image) {
    const SettingDefinition& d = settingDefinition(setting);
    const int old = image.at(d.address);
    if (d.entry == EntryRule::Toggled)
        image.store(d.address, static_cast<std::uint8_t>(old ^ d.mask));
    else if (d.entry == EntryRule::Stepped)
        // BOST, EQUL, ABSV, FLOT and round again; bit 2 is cleared on the way.
        image.store(d.address, static_cast<std::uint8_t>(((old & 251) + 1) & 251));
}

bool takesNumber(int setting) {
    return !togglesOnEdit(setting) && settingDefinition(setting).entry != EntryRule::ProcessorReset;
}

bool entryRedrawsPage(int setting) {
    return settingDefinition(setting).redrawsPage;
}
