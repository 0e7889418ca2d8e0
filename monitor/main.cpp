#include "httpendpoints.h"
#include "monitor.h"
#include "monitorconfig.h"
#include "mqttpublisher.h"
#include "sitelogs.h"

#include "platform/qt/qtticktimer.h"
#include "platform/wallclock.h"
#include "sim/terminationsignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int BadConfigurationExit = 2;
constexpr int CannotStartExit = 1;

void printError(const QString& message) {
    std::fprintf(stderr, "tarvik-monitor: %s\n", qPrintable(message));
}

QString usage() {
    return QStringLiteral(
        "usage: tarvik-monitor --config FILE [--once] [--check-config] [--debug]\n"
        "Reads the sites of FILE on their schedules and publishes what it reads to an MQTT\n"
        "broker and as Prometheus metrics; never writes to a controller.\n"
        "  --config FILE    the configuration (TOML)\n"
        "  --once           read every site once, publish, exit 0 if all were read, else 1\n"
        "  --check-config   only check the configuration (exit 0 good, 2 refused)\n"
        "  --debug          every byte on the wire and every publication on standard error\n"
        "  --help, --version\n");
}

struct Options {
    QString configFile;
    bool once = false;
    bool checkOnly = false;
    bool debug = false;
};

// Options, or the exit code when there is nothing more to do.
std::variant<Options, int> parseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption config(QStringLiteral("config"), {}, QStringLiteral("FILE"));
    const QCommandLineOption once(QStringLiteral("once"));
    const QCommandLineOption check(QStringLiteral("check-config"));
    const QCommandLineOption debug(QStringLiteral("debug"));
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({config, once, check, debug, help, version});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        printError(
            parser.errorText().isEmpty()
                ? QStringLiteral("unexpected %1").arg(parser.positionalArguments().join(u' '))
                : parser.errorText());
        std::fputs(qPrintable(usage()), stderr);
        return BadConfigurationExit;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(usage()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("tarvik-monitor %s\n", TARVIK_VERSION);
        return 0;
    }
    if (!parser.isSet(config)) {
        printError(QStringLiteral("--config FILE is required"));
        std::fputs(qPrintable(usage()), stderr);
        return BadConfigurationExit;
    }
    return Options{parser.value(config), parser.isSet(once), parser.isSet(check),
                   parser.isSet(debug)};
}

// False, with the reason on standard error, when the address cannot be taken.
bool startHttp(HttpEndpoints& http, const HttpListen& listen) {
    QString why;
    const auto port = http.listen(listen, why);
    if (!port) {
        printError(why);
        return false;
    }
    std::fprintf(stderr, "HTTP: listening on %s:%u\n", qPrintable(listen.host), *port);
    std::fflush(stderr);
    return true;
}

std::unique_ptr<MqttPublisher> startMqtt(const MqttSettings& settings, Monitor& monitor,
                                         bool debug) {
    auto mqtt = std::make_unique<MqttPublisher>(settings, monitor, debug);
    QObject::connect(&monitor, &Monitor::siteUpdated, mqtt.get(), &MqttPublisher::siteUpdated);
    mqtt->start();
    return mqtt;
}

// The program ends once the reads are over and the broker has what was published (or could not
// take it in time). Stopped, the sites go offline; read once, they keep what was read.
void endAfterReads(Monitor& monitor, MqttPublisher* mqtt, bool once) {
    QObject::connect(&monitor, &Monitor::readsOver, [mqtt, once](int exitCode) {
        if (mqtt == nullptr)
            return QCoreApplication::exit(exitCode);
        const auto end = [exitCode] { QCoreApplication::exit(exitCode); };
        QObject::connect(mqtt, &MqttPublisher::finished, end);
        QTimer::singleShot(MqttPublisher::FinishDeadlineMs, end);
        mqtt->finish(!once);
    });
}

int run(const MonitorConfig& config, const Options& options) {
    QtTickTimerSource timers;
    SystemWallClock clock;
    Monitor monitor(config, timers, clock, options.debug);
    sim::TerminationSignals termination;
    QObject::connect(&termination, &sim::TerminationSignals::received, &monitor, &Monitor::stop);
    HttpEndpoints http(monitor);
    if (config.http && !startHttp(http, *config.http))
        return CannotStartExit;
    SiteLogs logs(config.logFolder, monitor);
    if (!config.logFolder.isEmpty())
        QObject::connect(&monitor, &Monitor::siteUpdated, &logs, &SiteLogs::siteUpdated);
    const auto mqtt = config.mqtt ? startMqtt(*config.mqtt, monitor, options.debug) : nullptr;
    endAfterReads(monitor, mqtt.get(), options.once);
    if (options.once)
        monitor.readOnce();
    else
        monitor.start();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    // Before any thread starts, so that every thread inherits the blocked signals.
    sim::TerminationSignals::block();
    QCoreApplication app(argc, argv);
    const auto parsed = parseOptions(QCoreApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const Options& options = std::get<Options>(parsed);

    const auto read = readMonitorConfig(options.configFile);
    if (const auto* error = std::get_if<ConfigError>(&read)) {
        printError(error->text(options.configFile));
        return BadConfigurationExit;
    }
    const MonitorConfig& config = std::get<MonitorConfig>(read);
    if (options.checkOnly) {
        std::printf("%s: good, %zu sites\n", qPrintable(options.configFile), config.sites.size());
        return 0;
    }
    return run(config, options);
}
