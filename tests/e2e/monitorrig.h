#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The real parts around tarvik-monitor for end-to-end tests: a broker, simulated controllers on
// TCP ports, the monitor itself, a subscriber and a Prometheus server, each a process of its own
// on a free local port, stopped when it goes out of scope.

// A local port nothing listens on at the moment.
quint16 freePort();

// The process's output so far, without waiting.
class RunningProcess {
public:
    RunningProcess() = default;
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    ~RunningProcess();

    bool start(const QString& program, const QStringList& arguments);
    void terminate(); // SIGTERM
    void kill();      // SIGKILL
    // Waits (running the event loop) for the process to end; its exit code, or -1.
    int waitForExit(int timeoutMs);
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // Everything it wrote to standard output and standard error so far.
    const QByteArray& output();
    const QByteArray& errors();
    // Waits until standard error (or output) holds the text.
    bool waitForError(const QByteArray& text, int timeoutMs);
    bool waitForOutput(const QByteArray& text, int timeoutMs);

private:
    QProcess process_;
    QByteArray output_;
    QByteArray errors_;
};

// mosquitto on 127.0.0.1:port, anonymous; or with TLS and a password file when given.
class Broker {
public:
    struct Tls {
        QString caFile, certFile, keyFile, passwordFile;
    };
    explicit Broker(quint16 port = freePort());
    bool start(const std::optional<Tls>& tls = std::nullopt);
    void stop();
    quint16 port() const { return port_; }

private:
    QTemporaryDir dir_;
    quint16 port_;
    std::unique_ptr<RunningProcess> process_;
};

// tarvik-sim on a TCP port at 9600 baud with its live values held still.
class Simulator {
public:
    explicit Simulator(QStringList options);
    // On the port it had before, when it has had one.
    bool start();
    void kill();
    quint16 port() const { return port_; }
    QString address() const;
    RunningProcess& process() { return *process_; }

private:
    QStringList options_;
    quint16 port_ = 0;
    std::unique_ptr<RunningProcess> process_;
};

// mosquitto_sub on every topic: the last payload of each, and every message in order.
class Subscriber {
public:
    struct Login {
        QString caFile, username, password;
    };
    bool start(quint16 brokerPort, const std::optional<Login>& login = std::nullopt);
    void stop();
    // Waits until the topic's last payload satisfies the test.
    bool waitFor(const QString& topic, const std::function<bool(const QByteArray&)>& test,
                 int timeoutMs);
    bool waitForPayload(const QString& topic, const QByteArray& payload, int timeoutMs);
    QByteArray last(const QString& topic);
    QJsonObject lastJson(const QString& topic);
    // How many messages came on the topic.
    int count(const QString& topic);
    QStringList topics();

private:
    void take();

    std::unique_ptr<RunningProcess> process_;
    qsizetype taken_ = 0;
    QMap<QString, QByteArray> last_;
    QMap<QString, int> counts_;
};

// tarvik-monitor on a configuration written for the test; its HTTP server on a free port.
class MonitorProcess {
public:
    explicit MonitorProcess(const QByteArray& configuration);
    bool start(const QStringList& extra = {});
    RunningProcess& process() { return process_; }
    QString configPath() const { return dir_.filePath("monitor.toml"); }
    // The HTTP server's port, once it has said it listens.
    quint16 httpPort();
    // GET on the monitor's HTTP server: the body, empty when it failed.
    QByteArray get(const QString& path);
    // A sample of /metrics, or nothing when it is not there.
    std::optional<double> metric(const QString& sample);

private:
    QTemporaryDir dir_;
    RunningProcess process_;
};

// GET http://127.0.0.1:port/path: the body, or nothing on failure.
std::optional<QByteArray> httpGet(quint16 port, const QString& pathAndQuery);

// A Prometheus server scraping the monitor's /metrics every second, its data in a scratch folder.
class PrometheusServer {
public:
    bool start(quint16 monitorPort);
    // The value of an instant query with a single result, or nothing.
    std::optional<double> query(const QString& promql);
    RunningProcess& process() { return process_; }

private:
    QTemporaryDir dir_;
    quint16 port_ = freePort();
    RunningProcess process_;
};

// "[[site]]" with the given keys, ready to append to a configuration.
QByteArray siteTable(const QString& name, const QString& port, const QByteArray& more = {});
