#pragma once

#include "monitor.h"
#include "monitorconfig.h"

#include <QHttpServer>
#include <QObject>
#include <optional>

// GET /metrics (Prometheus), GET /sites (every site's last reading and health as JSON) and
// GET /healthz, answered from what the monitor knows at the moment of the request.
class HttpEndpoints : public QObject {
    Q_OBJECT
public:
    HttpEndpoints(const Monitor& monitor, QObject* parent = nullptr);

    // The port listened on, or nothing (with why) when the address cannot be taken.
    std::optional<quint16> listen(const HttpListen& address, QString& why);

private:
    const Monitor& monitor_;
    QHttpServer server_;
};
