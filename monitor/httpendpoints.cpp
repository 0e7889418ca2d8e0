#include "httpendpoints.h"

#include "metrics.h"
#include "statejson.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

namespace {

constexpr QHttpServerRequest::Method Get = QHttpServerRequest::Method::Get;

} // namespace

HttpEndpoints::HttpEndpoints(const Monitor& monitor, QObject* parent)
    : QObject(parent), monitor_(monitor) {
    server_.route(QStringLiteral("/metrics"), Get, [this] {
        return QHttpServerResponse(MetricsContentType, metricsText(monitor_.sites()));
    });
    server_.route(QStringLiteral("/sites"), Get, [this] {
        QJsonArray sites;
        for (const SiteStatus& site : monitor_.sites())
            sites.append(siteJson(site));
        return QHttpServerResponse(
            "application/json",
            QJsonDocument(QJsonObject{{QStringLiteral("sites"), sites}}).toJson());
    });
    server_.route(QStringLiteral("/healthz"), Get,
                  [] { return QHttpServerResponse("text/plain", QByteArrayLiteral("ok\n")); });
}

std::optional<quint16> HttpEndpoints::listen(const HttpListen& address, QString& why) {
    const QHostAddress host = address.host == QLatin1String("localhost")
                                  ? QHostAddress(QHostAddress::LocalHost)
                                  : QHostAddress(address.host);
    const quint16 port = server_.listen(host, static_cast<quint16>(address.port));
    if (port != 0)
        return port;
    why = QStringLiteral("cannot listen on %1:%2").arg(address.host).arg(address.port);
    return std::nullopt;
}
