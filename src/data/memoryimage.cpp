#include "data/memoryimage.h"

#include "data/controlleraddresses.h"

void MemoryImage::storeReading(int address, std::uint8_t value, int site) {
    if (readSite_ && *readSite_ != site)
        clear();
    readSite_ = site;
    const std::size_t i = index(address);
    bytes_.at(i) = value;
    origins_.at(i) = ByteOrigin::Read;
    readingNumbers_.at(i) = ++readings_;
    edited_.reset(i);
    if (address == ControllerAddress::ModelAndVersion)
        modelReading_ = value;
    if (address == ControllerAddress::SystemVoltageCode)
        systemCodeReading_ = value;
}

void MemoryImage::clear() {
    const std::uint64_t readings = readings_;
    *this = MemoryImage{};
    readings_ = readings;
}

MemoryImage MemoryImage::readingsSince(std::uint64_t count) const {
    MemoryImage copy = *this;
    for (std::size_t i = 0; i < origins_.size(); ++i)
        if (origins_[i] != ByteOrigin::Read || readingNumbers_[i] <= count)
            copy.origins_[i] = ByteOrigin::Unknown;
    copy.edited_.reset();
    return copy;
}

void MemoryImage::loadFile(const std::array<std::uint8_t, Size>& bytes) {
    bytes_ = bytes;
    origins_.fill(ByteOrigin::File);
    edited_.reset();
}

MemoryImage MemoryImage::edited() const {
    MemoryImage copy = *this;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (edited_.test(i)) {
            copy.bytes_[i] = edits_[i];
            copy.origins_[i] = ByteOrigin::Typed;
        }
    copy.edited_.reset();
    return copy;
}

void MemoryImage::keepEdits(const MemoryImage& editedCopy) {
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (editedCopy.origins_[i] == ByteOrigin::Typed) {
            edits_[i] = editedCopy.bytes_[i];
            edited_.set(i);
        }
}
