#include "settings/settingsidentity.h"

#include "data/controlleraddresses.h"

std::optional<ControllerIdentity> settingsIdentity(const MemoryImage& image) {
    std::optional<ControllerIdentity> identity = knownIdentity(image);
    const int byte0 = image.at(ControllerAddress::ModelAndVersion);
    if (identity && byte0 >= 96 && byte0 <= 127) {
        identity->ModelName = QStringLiteral("VX20");
        identity->version = byte0 & 31;
        identity->ModelText =
            identity->ModelName + QStringLiteral(" v") + QString::number(identity->version);
        identity->AlarmUnitVariant = 0;
    }
    return identity;
}
