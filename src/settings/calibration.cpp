#include "settings/calibration.h"

#include "data/controlleraddresses.h"
#include "data/reporttexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<int, 14> RamByIndex{33,  34,  35,  36,  214, 215, 218,
                                         219, 230, 231, 234, 235, 238, 239};

bool sharesSignByte(int channel) {
    return channel < 3;
}

int nibbleAddress(int channel) {
    return ControllerAddress::FirstCalibrationNibbles + channel;
}

bool bitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

std::uint8_t withBit(int byte, int bit, bool set) {
    return static_cast<std::uint8_t>(set ? byte | (1 << bit) : byte & ~(1 << bit));
}

// Channels 0..2: the value's low four bits into one nibble, its sign into byte 33. The gain's
// sign bit is set for values of 0 and more; the offset's the other way round.
void storeNibbleValue(MemoryImage& image, int channel, CalibrationPart part, int value) {
    const int address = nibbleAddress(channel);
    const int old = image.at(address);
    const int bits = value & 15;
    const bool gain = part == CalibrationPart::Gain;
    image.store(address,
                static_cast<std::uint8_t>(gain ? (old & 240) | bits : (old & 15) | bits << 4));
    const int signBit = gain ? channel : 4 + channel;
    const bool set = gain ? value >= 0 : value < 0;
    image.store(ControllerAddress::CalibrationSigns,
                withBit(image.at(ControllerAddress::CalibrationSigns), signBit, set));
}

// A typed number, whole or not; nothing for text that is none.
std::optional<double> typedNumber(const QString& text) {
    bool ok = false;
    const double value = withDecimalPoint(text.trimmed()).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

EntryOutcome outcomeOf(EntryOutcome::Kind kind, int channel, CalibrationPart part,
                       const QString& text, int language) {
    EntryOutcome outcome;
    outcome.kind = kind;
    outcome.name = calibrationCellName(channel, part, language);
    outcome.typed = text.trimmed();
    return outcome;
}

// The range a part of a channel takes, as lowest and one above the highest.
std::pair<int, int> rangeOf(int channel, CalibrationPart part) {
    if (sharesSignByte(channel))
        return {-16, 16};
    return part == CalibrationPart::Gain ? std::pair{-32, 32} : std::pair{-128, 128};
}

void storeValue(MemoryImage& image, int channel, CalibrationPart part, int value) {
    if (sharesSignByte(channel))
        storeNibbleValue(image, channel, part, value);
    else if (part == CalibrationPart::Gain)
        image.store(calibrationRamAddress(calibrationIndex(channel, part)),
                    static_cast<std::uint8_t>(value + 32));
    else
        image.store(calibrationRamAddress(calibrationIndex(channel, part)),
                    static_cast<std::uint8_t>(value & 255));
}

// Gains are clamped to their range, offsets refused outside theirs.
CalibrationEntry storeTyped(MemoryImage& image, int channel, CalibrationPart part,
                            const QString& text, int language) {
    const std::optional<double> typed = typedNumber(text);
    if (!typed)
        return {std::nullopt,
                outcomeOf(EntryOutcome::Kind::NotANumber, channel, part, text, language)};
    const auto [lowest, end] = rangeOf(channel, part);
    EntryOutcome refused = outcomeOf(EntryOutcome::Kind::Refused, channel, part, text, language);
    refused.minimum = QString::number(lowest);
    refused.maximum = QString::number(end - 1);
    if (*typed != std::trunc(*typed))
        return {std::nullopt, refused};
    const bool clamps = part == CalibrationPart::Gain;
    if (!clamps && (*typed < lowest || *typed >= end))
        return {std::nullopt, refused};
    const int value = static_cast<int>(std::clamp<double>(*typed, lowest, end - 1));
    storeValue(image, channel, part, value);
    EntryOutcome outcome = refused;
    outcome.kind = value != *typed ? EntryOutcome::Kind::Clamped : EntryOutcome::Kind::Taken;
    outcome.stored = QString::number(value);
    return {value, outcome};
}

} // namespace

int calibrationRamAddress(int nonVolatileIndex) {
    return RamByIndex.at(static_cast<std::size_t>(nonVolatileIndex));
}

int calibrationIndex(int channel, CalibrationPart part) {
    if (sharesSignByte(channel))
        return channel + 1;
    return part == CalibrationPart::Gain ? 2 * channel - 1 : 2 * channel - 2;
}

int calibrationGain(const MemoryImage& image, int channel) {
    if (sharesSignByte(channel)) {
        const int n = image.at(nibbleAddress(channel)) & 15;
        return bitSet(image.at(ControllerAddress::CalibrationSigns), channel) ? n : n - 16;
    }
    const int address = calibrationRamAddress(calibrationIndex(channel, CalibrationPart::Gain));
    return (image.at(address) & 63) - 32;
}

int calibrationOffset(const MemoryImage& image, int channel) {
    if (sharesSignByte(channel)) {
        const int n = image.at(nibbleAddress(channel)) >> 4;
        return bitSet(image.at(ControllerAddress::CalibrationSigns), 4 + channel) ? n - 16 : n;
    }
    const int address = calibrationRamAddress(calibrationIndex(channel, CalibrationPart::Offset));
    return static_cast<std::int8_t>(image.at(address));
}

int calibrationValue(const MemoryImage& image, int channel, CalibrationPart part) {
    return part == CalibrationPart::Gain ? calibrationGain(image, channel)
                                         : calibrationOffset(image, channel);
}

QString calibrationText(int value) {
    return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

std::optional<int> knownCalibrationValue(const MemoryImage& image, int channel,
                                         CalibrationPart part) {
    const bool known =
        sharesSignByte(channel)
            ? image.allKnown({ControllerAddress::CalibrationSigns, nibbleAddress(channel)})
            : image.isKnown(calibrationRamAddress(calibrationIndex(channel, part)));
    return known ? std::optional(calibrationValue(image, channel, part)) : std::nullopt;
}

QString calibrationCellName(int channel, CalibrationPart part, int language) {
    return text(CalibrationChannelNames.at(static_cast<std::size_t>(channel)), language) +
           QLatin1Char(' ') +
           text(part == CalibrationPart::Gain ? ReportText::Gain : ReportText::Offset, language);
}

CalibrationEntry storeCalibrationGain(MemoryImage& image, int channel, const QString& text,
                                      int language) {
    return storeTyped(image, channel, CalibrationPart::Gain, text, language);
}

CalibrationEntry storeCalibrationOffset(MemoryImage& image, int channel, const QString& text,
                                        int language) {
    return storeTyped(image, channel, CalibrationPart::Offset, text, language);
}
