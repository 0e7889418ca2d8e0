#pragma once

#include "data/identity.h"
#include "data/memoryimage.h"
#include "link/writeoperands.h"
#include "settings/calibration.h"
#include "settings/entryoutcome.h"

#include <QString>

// What committing a settings value cell did.
struct SettingCommit {
    bool accepted = false;   // the image holds the new value
    bool sendArmed = false;  // a single-change write is prepared
    bool redrawPage = false; // other rows of the page now read differently
    EntryOutcome outcome;    // what became of the text
};

// Commits the text of a settings row into an edited copy of the image: toggled rows and the
// reset row as they stand, the others through the typed value. A refused entry changes
// nothing and arms nothing: what is sent is always what the cell shows.
SettingCommit commitSetting(int setting, const QString& text, MemoryImage& image,
                            const ControllerIdentity& identity, WriteOperands& write,
                            int language = 0);

// Commits a typed gain or offset; the value stored, or nothing when the entry was refused.
CalibrationEntry commitCalibration(int channel, CalibrationPart part, const QString& text,
                                   MemoryImage& image, WriteOperands& write, int language = 0);
