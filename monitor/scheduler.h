#pragma once

#include "monitorconfig.h"
#include "sitereading.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

class SiteReader;
class TickTimerSource;
class WallClock;

// Seconds until a site that has failed `failures` times in a row is tried again: 5 s, doubling,
// never more than its every.
int retryDelaySeconds(int failures, int everySeconds);
// The history is read at most once a day, or at every read when reads are a day or more apart.
bool historyDue(const QDateTime& lastHistory, const QDateTime& now, int everySeconds);
// Sites on the same line take turns: a COMn and the device it stands for, or two names of one
// device, are one line.
QString lineKey(const QString& port);
// When the index-th of `count` sites is read the second time, in milliseconds after the first:
// the sites' rhythms are spread over their every, so that their reads do not all fall at once.
qint64 secondReadMs(int index, int count, int everySeconds);

// Reads every site on its schedule: each line (port, adapter or modem) has its own link, lines
// are read side by side, and the sites of one line take turns. A site that fails is tried again
// sooner, backing off to its every; it never holds up the others.
class Scheduler : public QObject {
    Q_OBJECT
public:
    Scheduler(const std::vector<SiteConfig>& sites, TickTimerSource& timers, const WallClock& clock,
              bool debug, QObject* parent = nullptr);
    ~Scheduler() override;

    // Every site now, then on its schedule (the sites spread over their every), until stop.
    void start();
    // Every site once, without retries; allReadOnce tells how it went.
    void readOnce();
    // No read starts any more; the running ones finish (a call is hung up), then stopped.
    void stop();
    // Closes every line at once, whatever runs.
    void abandon();
    int lineCount() const { return static_cast<int>(lines_.size()); }

signals:
    void siteRead(int site, const SiteOutcome& outcome);
    void allReadOnce(bool allRead);
    void stopped();
    void traceLine(int site, const QString& line);

private:
    struct Site {
        SiteConfig config;
        int line = 0;
        QTimer due;
        qint64 regularMs = 0; // the next read in the site's own rhythm, on the scheduler's clock
        int failures = 0;
        QDateTime lastHistory;
    };
    struct Line {
        std::unique_ptr<SiteReader> reader;
        std::deque<int> waiting;
        int reading = -1;
    };

    void becomeDue(int site);
    void startNext(int line);
    void turnEnded(int line, const SiteOutcome& outcome);
    void scheduleNext(Site& site, const SiteOutcome& outcome);
    void checkOnceDone();
    void checkStopped();

    const WallClock& clock_;
    QElapsedTimer elapsed_;
    std::vector<std::unique_ptr<Site>> sites_;
    std::vector<Line> lines_;
    bool once_ = false;
    bool stopping_ = false;
    bool stopSaid_ = false;
    int onceLeft_ = 0;
    bool onceAllRead_ = true;
};
