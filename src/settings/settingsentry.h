#pragma once

#include "data/identity.h"
#include "data/memoryimage.h"
#include "settings/entryoutcome.h"

#include <QString>
#include <optional>

// What applying a typed value did.
struct EntryResult {
    bool accepted = false;
    // Setting 47: the state-of-charge amp-hours of the new percentage and the battery capacity.
    std::optional<int> ampHours;
    // What became of the text, with the names and values in the given language.
    EntryOutcome outcome;
};

// Reads, converts, clamps and stores a typed value of a setting that takes a number. An invalid
// entry stores nothing; a value out of range is clamped, and the outcome says so and to what.
EntryResult applyEntry(int setting, const QString& text, MemoryImage& image,
                       const ControllerIdentity& identity, int language = 0);

// The raw limits a setting's entries are clamped to, for this model and system voltage and the
// modes the image holds; the rows that take no number have none (0 and 0).
struct SettingLimits {
    int min;
    int max;
};
SettingLimits settingLimits(int setting, const MemoryImage& image,
                            const ControllerIdentity& identity);

// The number as typed: a decimal number (a decimal comma counts as the point), its whole part
// and, for settings held in tenths, one fraction digit (truncated, never rounded); negatives
// become 0. Nothing for text that is no decimal number or that makes the reserved 30000.
std::optional<int> readEnteredNumber(int setting, const QString& text,
                                     const ControllerIdentity& identity);

// Settings 3, 4 and 40 flip their bit and setting 8 steps the regulator state, in the image, as
// soon as their editor opens.
bool togglesOnEdit(int setting);
void toggleSetting(int setting, MemoryImage& image);

// False for the rows committed without a number: the toggled ones and the processor reset.
bool takesNumber(int setting);

// After an accepted entry of these settings the other rows of the page read differently.
bool entryRedrawsPage(int setting);
