#include "settings/wholelistcheck.h"

#include "common/texts.h"
#include "settings/entryoutcome.h"
#include "settings/settingscatalogue.h"
#include "settings/settingsentry.h"
#include "settings/settingsfields.h"
#include "settings/settingsformat.h"
#include "settings/settingsidentity.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

constexpr TextRow NotSent{
    "The whole settings list was not sent:", "La liste complète des réglages n'a pas été envoyée :",
    "未发送全部设置数据：", "Die vollständige Einstellungsliste wurde nicht gesendet:"};
constexpr TextRow ModelUnknown{
    "the controller's model and system voltage have not been read in this connection",
    "le modèle et la tension système du régulateur n'ont pas été lus pendant cette connexion",
    "本次连接中尚未读取控制器的型号和系统电压",
    "Modell und Systemspannung des Reglers wurden in dieser Verbindung nicht gelesen"};
constexpr TextRow Unknown{"%1: not read from the controller nor loaded from a file",
                          "%1 : ni lu sur le régulateur ni chargé depuis un fichier",
                          "%1：既未从控制器读取，也未从文档读回",
                          "%1: weder vom Regler gelesen noch aus einer Datei geladen"};
constexpr TextRow OutOfRange{
    "%1: %2 lies outside %3 to %4%5", "%1 : %2 est hors de la plage %3 à %4%5",
    "%1：%2 超出 %3 至 %4%5 的范围", "%1: %2 liegt außerhalb von %3 bis %4%5"};

constexpr int SystemVoltageSetting = 1;
// The widest limits: a VX60 (the largest charge current) with and without the 136 V columns.
constexpr int WidestModelByte = 192, HighVoltageModelByte = 249;

ControllerIdentity identityOf(int byte0) {
    ControllerIdentity identity;
    identity.decode(byte0, 0);
    return identity;
}

using LimitsOf = std::function<SettingLimits(int setting)>;

// The controller may keep the system voltage code it has, even one no entry can give (the
// 96 V and 108 V systems).
bool withinLimits(int setting, const MemoryImage& shown, const SettingLimits& limits) {
    const int raw = settingRaw(setting, shown);
    if (setting == SystemVoltageSetting && shown.systemCodeReading() &&
        raw == (*shown.systemCodeReading() & 15))
        return true;
    if (limits.min == 0 && limits.max == 0)
        return true;
    return raw >= limits.min && raw <= limits.max;
}

WholeListCheck check(const MemoryImage& shown, const LimitsOf& limitsOf) {
    WholeListCheck check;
    for (int setting = 0; setting < SettingCount; ++setting) {
        if (!inWholeList(setting))
            continue;
        const SettingLimits limits = limitsOf(setting);
        if (!shown.isKnown(settingDefinition(setting).address))
            check.unknown.push_back(setting);
        else if (!withinLimits(setting, shown, limits))
            check.outOfRange.push_back({setting, limits});
    }
    return check;
}

} // namespace

WholeListCheck checkWholeList(const MemoryImage& shown) {
    const std::optional<ControllerIdentity> controller = controllerIdentity(shown);
    if (!controller) {
        WholeListCheck unread = check(shown, [](int) { return SettingLimits{0, 0}; });
        unread.outOfRange.clear();
        unread.modelUnknown = true;
        return unread;
    }
    return check(shown, [&shown, &controller](int setting) {
        return settingLimits(setting, shown, *controller);
    });
}

WholeListCheck checkWholeListForAnyController(const MemoryImage& shown) {
    const ControllerIdentity widest = identityOf(WidestModelByte);
    const ControllerIdentity highVoltage = identityOf(HighVoltageModelByte);
    return check(shown, [&](int setting) {
        // Any code is one some controller keeps.
        if (setting == SystemVoltageSetting)
            return SettingLimits{0, 0};
        const SettingLimits a = settingLimits(setting, shown, widest);
        const SettingLimits b = settingLimits(setting, shown, highVoltage);
        return SettingLimits{std::min(a.min, b.min), std::max(a.max, b.max)};
    });
}

QString wholeListRefusal(const WholeListCheck& check, const MemoryImage& shown, int language) {
    QStringList lines{text(NotSent, language)};
    if (check.modelUnknown)
        lines << text(ModelUnknown, language);
    for (const int setting : check.unknown)
        lines << text(Unknown, language).arg(rowName(setting, shown, language).trimmed());
    // Values and limits shown as the settings pages show them.
    const ControllerIdentity scale =
        settingsIdentity(shown).value_or(controllerIdentity(shown).value_or(ControllerIdentity{}));
    for (const auto& [setting, limits] : check.outOfRange) {
        lines << text(OutOfRange, language)
                     .arg(rowName(setting, shown, language).trimmed(),
                          formatSetting(setting, shown, scale, language),
                          formatSettingRaw(setting, limits.min, shown, scale, language),
                          formatSettingRaw(setting, limits.max, shown, scale, language),
                          unitAfterNumber(rowUnit(setting, shown, language)));
    }
    return lines.join(QLatin1Char('\n'));
}
