#pragma once

#include "monitorconfig.h"
#include "scheduler.h"
#include "sitestatus.h"

#include <QObject>
#include <QTimer>
#include <vector>

// The schedule of reads and what is known of each site, with what it says on standard error.
// Publishers listen to siteUpdated and read sites().
class Monitor : public QObject {
    Q_OBJECT
public:
    Monitor(const MonitorConfig& config, TickTimerSource& timers, const WallClock& clock,
            bool debug, QObject* parent = nullptr);

    const std::vector<SiteStatus>& sites() const { return sites_; }

    // Reads every site on its schedule until stop.
    void start();
    // Reads every site once: readsOver(0) when all were read, readsOver(1) otherwise.
    void readOnce();
    // Finishes the running reads (hanging up any call), then readsOver(0) (1 when a --once run
    // had not read every site). Reads still running after StopDeadlineMs are given up.
    void stop();

    static constexpr int StopDeadlineMs = 30000;

signals:
    void siteUpdated(int site);
    // No more reads: the program may end with this code once the publishers have delivered.
    void readsOver(int exitCode);

private:
    void siteRead(int site, const SiteOutcome& outcome);
    void say(int site, const SiteOutcome& outcome, bool wasUp);
    void endReads(int exitCode);

    std::vector<SiteStatus> sites_;
    Scheduler scheduler_;
    bool debug_;
    QTimer deadline_;
    bool once_ = false;
    bool over_ = false;
};
