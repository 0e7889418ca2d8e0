#include "sitestatus.h"

#include "data/historyjson.h"

Reading decodeReading(const SiteReading& reading, const QDateTime& time, double seconds) {
    Reading decoded{time, seconds, reading.image, {}, {}, reading.withStatus};
    decoded.state = decodeCurrentState(decoded.image, decoded.identity);
    return decoded;
}

void SiteStatus::record(const SiteOutcome& outcome) {
    ++reads;
    lastTurn = outcome.ended;
    lastSeconds = outcome.seconds;
    if (const auto* failure = std::get_if<ReadFailure>(&outcome.result)) {
        up = false;
        ++failures[reasonLabel(failure->reason)];
        lastFailure = failure->detail;
        return;
    }
    const auto& reading = std::get<SiteReading>(outcome.result);
    up = true;
    lastFailure.clear();
    last = decodeReading(reading, outcome.ended, outcome.seconds);
    if (reading.withHistory) {
        history = historyDaysJson(reading.image);
        historyTime = outcome.ended;
    }
}
