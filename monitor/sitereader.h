#pragma once

#include "monitorconfig.h"
#include "sitereading.h"

#include <QObject>
#include <memory>

class TickTimerSource;
class WallClock;

// One line (a serial port, a network adapter or a modem) and the controller link on it: reads
// one site at a time and hands back what it read, or why it could not. A modem site is dialled,
// read and hung up. The link itself stays inside; this is the monitor's one use of it.
class SiteReader : public QObject {
    Q_OBJECT
public:
    SiteReader(TickTimerSource& timers, const WallClock& clock, bool debug,
               QObject* parent = nullptr);
    ~SiteReader() override;

    bool isReading() const;
    // Reads the site (the history too when asked); finished comes once, later, also when the
    // read could not start.
    void read(const SiteConfig& site, bool withHistory);
    // The monitor is shutting down: the sequence that runs is finished, nothing more is read,
    // and a call is hung up before finished comes.
    void stop();
    // Closes the line at once; finished does not come for a read that was running.
    void abandon();
    // No site waits for the line: it is closed until the next read opens it again, so that an
    // idle line costs the event loop nothing.
    void release();

signals:
    void finished(const SiteOutcome& outcome);
    // With debug: every byte on the wire.
    void traceLine(const QString& line);

private:
    struct Line;
    std::unique_ptr<Line> line_;
};
