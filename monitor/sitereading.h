#pragma once

#include "data/memoryimage.h"

#include <QDateTime>
#include <QString>
#include <variant>

// Why a site could not be read; each has a label for the metrics.
enum class ReadFailureReason {
    Port,        // the port could not be opened or used
    Dial,        // the modem did not connect
    Timeout,     // the controller did not reply
    Mismatch,    // the readings of an address did not agree
    NoData,      // the replies carried no data byte
    PortLost,    // the port went away during the read
    CarrierLost, // the modem connection ended during the read
    Stopped,     // the monitor was shutting down
};

// "port", "dial", "timeout", "mismatch", "no_data", "port_lost", "carrier_lost", "stopped".
QString reasonLabel(ReadFailureReason reason);

struct ReadFailure {
    ReadFailureReason reason = ReadFailureReason::Port;
    QString detail; // what the link or the system said, in English
};

// Every sequence asked for completed: the bytes the controller sent.
struct SiteReading {
    MemoryImage image;
    bool withStatus = false;
    bool withHistory = false;
};

// How one turn of a site ended.
struct SiteOutcome {
    QDateTime ended;
    double seconds = 0; // the site's own turn: dialling and reading, without waiting for the line
    std::variant<SiteReading, ReadFailure> result;

    bool read() const { return std::holds_alternative<SiteReading>(result); }
};
