#pragma once

#include "data/memoryimage.h"
#include "settings/settingsentry.h"

#include <QString>
#include <vector>

// Whether the whole settings list may be sent: every byte of RAM 64..94 read from this
// controller, loaded from a file or typed on a known one, and every setting in it within its
// limits for the model read from the controller in this connection.
struct WholeListCheck {
    struct OutOfRange {
        int setting;
        SettingLimits limits;
    };
    bool modelUnknown = false;          // the controller's identity was not read in this connection
    std::vector<int> unknown;           // settings of the list with a byte nobody read or loaded
    std::vector<OutOfRange> outOfRange; // settings outside their limits

    bool ok() const { return !modelUnknown && unknown.empty() && outOfRange.empty(); }
};

// `shown` is the image as the user sees it, edits in place.
WholeListCheck checkWholeList(const MemoryImage& shown);
// The same against the widest limits any controller has, before any is read: a list refused
// here would be refused by every controller.
WholeListCheck checkWholeListForAnyController(const MemoryImage& shown);

// Why the list is not sent, a line for each setting (with the value and its limits when it
// is out of range), in the user's language.
QString wholeListRefusal(const WholeListCheck& check, const MemoryImage& shown, int language);
