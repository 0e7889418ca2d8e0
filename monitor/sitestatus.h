#pragma once

#include "monitorconfig.h"
#include "sitereading.h"

#include "data/currentstate.h"
#include "data/identity.h"

#include <QDateTime>
#include <QJsonArray>
#include <map>
#include <optional>

// A good reading, decoded once for everything that publishes it.
struct Reading {
    QDateTime time;
    double seconds = 0;
    MemoryImage image;
    ControllerIdentity identity;
    CurrentState state;
    bool withStatus = false;
};

Reading decodeReading(const SiteReading& reading, const QDateTime& time, double seconds);

// What the monitor knows of one site: how its reads have gone and what it last read.
struct SiteStatus {
    SiteConfig config;
    bool up = false;                     // the last turn read the site
    quint64 reads = 0;                   // turns that ended, read or not
    std::map<QString, quint64> failures; // by reason label
    QDateTime lastTurn;
    double lastSeconds = 0;
    QString lastFailure; // why the last turn failed; empty after a good one
    std::optional<Reading> last;
    QJsonArray history; // the days of the last history read
    QDateTime historyTime;

    // Takes a turn's outcome in.
    void record(const SiteOutcome& outcome);
};
