#pragma once

#include "data/identity.h"
#include "data/memoryimage.h"

#include <QString>

#include <optional>

// The text entry (0..65) whose name, unit and limits apply to a setting now: settings 30, 32,
// 35, 42 and 44 follow the controller's modes (their own entry while the mode is unknown).
int textEntry(int setting, const MemoryImage& image);

QString rowName(int setting, const MemoryImage& image, int language);
QString rowUnit(int setting, const MemoryImage& image, int language);
// The display text of the setting's raw value, by the given identity.
QString formatSetting(int setting, const MemoryImage& image, const ControllerIdentity& identity,
                      int language);
// The display text of a raw value of the setting, as if the image held it.
QString formatSettingRaw(int setting, int raw, const MemoryImage& image,
                         const ControllerIdentity& identity, int language);

// Whether every byte the setting's value is shown from is known: its own, the mode it follows
// and, for the rows shown by the system voltage, the identity.
bool settingKnown(int setting, const MemoryImage& image);
bool settingNeedsIdentity(int setting);
// The display text of the setting, or nothing while a byte it depends on is unknown.
std::optional<QString> knownSettingText(int setting, const MemoryImage& image, int language);

// One row of a settings page as the window shows it; no value while it is unknown.
struct SettingRowTexts {
    QString name;
    std::optional<QString> value;
    QString unit;
};
SettingRowTexts settingRowTexts(int setting, const MemoryImage& image, int language);
