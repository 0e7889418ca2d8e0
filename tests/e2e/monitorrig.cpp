#include "monitorrig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

namespace {

constexpr int StartMs = 10000;
constexpr int HttpMs = 5000;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Something listens on the port (the process is up).
bool waitForListener(quint16 port, int timeoutMs) {
    return QTest::qWaitFor(
        [port] {
            QTcpSocket socket;
            socket.connectToHost(QStringLiteral("127.0.0.1"), port);
            return socket.waitForConnected(200);
        },
        timeoutMs);
}

} // namespace

quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

RunningProcess::~RunningProcess() {
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool RunningProcess::start(const QString& program, const QStringList& arguments) {
    output_.clear();
    errors_.clear();
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_,
                     [this] { output_ += process_.readAllStandardOutput(); });
    QObject::connect(&process_, &QProcess::readyReadStandardError, &process_,
                     [this] { errors_ += process_.readAllStandardError(); });
    process_.start(program, arguments);
    return process_.waitForStarted(StartMs);
}

void RunningProcess::terminate() {
    process_.terminate();
}

void RunningProcess::kill() {
    process_.kill();
    process_.waitForFinished(3000);
}

int RunningProcess::waitForExit(int timeoutMs) {
    if (!QTest::qWaitFor([this] { return !isRunning(); }, timeoutMs))
        return -1;
    output_ += process_.readAllStandardOutput();
    errors_ += process_.readAllStandardError();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

const QByteArray& RunningProcess::output() {
    output_ += process_.readAllStandardOutput();
    return output_;
}

const QByteArray& RunningProcess::errors() {
    errors_ += process_.readAllStandardError();
    return errors_;
}

bool RunningProcess::waitForError(const QByteArray& text, int timeoutMs) {
    return QTest::qWaitFor([&] { return errors().contains(text); }, timeoutMs);
}

bool RunningProcess::waitForOutput(const QByteArray& text, int timeoutMs) {
    return QTest::qWaitFor([&] { return output().contains(text); }, timeoutMs);
}

Broker::Broker(quint16 port) : port_(port) {}

bool Broker::start(const std::optional<Tls>& tls) {
    QByteArray config = "listener " + QByteArray::number(port_) + " 127.0.0.1\npersistence false\n";
    if (tls)
        config += "cafile " + tls->caFile.toUtf8() + "\ncertfile " + tls->certFile.toUtf8() +
                  "\nkeyfile " + tls->keyFile.toUtf8() + "\npassword_file " +
                  tls->passwordFile.toUtf8() + "\nallow_anonymous false\n";
    else
        config += "allow_anonymous true\n";
    const QString path = dir_.filePath(QStringLiteral("mosquitto.conf"));
    if (!writeFile(path, config))
        return false;
    process_ = std::make_unique<RunningProcess>();
    return process_->start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), path}) &&
           waitForListener(port_, StartMs);
}

void Broker::stop() {
    if (process_)
        process_->kill();
    process_.reset();
}

Simulator::Simulator(QStringList options) : options_(std::move(options)) {}

bool Simulator::start() {
    process_ = std::make_unique<RunningProcess>();
    QStringList arguments{QStringLiteral("--tcp"), QString::number(port_), QStringLiteral("--baud"),
                          QStringLiteral("9600"), QStringLiteral("--no-drift")};
    if (!process_->start(QStringLiteral(TARVIK_SIM_PATH), arguments + options_) ||
        !process_->waitForOutput("\n", StartMs))
        return false;
    static const QRegularExpression listening(QStringLiteral("^tcp:127\\.0\\.0\\.1:(\\d+)"));
    const auto match = listening.match(QString::fromUtf8(process_->output()));
    port_ = static_cast<quint16>(match.captured(1).toUInt());
    return match.hasMatch();
}

void Simulator::kill() {
    process_->kill();
}

QString Simulator::address() const {
    return QStringLiteral("tcp://127.0.0.1:%1").arg(port_);
}

bool Subscriber::start(quint16 brokerPort, const std::optional<Login>& login) {
    process_ = std::make_unique<RunningProcess>();
    QStringList arguments{"-h", "127.0.0.1", "-p", QString::number(brokerPort), "-t", "#", "-v"};
    if (login)
        arguments << "--cafile" << login->caFile << "-u" << login->username << "-P"
                  << login->password;
    taken_ = 0;
    return process_->start(QStringLiteral("mosquitto_sub"), arguments);
}

void Subscriber::stop() {
    process_->kill();
}

// "topic payload" a line; the payloads are single-line JSON or words.
void Subscriber::take() {
    const QByteArray& output = process_->output();
    qsizetype end = output.indexOf('\n', taken_);
    for (; end >= 0; end = output.indexOf('\n', taken_)) {
        const QByteArray line = output.mid(taken_, end - taken_);
        taken_ = end + 1;
        const qsizetype space = line.indexOf(' ');
        const QString topic = QString::fromUtf8(line.left(space));
        last_[topic] = space < 0 ? QByteArray() : line.mid(space + 1);
        ++counts_[topic];
    }
}

bool Subscriber::waitFor(const QString& topic, const std::function<bool(const QByteArray&)>& test,
                         int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            take();
            return last_.contains(topic) && test(last_.value(topic));
        },
        timeoutMs);
}

bool Subscriber::waitForPayload(const QString& topic, const QByteArray& payload, int timeoutMs) {
    return waitFor(
        topic, [&payload](const QByteArray& got) { return got == payload; }, timeoutMs);
}

QByteArray Subscriber::last(const QString& topic) {
    take();
    return last_.value(topic);
}

QJsonObject Subscriber::lastJson(const QString& topic) {
    return QJsonDocument::fromJson(last(topic)).object();
}

int Subscriber::count(const QString& topic) {
    take();
    return counts_.value(topic);
}

QStringList Subscriber::topics() {
    take();
    return last_.keys();
}

MonitorProcess::MonitorProcess(const QByteArray& configuration) {
    writeFile(configPath(), configuration);
}

bool MonitorProcess::start(const QStringList& extra) {
    return process_.start(QStringLiteral(TARVIK_MONITOR_PATH),
                          QStringList{QStringLiteral("--config"), configPath()} + extra);
}

quint16 MonitorProcess::httpPort() {
    static const QRegularExpression listening(QStringLiteral("HTTP: listening on [^:]+:(\\d+)"));
    if (!process_.waitForError("HTTP: listening on", StartMs))
        return 0;
    return static_cast<quint16>(
        listening.match(QString::fromUtf8(process_.errors())).captured(1).toUInt());
}

QByteArray MonitorProcess::get(const QString& path) {
    return httpGet(httpPort(), path).value_or(QByteArray());
}

std::optional<double> MonitorProcess::metric(const QString& sample) {
    for (const QByteArray& line : get(QStringLiteral("/metrics")).split('\n'))
        if (line.startsWith(sample.toUtf8() + ' '))
            return line.mid(sample.size() + 1).toDouble();
    return std::nullopt;
}

std::optional<QByteArray> httpGet(quint16 port, const QString& pathAndQuery) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery))));
    const bool done = QTest::qWaitFor([reply] { return reply->isFinished(); }, HttpMs);
    std::optional<QByteArray> body;
    if (done && reply->error() == QNetworkReply::NoError)
        body = reply->readAll();
    reply->deleteLater();
    return body;
}

bool PrometheusServer::start(quint16 monitorPort) {
    const QString config = dir_.filePath(QStringLiteral("prometheus.yml"));
    const QByteArray yaml = "global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\n"
                            "scrape_configs:\n  - job_name: tarvik\n    static_configs:\n"
                            "      - targets: ['127.0.0.1:" +
                            QByteArray::number(monitorPort) + "']\n";
    if (!writeFile(config, yaml))
        return false;
    return process_.start(QStringLiteral("prometheus"),
                          {QStringLiteral("--config.file=") + config,
                           QStringLiteral("--storage.tsdb.path=") + dir_.filePath("data"),
                           QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port_)}) &&
           waitForListener(port_, StartMs * 3);
}

std::optional<double> PrometheusServer::query(const QString& promql) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), promql);
    const auto body =
        httpGet(port_, QStringLiteral("/api/v1/query?") + query.toString(QUrl::FullyEncoded));
    if (!body)
        return std::nullopt;
    const QJsonArray result = QJsonDocument::fromJson(*body)
                                  .object()
                                  .value(QStringLiteral("data"))
                                  .toObject()
                                  .value(QStringLiteral("result"))
                                  .toArray();
    if (result.size() != 1)
        return std::nullopt;
    return result.at(0)
        .toObject()
        .value(QStringLiteral("value"))
        .toArray()
        .at(1)
        .toString()
        .toDouble();
}

QByteArray siteTable(const QString& name, const QString& port, const QByteArray& more) {
    return "\n[[site]]\nname = \"" + name.toUtf8() + "\"\nport = \"" + port.toUtf8() + "\"\n" +
           more;
}
