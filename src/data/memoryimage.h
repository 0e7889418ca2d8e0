#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

// Where a byte of the image came from.
enum class ByteOrigin : std::uint8_t {
    Unknown, // never read, nor loaded: the byte is a zero and means nothing
    Read,    // the controller sent it in this connection
    File,    // a settings file was loaded
    Typed,   // a value typed by the user and not yet sent (only in an edited copy)
};

// What has been read of the controller, indexed by controller address: 0..255 RAM,
// 256..511 EEPROM address + 256. Every byte remembers where it came from, so that nothing is
// shown, sent or recorded from a byte nobody read. Values typed by the user are kept apart as
// edits until a reading of their address replaces them.
class MemoryImage {
public:
    static constexpr int Size = 512;
    static constexpr int EepromBase = 256;
    // The site of readings taken without site frames.
    static constexpr int NoSite = -1;

    std::uint8_t at(int address) const { return bytes_.at(index(address)); }
    ByteOrigin origin(int address) const { return origins_.at(index(address)); }
    bool isKnown(int address) const { return origin(address) != ByteOrigin::Unknown; }
    bool wasRead(int address) const { return origin(address) == ByteOrigin::Read; }
    bool allKnown(std::initializer_list<int> addresses) const {
        for (const int address : addresses)
            if (!isKnown(address))
                return false;
        return true;
    }
    // Little-endian 16-bit value of the pair low, low + 1.
    int word(int lowAddress) const { return at(lowAddress) + 256 * at(lowAddress + 1); }

    // A byte the controller at `site` sent and the engine accepted. Readings of two sites are
    // never mixed: the first from another site forgets everything held before. A reading
    // replaces any edit of its address.
    void storeReading(int address, std::uint8_t value, int site = NoSite);
    // The site the readings were taken from, if any were.
    std::optional<int> readSite() const { return readSite_; }
    // Counts every reading stored; a reader notes it to tell later readings from earlier ones.
    std::uint64_t readingCount() const { return readings_; }
    // A copy that knows only the readings stored since `count` (what else it held is unknown).
    MemoryImage readingsSince(std::uint64_t count) const;

    // A settings file's 512 bytes: all known, none read. Pending edits are dropped; what the
    // controller's identity bytes read in this connection stays remembered apart.
    void loadFile(const std::array<std::uint8_t, Size>& bytes);
    // Nothing known, as at start: the far end changed. The count of readings goes on.
    void clear();
    const std::array<std::uint8_t, Size>& bytes() const { return bytes_; }

    // The model byte (address 0) and system voltage code (address 93) as last read from the
    // controller in this connection; a loaded file does not change them.
    std::optional<std::uint8_t> modelReading() const { return modelReading_; }
    std::optional<std::uint8_t> systemCodeReading() const { return systemCodeReading_; }

    // A byte as typed: in an edited copy it replaces the byte and counts as Typed.
    void store(int address, std::uint8_t value) {
        bytes_.at(index(address)) = value;
        origins_.at(index(address)) = ByteOrigin::Typed;
    }
    // Edits: typed values waiting to be sent, kept apart from what the controller holds.
    bool hasEdit(int address) const { return edited_.test(index(address)); }
    bool hasEdits() const { return edited_.any(); }
    // The value the user sees: the edit, or what is held.
    std::uint8_t shown(int address) const {
        return hasEdit(address) ? edits_.at(index(address)) : at(address);
    }
    // A copy with the edits in place of the bytes they change, each of them Typed.
    MemoryImage edited() const;
    // Takes the Typed bytes of an edited copy as this image's edits.
    void keepEdits(const MemoryImage& editedCopy);
    void dropEdit(int address) { edited_.reset(index(address)); }
    void dropEdits() { edited_.reset(); }

private:
    static std::size_t index(int address) { return static_cast<std::size_t>(address); }

    std::array<std::uint8_t, Size> bytes_{};
    std::array<ByteOrigin, Size> origins_{};
    std::array<std::uint64_t, Size> readingNumbers_{};
    std::array<std::uint8_t, Size> edits_{};
    std::bitset<Size> edited_;
    std::optional<int> readSite_;
    std::uint64_t readings_ = 0;
    std::optional<std::uint8_t> modelReading_;
    std::optional<std::uint8_t> systemCodeReading_;
};

// The alarm unit's EEPROM 0..20.
class AlarmUnitImage {
public:
    static constexpr int Size = 21;
    std::uint8_t at(int index) const { return bytes_.at(static_cast<std::size_t>(index)); }
    // A byte of the programmer's own: what is about to be written.
    void store(int index, std::uint8_t value) {
        bytes_.at(static_cast<std::size_t>(index)) = value;
    }
    // A byte the unit sent, remembered as read like those of the controller's image.
    void storeReading(int index, std::uint8_t value) {
        store(index, value);
        read_.set(static_cast<std::size_t>(index));
    }
    bool wasRead(int index) const { return read_.test(static_cast<std::size_t>(index)); }
    // Every byte has been read: only then do the unit's values mean anything.
    bool complete() const { return read_.all(); }
    void clear() { *this = AlarmUnitImage{}; }
    const std::array<std::uint8_t, Size>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
    std::bitset<Size> read_;
};

// Current and status: set when a read sequence of the kind ends (also in failure); nothing clears
// them. Settings pages 1..5 (index 0..4) and calibration: set once drawn from a read that did not
// fail, or when a settings file is loaded; cleared when the site changes or a modem connection
// ends.
struct DataValidFlags {
    bool CurrentDataValid = false;
    bool StatusDataValid = false;
    std::array<bool, 5> SettingsPageValid{};
    bool CalibrationValid = false;

    // The settings pages and the calibration have to be read again before they are shown.
    void forgetSettings() {
        SettingsPageValid.fill(false);
        CalibrationValid = false;
    }
};
