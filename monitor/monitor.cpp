#include "monitor.h"

#include <cstdio>

namespace {

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

} // namespace

Monitor::Monitor(const MonitorConfig& config, TickTimerSource& timers, const WallClock& clock,
                 bool debug, QObject* parent)
    : QObject(parent), scheduler_(config.sites, timers, clock, debug), debug_(debug) {
    for (const SiteConfig& site : config.sites) {
        SiteStatus& status = sites_.emplace_back();
        status.config = site;
    }
    connect(&scheduler_, &Scheduler::siteRead, this, &Monitor::siteRead);
    connect(&scheduler_, &Scheduler::allReadOnce, this,
            [this](bool allRead) { endReads(allRead ? 0 : 1); });
    // Stopped before every site was read once, a --once run did not read them all.
    connect(&scheduler_, &Scheduler::stopped, this, [this] { endReads(once_ ? 1 : 0); });
    connect(&scheduler_, &Scheduler::traceLine, this, [this](int site, const QString& line) {
        const QString name =
            site >= 0 ? sites_.at(static_cast<size_t>(site)).config.name : QString();
        printLine(QStringLiteral("%1: %2").arg(name, line));
    });
    deadline_.setSingleShot(true);
    deadline_.setInterval(StopDeadlineMs);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        printLine(
            QStringLiteral("reads still running after %1 s: given up").arg(StopDeadlineMs / 1000));
        scheduler_.abandon();
        endReads(once_ ? 1 : 0);
    });
}

void Monitor::start() {
    scheduler_.start();
}

void Monitor::readOnce() {
    once_ = true;
    scheduler_.readOnce();
}

void Monitor::stop() {
    if (over_ || deadline_.isActive())
        return;
    deadline_.start();
    scheduler_.stop();
}

void Monitor::siteRead(int site, const SiteOutcome& outcome) {
    // A turn cut short by the stop says nothing about the site.
    if (const auto* failure = std::get_if<ReadFailure>(&outcome.result);
        failure != nullptr && failure->reason == ReadFailureReason::Stopped)
        return;
    SiteStatus& status = sites_.at(static_cast<size_t>(site));
    // A first turn counts as a change from down.
    const bool wasUp = status.up;
    const bool first = status.reads == 0;
    status.record(outcome);
    if (debug_ || first || wasUp != status.up)
        say(site, outcome, wasUp);
    emit siteUpdated(site);
}

// Each change between read and not read, and with --debug every turn.
void Monitor::say(int site, const SiteOutcome& outcome, bool wasUp) {
    const SiteStatus& status = sites_.at(static_cast<size_t>(site));
    if (status.up) {
        printLine(QStringLiteral("%1: %2 (%3, %4 s)")
                      .arg(status.config.name,
                           wasUp ? QStringLiteral("read") : QStringLiteral("read, up"))
                      .arg(status.last->identity.ModelText)
                      .arg(outcome.seconds, 0, 'f', 2));
        return;
    }
    printLine(QStringLiteral("%1: not read, down (%2): %3")
                  .arg(status.config.name,
                       reasonLabel(std::get<ReadFailure>(outcome.result).reason),
                       status.lastFailure));
}

void Monitor::endReads(int exitCode) {
    if (over_)
        return;
    over_ = true;
    deadline_.stop();
    emit readsOver(exitCode);
}
