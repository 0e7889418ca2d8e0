// The cost of monitoring as the number of sites grows: for each size, tarvik-sim processes serve
// that many controllers on TCP ports (9600 baud, fast replies), tarvik-monitor reads each
// every few seconds and publishes to a local mosquitto, and /metrics is scraped every 5 s for
// the reads done and each read's duration. It prints a Markdown table: reads per second, each
// read's time over a read alone (the one-site run), the monitor's CPU time (per thousand reads
// and as a share of one core) and its resident memory.
//
//   tarvik-bench-monitor [--sites 1,10,100,300] [--seconds 180] [--every 10] [--no-mqtt]
//                        [--sites-per-simulator N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ScrapeEveryMs = 5000;
constexpr int StartMs = 30000;

struct BenchOptions {
    std::vector<int> sizes;
    int sitesPerSimulator = 1000;
    int seconds = 180;
    int every = 10;
    bool mqtt = true;
};

BenchOptions parseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    const QCommandLineOption sites("sites", "Sizes to run; the first is the read alone.", "N,N",
                                   "1,10,100,300");
    const QCommandLineOption seconds("seconds", "Measured time of each size.", "S", "180");
    const QCommandLineOption every("every", "Seconds between reads of a site.", "S", "10");
    const QCommandLineOption noMqtt("no-mqtt", "Publish to no broker.");
    const QCommandLineOption perSimulator(
        "sites-per-simulator", "Controllers one tarvik-sim process serves.", "N", "1000");
    parser.addHelpOption();
    parser.addOptions({sites, seconds, every, noMqtt, perSimulator});
    parser.process(app);
    BenchOptions options;
    for (const QString& size : parser.value(sites).split(u','))
        options.sizes.push_back(size.toInt());
    options.seconds = parser.value(seconds).toInt();
    options.every = parser.value(every).toInt();
    options.mqtt = !parser.isSet(noMqtt);
    options.sitesPerSimulator = std::max(1, parser.value(perSimulator).toInt());
    return options;
}

quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<QByteArray> httpGet(quint16 port, const QString& path) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    std::optional<QByteArray> body;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        body = reply->readAll();
    reply->deleteLater();
    return body;
}

// CPU seconds (user and system) and resident memory of a process, from /proc.
struct ProcessUse {
    double cpuSeconds = 0;
    double rssMb = 0;
    double peakRssMb = 0;
};

ProcessUse processUse(qint64 pid) {
    ProcessUse use;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are fields 14 and 15 of the whole line, 12 and 13 after the name.
        use.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) /
                         static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const double kb = line.simplified().split(' ').value(1).toDouble();
            if (line.startsWith("VmRSS:"))
                use.rssMb = kb / 1024;
            else if (line.startsWith("VmHWM:"))
                use.peakRssMb = kb / 1024;
        }
    return use;
}

// Per site: reads ended so far, and the last read's seconds.
struct SiteSample {
    double reads = 0;
    double seconds = 0;
    double failures = 0;
};

std::map<QString, SiteSample> scrape(quint16 port) {
    static const QRegularExpression sample(
        QStringLiteral(R"re(^(tarvik_reads_total|tarvik_read_duration_seconds|)re"
                       R"re(tarvik_read_failures_total)\{site="([^"]+)"[^}]*\} (\S+)$)re"));
    std::map<QString, SiteSample> sites;
    for (const QByteArray& line :
         httpGet(port, QStringLiteral("/metrics")).value_or("").split('\n')) {
        const auto match = sample.match(QString::fromUtf8(line));
        if (!match.hasMatch())
            continue;
        SiteSample& site = sites[match.captured(2)];
        const double value = match.captured(3).toDouble();
        if (match.captured(1) == QLatin1String("tarvik_reads_total"))
            site.reads = value;
        else if (match.captured(1) == QLatin1String("tarvik_read_duration_seconds"))
            site.seconds = value;
        else
            site.failures += value;
    }
    return sites;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(static_cast<size_t>(share * static_cast<double>(values.size() - 1)));
}

struct Result {
    int sites = 0;
    double reads = 0;
    double failures = 0;
    double wall = 0;
    std::vector<double> durations;
    ProcessUse monitor;
    double monitorCpu = 0;
    double simulatorCpu = 0;
    double scrapeMs = 0; // the slowest GET /metrics
    QByteArray load;     // the machine's load averages at the end
};

// A process with its output collected, killed at the end of the run.
class Child {
public:
    bool start(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        return process_.waitForStarted(StartMs);
    }
    QByteArray waitForOutputLines(int lines) {
        QElapsedTimer timer;
        timer.start();
        while (output_.count('\n') < lines && timer.elapsed() < StartMs) {
            process_.waitForReadyRead(1000);
            output_ += process_.readAllStandardOutput();
        }
        return output_;
    }
    QByteArray waitForError(const QByteArray& text) {
        QElapsedTimer timer;
        timer.start();
        while (!errors_.contains(text) && timer.elapsed() < StartMs) {
            pause(100);
            errors_ += process_.readAllStandardError();
        }
        return errors_;
    }
    qint64 pid() const { return process_.processId(); }
    void stop() {
        process_.terminate();
        if (!process_.waitForFinished(60000))
            process_.kill();
    }
    ~Child() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

private:
    QProcess process_;
    QByteArray output_;
    QByteArray errors_;
};

QByteArray configuration(const QStringList& ports, int every, std::optional<quint16> broker) {
    QByteArray text = "[http]\nlisten = \"127.0.0.1:0\"\n";
    if (broker)
        text += "[mqtt]\nhost = \"127.0.0.1\"\nport = " + QByteArray::number(*broker) + "\n";
    for (int i = 0; i < ports.size(); ++i)
        // The simulator says "tcp:127.0.0.1:PORT".
        text += "[[site]]\nname = \"site" + QByteArray::number(i) + "\"\nport = \"tcp://" +
                ports[i].mid(4).toUtf8() +
                "\"\nbaud = 9600\nfast = true\nevery = " + QByteArray::number(every) + "\n";
    return text;
}

std::optional<Result> runSize(int sites, const BenchOptions& options, const QString& binaries) {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<Child>> simulators;
    QStringList ports;
    for (int first = 0; first < sites; first += options.sitesPerSimulator) {
        const int count = std::min(options.sitesPerSimulator, sites - first);
        auto& simulator = simulators.emplace_back(std::make_unique<Child>());
        if (!simulator->start(
                binaries + "/sim/tarvik-sim",
                {"--tcp", "0", "--count", QString::number(count), "--baud", "9600", "--no-drift"}))
            return std::nullopt;
        ports += QString::fromUtf8(simulator->waitForOutputLines(count))
                     .split(u'\n', Qt::SkipEmptyParts);
    }
    if (ports.size() != sites)
        return std::nullopt;
    Child broker;
    std::optional<quint16> brokerPort;
    if (options.mqtt) {
        brokerPort = freePort();
        QFile config(dir.filePath("mosquitto.conf"));
        config.open(QIODevice::WriteOnly);
        config.write("listener " + QByteArray::number(*brokerPort) +
                     " 127.0.0.1\nallow_anonymous true\npersistence false\n");
        config.close();
        if (!broker.start("mosquitto", {"-c", config.fileName()}))
            return std::nullopt;
        pause(500);
    }
    QFile config(dir.filePath("monitor.toml"));
    config.open(QIODevice::WriteOnly);
    config.write(configuration(ports, options.every, brokerPort));
    config.close();
    Child monitor;
    if (!monitor.start(binaries + "/monitor/tarvik-monitor", {"--config", config.fileName()}))
        return std::nullopt;
    static const QRegularExpression listening(QStringLiteral("HTTP: listening on [^:]+:(\\d+)"));
    const auto http = static_cast<quint16>(
        listening.match(QString::fromUtf8(monitor.waitForError("HTTP: listening")))
            .captured(1)
            .toUInt());

    // Warm-up: every site read once, then measure.
    for (int waited = 0; waited < 3 * options.every; ++waited) {
        const auto now = scrape(http);
        if (static_cast<int>(std::count_if(now.begin(), now.end(), [](const auto& site) {
                return site.second.reads > 0;
            })) == sites)
            break;
        pause(1000);
    }
    Result result;
    result.sites = sites;
    auto previous = scrape(http);
    const ProcessUse monitorStart = processUse(monitor.pid());
    const auto simulatorsCpu = [&simulators] {
        double seconds = 0;
        for (const auto& simulator : simulators)
            seconds += processUse(simulator->pid()).cpuSeconds;
        return seconds;
    };
    const double simulatorStart = simulatorsCpu();
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < options.seconds * 1000LL) {
        pause(ScrapeEveryMs);
        QElapsedTimer scrapeTime;
        scrapeTime.start();
        const auto now = scrape(http);
        result.scrapeMs = std::max(result.scrapeMs, static_cast<double>(scrapeTime.elapsed()));
        for (const auto& [site, sample] : now)
            if (sample.reads > previous[site].reads)
                result.durations.push_back(sample.seconds);
        for (const auto& [site, sample] : now) {
            result.reads += sample.reads - previous[site].reads;
            result.failures += sample.failures - previous[site].failures;
        }
        previous = now;
    }
    result.wall = static_cast<double>(wall.elapsed()) / 1000.0;
    result.monitor = processUse(monitor.pid());
    result.monitorCpu = result.monitor.cpuSeconds - monitorStart.cpuSeconds;
    result.simulatorCpu = simulatorsCpu() - simulatorStart;
    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    if (loadAverage.open(QIODevice::ReadOnly))
        result.load = loadAverage.readAll().split(' ').mid(0, 3).join(' ');
    monitor.stop();
    return result;
}

// Against the one-site run: each read's time over a read alone, and the memory each further
// site adds.
void printRow(const Result& r, const Result& first, double alone, int every) {
    std::vector<double> ratios;
    for (const double seconds : r.durations)
        ratios.push_back(seconds / alone);
    std::printf(
        "| %5d | %6.0f | %5.0f | %6.2f | %6.2f | %6.3f | %5.3f | %5.3f | %5.3f | %6.2f | "
        "%5.2f | %5.1f | %6.1f | %6.1f | %5.3f | %5.1f | %s |\n",
        r.sites, r.reads, r.failures, r.reads / r.wall, static_cast<double>(r.sites) / every,
        percentile(r.durations, 0.5), percentile(ratios, 0.5), percentile(ratios, 0.95),
        percentile(ratios, 1.0), r.monitorCpu, r.reads > 0 ? 1000 * r.monitorCpu / r.reads : 0,
        100 * r.monitorCpu / r.wall, r.monitor.rssMb, r.monitor.peakRssMb,
        r.sites > first.sites ? (r.monitor.rssMb - first.monitor.rssMb) / (r.sites - first.sites)
                              : 0.0,
        100 * r.simulatorCpu / r.wall, r.load.constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const BenchOptions options = parseOptions(app);
    const QString binaries = QCoreApplication::applicationDirPath() + "/..";
    std::printf("%d s measured at each size, each site read every %d s%s\n\n", options.seconds,
                options.every, options.mqtt ? ", published to mosquitto" : "");
    std::printf(
        "| sites | reads | fails | reads/s | due/s | read s | /alone p50 | p95 | max | "
        "CPU s | CPU s/1000 reads | CPU %% core | RSS MB | peak MB | MB/site more | sim CPU %% | "
        "load |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
    std::optional<Result> first;
    double alone = 0;
    QString scrapes;
    for (const int sites : options.sizes) {
        const auto result = runSize(sites, options, binaries);
        if (!result) {
            std::fprintf(stderr, "the run of %d sites did not start\n", sites);
            return 1;
        }
        if (!first) {
            first = result;
            alone = percentile(result->durations, 0.5);
        }
        printRow(*result, *first, alone, options.every);
        scrapes += QStringLiteral(" %1 sites %2 ms;").arg(sites).arg(result->scrapeMs);
    }
    std::printf("\nslowest scrape of /metrics:%s\n", qPrintable(scrapes));
    return 0;
}
