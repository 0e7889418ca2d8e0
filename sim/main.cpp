#include "sim/controller.h"
#include "sim/hayesmodem.h"
#include "sim/ptyline.h"
#include "sim/simoptions.h"
#include "sim/tcpline.h"
#include "sim/terminationsignals.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int BadArgumentsExit = 2;
constexpr int NoLineExit = 1;

void printLine(std::FILE* stream, const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// One simulated controller, with the modem in front when asked, and the line it is on.
struct Station {
    std::unique_ptr<sim::Controller> controller;
    std::unique_ptr<sim::HayesModem> modem;
    std::unique_ptr<QObject> line;
};

std::unique_ptr<QObject> openTcpLine(sim::Controller& controller, sim::HayesModem* modem,
                                     const sim::SimOptions& options, int port) {
    auto line = std::make_unique<sim::TcpLine>(controller, options.baud);
    if (modem != nullptr)
        line->putModemInFront(*modem);
    if (!line->listen(static_cast<quint16>(port))) {
        printLine(stderr, QStringLiteral("tarvik-sim: %1").arg(line->errorString()));
        return nullptr;
    }
    printLine(stdout, QStringLiteral("tcp:127.0.0.1:%1").arg(line->port()));
    return line;
}

// Opens the line the options ask for, with the modem in front when there is one, and tells the
// caller where it is; nullptr on failure. The index-th of several TCP lines takes the index-th
// port after the first.
std::unique_ptr<QObject> openLine(sim::Controller& controller, sim::HayesModem* modem,
                                  const sim::SimOptions& options, int index) {
    if (options.tcpPort >= 0)
        return openTcpLine(controller, modem, options,
                           options.tcpPort == 0 ? 0 : options.tcpPort + index);
    auto line = std::make_unique<sim::PtyLine>(
        controller, sim::PtyOptions{options.baud, options.baudGiven, options.linkPath});
    if (modem != nullptr)
        line->putModemInFront(*modem);
    if (!line->open()) {
        printLine(stderr, QStringLiteral("tarvik-sim: %1").arg(line->errorString()));
        return nullptr;
    }
    printLine(stdout, line->devicePath());
    return line;
}

// Each of several controllers has a seed of its own, so their values differ.
std::optional<Station> openStation(const sim::SimOptions& options, int index) {
    sim::ControllerConfig config = options.controller;
    config.seed += static_cast<quint32>(index);
    Station station{std::make_unique<sim::Controller>(config), nullptr, nullptr};
    if (options.modem) {
        station.modem = std::make_unique<sim::HayesModem>(*station.controller, options.modemConfig);
        // What the modem hears goes to the output, after the line's address.
        QObject::connect(station.modem.get(), &sim::HayesModem::heardCommand,
                         [](const QString& command) {
                             printLine(stdout, QStringLiteral("modem: %1").arg(command));
                         });
    }
    station.line = openLine(*station.controller, station.modem.get(), options, index);
    if (!station.line)
        return std::nullopt;
    return station;
}

} // namespace

int main(int argc, char* argv[]) {
    sim::TerminationSignals::block();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    const auto parsed = sim::parseSimOptions(QCoreApplication::arguments());
    if (const auto* text = std::get_if<sim::TextRequested>(&parsed)) {
        printLine(stdout, text->text);
        return 0;
    }
    if (const auto* bad = std::get_if<sim::BadArguments>(&parsed)) {
        printLine(stderr, QStringLiteral("tarvik-sim: %1").arg(bad->message));
        return BadArgumentsExit;
    }
    const auto& options = std::get<sim::SimOptions>(parsed);

    sim::TerminationSignals termination;
    QObject::connect(&termination, &sim::TerminationSignals::received, &app,
                     &QCoreApplication::quit);
    std::vector<Station> stations;
    for (int index = 0; index < options.count; ++index) {
        auto station = openStation(options, index);
        if (!station)
            return NoLineExit;
        stations.push_back(std::move(*station));
    }
    return QCoreApplication::exec();
}
