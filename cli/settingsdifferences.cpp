#include "settingsdifferences.h"

#include "terminal.h"

#include "settings/calibration.h"
#include "settings/settingscatalogue.h"
#include "settings/settingsformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int English = 0;

// Shown in place of a value that was not read.
const QString NotRead = QStringLiteral("-");

// Each image is shown with the identity its own bytes give, as the window would show it.
void addSettingDifferences(const MemoryImage& file, const MemoryImage& controller,
                           std::vector<SettingDifference>& out) {
    for (int setting = 0; setting < SettingCount; ++setting) {
        const SettingRowTexts inFile = settingRowTexts(setting, file, English);
        const SettingRowTexts inController = settingRowTexts(setting, controller, English);
        if (inFile.value != inController.value)
            out.push_back({pageOfSetting(setting), setting, inFile.name,
                           inFile.value.value_or(NotRead), inController.value.value_or(NotRead),
                           inFile.unit});
    }
}

void addCalibrationDifferences(const MemoryImage& file, const MemoryImage& controller,
                               std::vector<SettingDifference>& out) {
    for (int channel = 0; channel < CalibrationChannelCount; ++channel) {
        const QString name =
            text(CalibrationChannelNames.at(static_cast<std::size_t>(channel)), English);
        for (const auto part : {CalibrationPart::Gain, CalibrationPart::Offset}) {
            const std::optional<int> inFile = knownCalibrationValue(file, channel, part);
            const std::optional<int> inController =
                knownCalibrationValue(controller, channel, part);
            if (inFile == inController)
                continue;
            const QString partName =
                part == CalibrationPart::Gain ? QStringLiteral("gain") : QStringLiteral("offset");
            const auto shown = [](const std::optional<int>& value) {
                return value ? QString::number(*value) : NotRead;
            };
            out.push_back({CalibrationPage, channel, name + QLatin1Char(' ') + partName,
                           shown(inFile), shown(inController), QString()});
        }
    }
}

QString pageButton(int page) {
    return page == CalibrationPage ? QStringLiteral("CAL")
                                   : QString::fromLatin1(settingsPage(page).button);
}

QByteArray asJson(const std::vector<SettingDifference>& differences) {
    QJsonArray list;
    for (const SettingDifference& d : differences)
        list.append(QJsonObject{{QStringLiteral("page"), d.page},
                                {QStringLiteral("number"), d.number},
                                {QStringLiteral("name"), d.name},
                                {QStringLiteral("file"), d.file},
                                {QStringLiteral("controller"), d.controller},
                                {QStringLiteral("unit"), d.unit}});
    return QJsonDocument(QJsonObject{{QStringLiteral("differences"), list}})
        .toJson(QJsonDocument::Indented);
}

QString line(const QString& page, const QString& name, const QString& file,
             const QString& controller, const QString& unit) {
    return tableLine(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(page, -4)
                         .arg(name, -36)
                         .arg(file, 10)
                         .arg(controller, 10)
                         .arg(unit));
}

QByteArray asText(const std::vector<SettingDifference>& differences) {
    if (differences.empty())
        return "No differences: the controller holds the file's settings.\n";
    QString out = line(QStringLiteral("Page"), QStringLiteral("Setting"), QStringLiteral("File"),
                       QStringLiteral("Controller"), QStringLiteral("Unit"));
    for (const SettingDifference& d : differences)
        out += line(pageButton(d.page), d.name, d.file, d.controller, d.unit);
    return out.toUtf8();
}

} // namespace

std::vector<SettingDifference> settingsDifferences(const MemoryImage& file,
                                                   const MemoryImage& controller) {
    std::vector<SettingDifference> out;
    addSettingDifferences(file, controller, out);
    addCalibrationDifferences(file, controller, out);
    return out;
}

QByteArray printDifferences(const std::vector<SettingDifference>& differences,
                            OutputFormat format) {
    return format == OutputFormat::Json ? asJson(differences) : asText(differences);
}
