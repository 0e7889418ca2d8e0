#pragma once

#include "data/memoryimage.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The VXA alarm unit's 21 configuration bytes and the nine values the programmer shows for them:
// system voltage, baud rate, six voltage thresholds and a delay time or mode number.
namespace AlarmUnit {
constexpr int Rows = 9; // value rows 1..9
constexpr int VoltageRow = 1, BaudRow = 2, FirstThresholdRow = 3, LastThresholdRow = 8,
              DelayRow = 9;
constexpr int FirstThreshold = 8; // bytes 8..13 hold rows 3..8
constexpr int DelayByte = 14;
constexpr int ChecksumByte = 15;
constexpr int FirstConfigurationCopy = 16; // bytes 16..20: five copies of one byte
constexpr int ConfigurationCopies = 5;
} // namespace AlarmUnit

// The texts of value rows 1..9, as the grid shows them.
class AlarmUnitValues {
public:
    const QString& row(int row) const { return rows_.at(index(row)); }
    void setRow(int row, const QString& text) { rows_.at(index(row)) = text; }

private:
    static std::size_t index(int row) { return static_cast<std::size_t>(row - 1); }
    std::array<QString, AlarmUnit::Rows> rows_;
};

// What the image says: the nine texts and whether its checksum holds.
struct AlarmUnitDisplay {
    AlarmUnitValues values;
    bool checksumOk = false;
};

// (sum of bytes 0..14) mod 256.
std::uint8_t alarmUnitChecksum(const AlarmUnitImage& image);
// The configuration byte: each bit set when more than two of the five copies have it.
int majorityConfiguration(const AlarmUnitImage& image);

// The image as the grid shows it.
AlarmUnitDisplay Vxatodis(const AlarmUnitImage& image);
// The shown values back into the image, with the configuration copies and the checksum; bytes
// 0..7 stay as they are.
void distovxa(const AlarmUnitValues& values, AlarmUnitImage& image);

// What a text typed into a value row becomes, as the row keeps and shows it. A decimal comma
// counts as the point.
QString normaliseAlarmUnitEntry(int row, const QString& typed);
// Whether the text is a number at all; anything else is refused before the row's rules apply.
bool isAlarmUnitNumber(const QString& typed);
// Whether the row keeps the typed number as it stands: a number its rules do not change.
bool alarmUnitEntryExact(int row, const QString& typed);

// The voltage code (0..4) the values' system voltage row gives.
int alarmUnitVoltageCode(const AlarmUnitValues& values);
// The values a row takes, in words ("12, 24, 32, 36 or 48", "0.0 to 25.5 V", "0 to 255"); the
// thresholds' top is what a unit of that voltage code can hold.
QString alarmUnitRowRange(int row, int voltageCode);
// The threshold rows whose value a unit of the values' voltage cannot hold (more than one byte).
std::vector<int> unheldThresholdRows(const AlarmUnitValues& values);
// The rows whose bytes differ between two images: the configuration's voltage and baud bits,
// the thresholds, the delay.
std::vector<int> changedAlarmUnitRows(const AlarmUnitImage& before, const AlarmUnitImage& after);
