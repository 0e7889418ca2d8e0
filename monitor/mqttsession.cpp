#include "mqttsession.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <mosquitto.h>

namespace {

constexpr int KeepAliveSeconds = 30;
constexpr int QualityOfService = 1; // acknowledged, so that close knows what was delivered
constexpr int MaxRetrySeconds = 30;
constexpr int CloseWaitMs = 5000;
constexpr int HousekeepingMs = 1000;

QString resultText(int result) {
    if (result == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(result));
}

} // namespace

MqttSession::MqttSession(const MqttSettings& settings, const QString& clientId, const Will& will)
    : settings_(settings), client_(mosquitto_new(clientId.toUtf8().constData(), true, this)) {
    mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (!settings_.username.isEmpty())
        mosquitto_username_pw_set(
            client_, settings_.username.toUtf8().constData(),
            settings_.passwordFile.isEmpty() ? nullptr : settings_.password.toUtf8().constData());
    if (!settings_.caFile.isEmpty())
        mosquitto_tls_set(client_, settings_.caFile.toUtf8().constData(), nullptr, nullptr, nullptr,
                          nullptr);
    mosquitto_will_set(client_, will.topic.toUtf8().constData(),
                       static_cast<int>(will.payload.size()), will.payload.constData(),
                       QualityOfService, true);
    mosquitto_connect_callback_set(client_, &MqttSession::onConnect);
    mosquitto_disconnect_callback_set(client_, &MqttSession::onDisconnect);
    mosquitto_publish_callback_set(client_, &MqttSession::onPublish);
    housekeeping_.setInterval(HousekeepingMs);
    connect(&housekeeping_, &QTimer::timeout, this,
            [this] { afterLoop(mosquitto_loop_misc(client_)); });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &MqttSession::connectNow);
    closeDeadline_.setSingleShot(true);
    closeDeadline_.setInterval(CloseWaitMs);
    connect(&closeDeadline_, &QTimer::timeout, this, &MqttSession::finishClose);
}

MqttSession::~MqttSession() {
    forgetSocket();
    mosquitto_destroy(client_);
}

void MqttSession::onConnect(mosquitto*, void* self, int code) {
    static_cast<MqttSession*>(self)->connected(code);
}

void MqttSession::onDisconnect(mosquitto*, void* self, int code) {
    static_cast<MqttSession*>(self)->disconnected(code);
}

void MqttSession::onPublish(mosquitto*, void* self, int messageId) {
    static_cast<MqttSession*>(self)->delivered(messageId);
}

void MqttSession::open() {
    connectNow();
}

void MqttSession::connectNow() {
    forgetSocket();
    const int result = mosquitto_connect_async(client_, settings_.host.toUtf8().constData(),
                                               settings_.port, KeepAliveSeconds);
    if (result != MOSQ_ERR_SUCCESS)
        return retryLater(resultText(result));
    watchSocket();
}

void MqttSession::watchSocket() {
    const int socket = mosquitto_socket(client_);
    if (socket < 0)
        return;
    readable_ = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this,
            [this] { afterLoop(mosquitto_loop_read(client_, 1)); });
    // Writable once the connection is made, and whenever the library has bytes to send.
    writable_ = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Write);
    connect(writable_.get(), &QSocketNotifier::activated, this,
            [this] { afterLoop(mosquitto_loop_write(client_, 1)); });
    housekeeping_.start();
}

void MqttSession::forgetSocket() {
    readable_.reset();
    writable_.reset();
    housekeeping_.stop();
}

void MqttSession::afterLoop(int result) {
    if (result != MOSQ_ERR_SUCCESS) {
        forgetSocket();
        disconnected(result);
        return;
    }
    if (writable_)
        writable_->setEnabled(mosquitto_want_write(client_));
}

void MqttSession::connected(int code) {
    if (code != 0)
        return retryLater(QString::fromUtf8(mosquitto_connack_string(code)));
    connected_ = true;
    toldDown_ = false;
    retrySeconds_ = 0;
    emit connectionChanged(true, {});
    for (const auto& [topic, payload] : retained_)
        publish(topic, payload);
}

void MqttSession::disconnected(int code) {
    connected_ = false;
    unacknowledged_.clear();
    if (closing_)
        return finishClose();
    retryLater(resultText(code));
}

// Said once each time the broker goes, or cannot be reached from the start.
void MqttSession::retryLater(const QString& why) {
    if (closing_ || retry_.isActive())
        return;
    forgetSocket();
    if (!toldDown_) {
        toldDown_ = true;
        emit connectionChanged(false, why);
    }
    retrySeconds_ = std::clamp(retrySeconds_ * 2, 1, MaxRetrySeconds);
    retry_.start(retrySeconds_ * 1000);
}

void MqttSession::setRetained(const QString& topic, const QByteArray& payload) {
    auto found = std::find_if(retained_.begin(), retained_.end(),
                              [&topic](const auto& kept) { return kept.first == topic; });
    if (found == retained_.end())
        retained_.emplace_back(topic, payload);
    else if (found->second == payload)
        return;
    else
        found->second = payload;
    if (connected_)
        publish(topic, payload);
}

void MqttSession::publish(const QString& topic, const QByteArray& payload) {
    int messageId = 0;
    const int result = mosquitto_publish(client_, &messageId, topic.toUtf8().constData(),
                                         static_cast<int>(payload.size()), payload.constData(),
                                         QualityOfService, true);
    if (result != MOSQ_ERR_SUCCESS)
        return;
    unacknowledged_.insert(messageId);
    emit published(topic, payload);
    if (writable_)
        writable_->setEnabled(mosquitto_want_write(client_));
}

void MqttSession::delivered(int messageId) {
    unacknowledged_.erase(messageId);
    // Out of the library's callback, so the goodbye is written at once.
    if (closing_ && unacknowledged_.empty())
        QMetaObject::invokeMethod(this, &MqttSession::finishClose, Qt::QueuedConnection);
}

void MqttSession::close() {
    closing_ = true;
    retry_.stop();
    if (!connected_ || unacknowledged_.empty())
        finishClose();
    else
        closeDeadline_.start();
}

void MqttSession::finishClose() {
    if (!closing_ || client_ == nullptr || closed_)
        return;
    closed_ = true;
    closeDeadline_.stop();
    if (connected_)
        mosquitto_disconnect(client_);
    connected_ = false;
    forgetSocket();
    emit closed();
}
