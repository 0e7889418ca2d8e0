#include "settingsoutput.h"

#include "terminal.h"

#include "settings/settingscatalogue.h"
#include "settings/settingsformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int English = 0;

// A value that was not read is null.
QByteArray json(const ReadResult& result) {
    QJsonArray settings;
    for (int setting = 0; setting < SettingCount; ++setting) {
        const SettingRowTexts row = settingRowTexts(setting, result.link.image, English);
        settings.append(QJsonObject{
            {QStringLiteral("page"), pageOfSetting(setting)},
            {QStringLiteral("number"), setting},
            {QStringLiteral("name"), row.name},
            {QStringLiteral("value"), row.value ? QJsonValue(*row.value) : QJsonValue()},
            {QStringLiteral("unit"), row.unit}});
    }
    const QJsonObject object{{QStringLiteral("complete"), result.complete},
                             {QStringLiteral("settings"), settings},
                             {QStringLiteral("image"), imageJson(result)}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// A value that was not read shows as a dash.
QByteArray text(const ReadResult& result) {
    QString out;
    for (int page = 1; page <= SettingsPageCount; ++page) {
        const SettingsPage& p = settingsPage(page);
        out += QStringLiteral("%1%2  %3\n")
                   .arg(page == 1 ? QString() : QStringLiteral("\n"), QString::fromLatin1(p.button),
                        ::text(p.hint, English));
        for (int setting = p.first; setting <= p.last; ++setting) {
            const SettingRowTexts row = settingRowTexts(setting, result.link.image, English);
            out += tableLine(QStringLiteral("  %1 %2 %3")
                                 .arg(row.name, -36)
                                 .arg(row.value.value_or(QStringLiteral("-")), 7)
                                 .arg(row.unit));
        }
    }
    if (!result.complete)
        out += incompleteNote();
    return out.toUtf8();
}

} // namespace

std::vector<int> settingsReadTypes() {
    std::vector<int> types;
    for (int page = 1; page <= SettingsPageCount; ++page)
        types.push_back(settingsPage(page).readType);
    return types;
}

QByteArray printSettings(const ReadResult& result, OutputFormat format) {
    return format == OutputFormat::Json ? json(result) : text(result);
}
