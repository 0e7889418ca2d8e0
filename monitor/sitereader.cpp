#include "sitereader.h"

#include "link/controllerlink.h"
#include "link/portfailuretexts.h"
#include "link/readfailuretexts.h"
#include "platform/qt/deviceport.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

constexpr int English = 0;
constexpr int ConnectWaitMs = 60000;
// The hang-up takes about 6 s of ticks; a modem that never lets go is left after this.
constexpr int HangupWaitMs = 15000;
constexpr int SecondMs = 1000;
// The COM numbers the link knows the line by; the line's own port map says which device they
// stand for.
constexpr int DirectComNumber = 1, ModemComNumber = 2;

// A network port connects after it opens: a connection that never came about is a port that
// could not be used, not one lost during the read.
ReadFailureReason reasonOf(ReadOutcome outcome, const PortFailure& port) {
    switch (outcome) {
    case ReadOutcome::Timeout:
        return ReadFailureReason::Timeout;
    case ReadOutcome::Mismatch:
        return ReadFailureReason::Mismatch;
    case ReadOutcome::NoData:
        return ReadFailureReason::NoData;
    case ReadOutcome::CarrierLost:
        return ReadFailureReason::CarrierLost;
    case ReadOutcome::PortLost:
    case ReadOutcome::Completed:
        break;
    }
    const bool neverConnected =
        port.fault == PortFault::Refused || port.fault == PortFault::Unreachable;
    return neverConnected ? ReadFailureReason::Port : ReadFailureReason::PortLost;
}

// The link's own words, with what the system said about the port when it said anything.
QString withPortDetail(const QString& why, const PortFailure& port) {
    const QString detail = portFailureText(port, English);
    return detail.isEmpty() ? why : QStringLiteral("%1 (%2)").arg(why, detail);
}

std::vector<int> readTypesFor(const SiteConfig& site, bool withHistory) {
    std::vector<int> types{ReadKind::Current};
    if (site.wants(SiteRead::Status))
        types.push_back(ReadKind::Status);
    if (withHistory)
        types.push_back(ReadKind::History);
    return types;
}

} // namespace

struct SiteReader::Line {
    enum class Phase { Idle, Dialling, Reading, HangingUp };

    Line(SiteReader& owner, TickTimerSource& timers, const WallClock& clock, bool debug)
        : owner(owner), clock(clock), direct(timers, ports), modem(timers, ports),
          link(direct, modem, clock) {
        link.state.StartupPending = false;
        link.state.DebugMode = debug;
        second.setInterval(SecondMs);
        for (QTimer* once : {&connectWait, &hangupWait})
            once->setSingleShot(true);
        connectWait.setInterval(ConnectWaitMs);
        hangupWait.setInterval(HangupWaitMs);
    }

    SiteReader& owner;
    const WallClock& clock;
    PortMap ports;
    DevicePort direct;
    DevicePort modem;
    ControllerLink link;
    // The main window's one-second timer: the busy watchdog, a hang-up the carrier asks for.
    QTimer second;
    QTimer connectWait;
    QTimer hangupWait;
    QElapsedTimer turn;
    Phase phase = Phase::Idle;
    bool dialled = false;
    bool stopping = false;
    std::vector<int> readTypes;
    size_t next = 0;
    double seconds = 0;
    std::variant<SiteReading, ReadFailure> result;

    // A COMn names its own number; any other device is put behind the usual number.
    int comNumberFor(const QString& port, int usual) {
        if (const int number = PortMap::comNumberFromName(port); number != 0)
            return number;
        ports.setDevice(usual, port);
        return usual;
    }

    void start(const SiteConfig& site, bool withHistory) {
        turn.start();
        link.clearWorkingState();
        link.ports.baudIndex =
            static_cast<int>(LinkPorts::BaudTexts.indexOf(QString::number(site.baud)));
        link.state.fastReplies = site.fast;
        link.state.SiteMode = site.siteNumber.has_value();
        link.state.siteNumber = site.siteNumber.value_or(link.state.siteNumber);
        readTypes = readTypesFor(site, withHistory);
        next = 0;
        result = SiteReading{{}, site.wants(SiteRead::Status), withHistory};
        dialled = !site.dial.isEmpty();
        if (dialled)
            return dial(site);
        link.ports.DirectPortNumber = comNumberFor(site.port, DirectComNumber);
        phase = Phase::Reading;
        readNext();
    }

    void dial(const SiteConfig& site) {
        phase = Phase::Dialling;
        link.ports.ModemPortNumber = comNumberFor(site.port, ModemComNumber);
        ModemLink& modemLink = link.modem();
        modemLink.settings.Tapicheck = false;
        modemLink.settings.Pulsecheck = site.pulse;
        modemLink.settings.ModemSetString = site.modemSetup;
        modemLink.settings.dialNumber = site.dial;
        link.state.pathTimeDelay = site.pathDelay;
        second.start();
        if (!modemLink.nontapimodemsetup())
            return fail(ReadFailureReason::Port,
                        withPortDetail(QStringLiteral("the modem port cannot be opened"),
                                       link.ports.Comport2.failure()));
        connectWait.start();
        modemLink.dialup(DialCaller::DialButton);
    }

    void connectionChanged(bool up) {
        if (up && phase == Phase::Dialling) {
            connectWait.stop();
            phase = Phase::Reading;
            readNext();
        } else if (!up && phase == Phase::HangingUp) {
            finish();
        }
    }

    void dialFailed(const QString& resultCode) {
        if (phase != Phase::Dialling)
            return;
        fail(ReadFailureReason::Dial,
             resultCode.isEmpty() ? withPortDetail(QStringLiteral("the modem port cannot be used"),
                                                   link.ports.Comport2.failure())
                                  : QStringLiteral("the modem answered %1").arg(resultCode));
    }

    void readNext() {
        if (stopping)
            return fail(ReadFailureReason::Stopped, QStringLiteral("the monitor is stopping"));
        const ReadStart start = link.startRead(readTypes.at(next++), Requester::Window);
        if (start == ReadStart::Started)
            return;
        fail(ReadFailureReason::Port, withPortDetail(text(startFailureText(start), English),
                                                     link.ports.linkPort().failure()));
    }

    void readEnded(ReadOutcome outcome) {
        if (phase != Phase::Reading)
            return;
        const PortFailure& port = link.ports.linkPort().failure();
        if (outcome != ReadOutcome::Completed)
            return fail(reasonOf(outcome, port),
                        withPortDetail(text(readFailureText(outcome), English), port));
        if (next < readTypes.size()) {
            // The next read starts once the engine has finished the tick that ended this one.
            QMetaObject::invokeMethod(
                &owner, [this] { readNext(); }, Qt::QueuedConnection);
            return;
        }
        std::get<SiteReading>(result).image = link.image;
        endTurn();
    }

    void fail(ReadFailureReason reason, const QString& detail) {
        result = ReadFailure{reason, detail};
        endTurn();
    }

    void endTurn() {
        seconds = static_cast<double>(turn.nsecsElapsed()) / 1e9;
        connectWait.stop();
        if (!dialled || link.modem().state().ModemIdle)
            return finish();
        phase = Phase::HangingUp;
        hangupWait.start();
        link.modem().HangupClick();
    }

    // The modem did not let go in time: the link leaves it all the same.
    void giveUpHangup() {
        if (phase != Phase::HangingUp)
            return;
        link.modem().dialendset();
        finish();
    }

    void finish() {
        phase = Phase::Idle;
        second.stop();
        hangupWait.stop();
        const SiteOutcome outcome{clock.now(), seconds, result};
        QMetaObject::invokeMethod(
            &owner, [this, outcome] { emit owner.finished(outcome); }, Qt::QueuedConnection);
    }

    void stop() {
        stopping = true;
        if (phase == Phase::Dialling)
            fail(ReadFailureReason::Stopped, QStringLiteral("the monitor is stopping"));
    }

    void abandon() {
        phase = Phase::Idle;
        for (QTimer* timer : {&second, &connectWait, &hangupWait})
            timer->stop();
        closePorts();
    }

    void closePorts() {
        direct.close();
        modem.close();
    }
};

SiteReader::SiteReader(TickTimerSource& timers, const WallClock& clock, bool debug, QObject* parent)
    : QObject(parent), line_(std::make_unique<Line>(*this, timers, clock, debug)) {
    Line& line = *line_;
    connect(&line.link, &ControllerLink::readEnded, this,
            [&line](int, ReadOutcome outcome) { line.readEnded(outcome); });
    ModemLink& modem = line.link.modem();
    connect(&modem, &ModemLink::connectionChanged, this,
            [&line](bool up) { line.connectionChanged(up); });
    connect(&modem, &ModemLink::dialFailed, this,
            [&line](const QString& code) { line.dialFailed(code); });
    connect(&line.second, &QTimer::timeout, this, [&line] {
        line.link.watchdogStep();
        line.link.modem().timerStep();
    });
    connect(&line.connectWait, &QTimer::timeout, this, [&line] {
        if (line.phase == Line::Phase::Dialling)
            line.fail(ReadFailureReason::Dial,
                      QStringLiteral("no connection within %1 s").arg(ConnectWaitMs / SecondMs));
    });
    connect(&line.hangupWait, &QTimer::timeout, this, [&line] { line.giveUpHangup(); });
    connect(&line.link.trace, &TraceLog::lineAdded, this, &SiteReader::traceLine);
}

SiteReader::~SiteReader() = default;

bool SiteReader::isReading() const {
    return line_->phase != Line::Phase::Idle;
}

void SiteReader::read(const SiteConfig& site, bool withHistory) {
    line_->start(site, withHistory);
}

void SiteReader::stop() {
    line_->stop();
}

void SiteReader::abandon() {
    line_->abandon();
}

void SiteReader::release() {
    if (!isReading())
        line_->closePorts();
}
