#pragma once

#include <QString>

// What became of a value typed into a cell (or given on the command line), for the status bar:
// nothing to say when it was taken as typed.
struct EntryOutcome {
    enum class Kind {
        Taken,      // stored as typed
        Clamped,    // outside the limits: the nearest limit was stored
        Adjusted,   // stored as the nearest value the controller keeps
        NotANumber, // refused: the value is unchanged
        Refused,    // a number the row does not take: the value is unchanged
    };
    Kind kind = Kind::Taken;
    QString name;    // the row's name
    QString typed;   // as typed
    QString stored;  // the value now held, as shown (Taken, Clamped, Adjusted)
    QString minimum; // the limits, as shown (Clamped; Refused when the row has a range)
    QString maximum;
    QString unit;

    bool accepted() const {
        return kind == Kind::Taken || kind == Kind::Clamped || kind == Kind::Adjusted;
    }
};

// The sentence the status bar shows, in the user's language; empty for a value taken as typed.
QString entryMessage(const EntryOutcome& outcome, int language);

// " V" after a number, or nothing for a row without a unit.
QString unitAfterNumber(const QString& unit);

// A typed number with a decimal comma reads as one with a decimal point.
QString withDecimalPoint(const QString& typed);
