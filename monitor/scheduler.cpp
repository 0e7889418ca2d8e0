#include "scheduler.h"

#include "sitereader.h"

#include "platform/portmap.h"
#include "platform/tcpaddress.h"
#include "platform/wallclock.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

namespace {

constexpr int FirstRetrySeconds = 5;
constexpr qint64 SecondsPerDay = 24 * 3600;
constexpr int MsPerSecond = 1000;

} // namespace

int retryDelaySeconds(int failures, int everySeconds) {
    qint64 delay = FirstRetrySeconds;
    for (int n = 1; n < failures && delay < everySeconds; ++n)
        delay *= 2;
    return static_cast<int>(std::min<qint64>(delay, everySeconds));
}

bool historyDue(const QDateTime& lastHistory, const QDateTime& now, int everySeconds) {
    return !lastHistory.isValid() ||
           lastHistory.secsTo(now) >= std::max<qint64>(SecondsPerDay, everySeconds);
}

qint64 secondReadMs(int index, int count, int everySeconds) {
    return static_cast<qint64>(everySeconds) * MsPerSecond * (index + 1) / count;
}

QString lineKey(const QString& port) {
    if (const int number = PortMap::comNumberFromName(port); number != 0)
        return PortMap::defaultDevice(number);
    if (isTcpDevice(port))
        return port.toLower();
    const QString canonical = QFileInfo(port).canonicalFilePath();
    return canonical.isEmpty() ? port : canonical;
}

Scheduler::Scheduler(const std::vector<SiteConfig>& sites, TickTimerSource& timers,
                     const WallClock& clock, bool debug, QObject* parent)
    : QObject(parent), clock_(clock) {
    std::map<QString, int> lineOfKey;
    for (const SiteConfig& config : sites) {
        const int index = static_cast<int>(sites_.size());
        auto site = std::make_unique<Site>();
        site->config = config;
        const auto [found, added] =
            lineOfKey.try_emplace(lineKey(config.port), static_cast<int>(lines_.size()));
        if (added) {
            const int line = found->second;
            Line& made = lines_.emplace_back();
            made.reader = std::make_unique<SiteReader>(timers, clock, debug);
            connect(made.reader.get(), &SiteReader::finished, this,
                    [this, line](const SiteOutcome& outcome) { turnEnded(line, outcome); });
            connect(made.reader.get(), &SiteReader::traceLine, this,
                    [this, line](const QString& t) {
                        emit traceLine(lines_.at(static_cast<size_t>(line)).reading, t);
                    });
        }
        site->line = found->second;
        site->due.setSingleShot(true);
        connect(&site->due, &QTimer::timeout, this, [this, index] { becomeDue(index); });
        sites_.push_back(std::move(site));
    }
}

Scheduler::~Scheduler() = default;

void Scheduler::start() {
    elapsed_.start();
    const int count = static_cast<int>(sites_.size());
    for (int index = 0; index < count; ++index) {
        Site& site = *sites_.at(static_cast<size_t>(index));
        site.regularMs = secondReadMs(index, count, site.config.everySeconds);
        becomeDue(index);
    }
}

void Scheduler::readOnce() {
    once_ = true;
    onceLeft_ = static_cast<int>(sites_.size());
    start();
}

void Scheduler::becomeDue(int index) {
    if (stopping_)
        return;
    Site& site = *sites_.at(static_cast<size_t>(index));
    Line& line = lines_.at(static_cast<size_t>(site.line));
    line.waiting.push_back(index);
    startNext(site.line);
}

void Scheduler::startNext(int lineIndex) {
    Line& line = lines_.at(static_cast<size_t>(lineIndex));
    if (line.reading >= 0)
        return;
    // Sites of one line follow each other on the open line; an adapter may not take a new
    // connection at once after the last one closed.
    if (line.waiting.empty() || stopping_)
        return line.reader->release();
    line.reading = line.waiting.front();
    line.waiting.pop_front();
    Site& site = *sites_.at(static_cast<size_t>(line.reading));
    const bool history = site.config.wants(SiteRead::History) &&
                         historyDue(site.lastHistory, clock_.now(), site.config.everySeconds);
    line.reader->read(site.config, history);
}

void Scheduler::turnEnded(int lineIndex, const SiteOutcome& outcome) {
    Line& line = lines_.at(static_cast<size_t>(lineIndex));
    const int index = line.reading;
    line.reading = -1;
    Site& site = *sites_.at(static_cast<size_t>(index));
    if (const auto* reading = std::get_if<SiteReading>(&outcome.result);
        reading != nullptr && reading->withHistory)
        site.lastHistory = outcome.ended;
    if (!once_ && !stopping_)
        scheduleNext(site, outcome);
    emit siteRead(index, outcome);
    if (once_) {
        onceAllRead_ = onceAllRead_ && outcome.read();
        --onceLeft_;
        checkOnceDone();
    }
    startNext(lineIndex);
    checkStopped();
}

void Scheduler::scheduleNext(Site& site, const SiteOutcome& outcome) {
    if (outcome.read()) {
        site.failures = 0;
        // Back in its rhythm, past the reads that a long turn or a failure has missed.
        const qint64 now = elapsed_.elapsed();
        while (site.regularMs <= now)
            site.regularMs += static_cast<qint64>(site.config.everySeconds) * MsPerSecond;
        site.due.start(static_cast<int>(site.regularMs - now));
        return;
    }
    ++site.failures;
    site.due.start(retryDelaySeconds(site.failures, site.config.everySeconds) * MsPerSecond);
}

void Scheduler::checkOnceDone() {
    if (onceLeft_ == 0)
        emit allReadOnce(onceAllRead_);
}

void Scheduler::stop() {
    stopping_ = true;
    for (auto& site : sites_)
        site->due.stop();
    for (Line& line : lines_) {
        line.waiting.clear();
        line.reader->stop();
    }
    // Said once the caller has had a chance to listen.
    QMetaObject::invokeMethod(this, &Scheduler::checkStopped, Qt::QueuedConnection);
}

void Scheduler::checkStopped() {
    if (!stopping_ || stopSaid_)
        return;
    const bool reading = std::any_of(lines_.begin(), lines_.end(),
                                     [](const Line& line) { return line.reading >= 0; });
    if (!reading) {
        stopSaid_ = true;
        emit stopped();
    }
}

void Scheduler::abandon() {
    for (Line& line : lines_) {
        line.reader->abandon();
        line.reading = -1;
    }
}
