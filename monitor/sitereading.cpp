#include "sitereading.h"

QString reasonLabel(ReadFailureReason reason) {
    switch (reason) {
    case ReadFailureReason::Port:
        return QStringLiteral("port");
    case ReadFailureReason::Dial:
        return QStringLiteral("dial");
    case ReadFailureReason::Timeout:
        return QStringLiteral("timeout");
    case ReadFailureReason::Mismatch:
        return QStringLiteral("mismatch");
    case ReadFailureReason::NoData:
        return QStringLiteral("no_data");
    case ReadFailureReason::PortLost:
        return QStringLiteral("port_lost");
    case ReadFailureReason::CarrierLost:
        return QStringLiteral("carrier_lost");
    case ReadFailureReason::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}
