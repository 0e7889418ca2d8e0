#include "settings/settingscommit.h"

#include "settings/settingscatalogue.h"
#include "settings/settingsentry.h"
#include "settings/singlechangewrite.h"

SettingCommit commitSetting(int setting, const QString& text, MemoryImage& image,
                            const ControllerIdentity& identity, WriteOperands& write,
                            int language) {
    if (!takesNumber(setting)) {
        prepareSettingWrite(write, setting, image);
        return {true, true, false, {}};
    }
    const EntryResult entry = applyEntry(setting, text, image, identity, language);
    if (!entry.accepted)
        return {false, false, false, entry.outcome};
    if (entry.ampHours)
        write.AhValue = *entry.ampHours;
    prepareSettingWrite(write, setting, image);
    return {true, true, entryRedrawsPage(setting), entry.outcome};
}

CalibrationEntry commitCalibration(int channel, CalibrationPart part, const QString& text,
                                   MemoryImage& image, WriteOperands& write, int language) {
    const CalibrationEntry entry = part == CalibrationPart::Gain
                                       ? storeCalibrationGain(image, channel, text, language)
                                       : storeCalibrationOffset(image, channel, text, language);
    if (entry.value)
        prepareCalibrationWrite(write, channel, part, image);
    return entry;
}
