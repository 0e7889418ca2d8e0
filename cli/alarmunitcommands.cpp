#include "alarmunitcommands.h"

#include "terminal.h"
#include "writesession.h"

#include "data/controlleraddresses.h"
#include "data/currentstate.h"
#include "data/identity.h"
#include "link/readsequences.h"
#include "settings/alarmunit.h"
#include "settings/alarmunittexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int English = 0;

int unitVariant(const MemoryImage& image) {
    ControllerIdentity identity;
    identity.decode(image);
    return identity.AlarmUnitVariant;
}

QJsonObject alarmImageJson(const AlarmUnitImage& image) {
    QJsonObject object;
    for (int address = 0; address < AlarmUnitImage::Size; ++address)
        if (image.wasRead(address))
            object.insert(QString::number(address), image.at(address));
    return object;
}

// A failed read shows no values: what the unit did not send is not shown as if it had.
QByteArray json(const ReadResult& result, const AlarmUnitDisplay& shown, int variant) {
    QJsonArray rows;
    for (int row = 1; row <= AlarmUnit::Rows; ++row)
        rows.append(QJsonObject{
            {QStringLiteral("row"), row},
            {QStringLiteral("label"), alarmUnitLabel(row, variant, English)},
            {QStringLiteral("value"),
             result.complete ? QJsonValue(shown.values.row(row).trimmed()) : QJsonValue()},
            {QStringLiteral("unit"), alarmUnitUnit(row, variant, English)}});
    const QJsonObject object{{QStringLiteral("complete"), result.complete},
                             {QStringLiteral("rows"), rows},
                             {QStringLiteral("checksum_ok"),
                              result.complete ? QJsonValue(shown.checksumOk) : QJsonValue()},
                             {QStringLiteral("image"), alarmImageJson(result.link.alarmImage)}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray text(const ReadResult& result, const AlarmUnitDisplay& shown, int variant) {
    QString out;
    for (int row = 1; row <= AlarmUnit::Rows; ++row) {
        const QString value =
            result.complete ? shown.values.row(row).trimmed() : QStringLiteral("-");
        out += tableLine(QStringLiteral("%1 %2 %3")
                             .arg(alarmUnitLabel(row, variant, English).trimmed(), -36)
                             .arg(value, 6)
                             .arg(alarmUnitUnit(row, variant, English)));
    }
    if (result.complete)
        out += alarmUnitCheckText(
                   shown.checksumOk ? AlarmUnitCheck::CheckOk : AlarmUnitCheck::CheckBad, English) +
               QLatin1Char('\n');
    else
        out += incompleteNote();
    return out.toUtf8();
}

QString rowLabel(int row, int variant) {
    return alarmUnitLabel(row, variant, English).trimmed();
}

// A value the row's rules would change is refused before anything is read: the thresholds'
// range here is the widest, that of a 48 V unit.
bool entriesExact(const CliArguments& args) {
    constexpr int WidestVoltageCode = 4;
    for (const auto& [row, typed] : args.alarmEntries)
        if (!alarmUnitEntryExact(row, typed)) {
            printError(QStringLiteral("row %1 takes %2; '%3' refused, nothing sent")
                           .arg(row)
                           .arg(alarmUnitRowRange(row, WidestVoltageCode), typed));
            return false;
        }
    return true;
}

// Each ROW=VALUE over what the unit holds; false when a threshold could not be held then.
bool enterValues(const CliArguments& args, AlarmUnitValues& values, int variant) {
    for (const auto& [row, typed] : args.alarmEntries)
        values.setRow(row, normaliseAlarmUnitEntry(row, typed));
    const std::vector<int> unheld = unheldThresholdRows(values);
    for (const int row : unheld)
        printError(QStringLiteral("row %1 (%2) takes %3 on a %4 V unit; %5 refused, nothing sent")
                       .arg(row)
                       .arg(rowLabel(row, variant),
                            alarmUnitRowRange(row, alarmUnitVoltageCode(values)),
                            values.row(AlarmUnit::VoltageRow), values.row(row).trimmed()));
    return unheld.empty();
}

// Every row whose bytes change, as the unit will hold it.
std::vector<WrittenRow> changedRows(const AlarmUnitImage& before, const AlarmUnitImage& after,
                                    int variant) {
    const AlarmUnitValues old = Vxatodis(before).values;
    const AlarmUnitValues held = Vxatodis(after).values;
    std::vector<WrittenRow> rows;
    for (const int row : changedAlarmUnitRows(before, after))
        rows.push_back(WrittenRow{row, rowLabel(row, variant), old.row(row).trimmed(),
                                  held.row(row).trimmed(), alarmUnitUnit(row, variant, English)});
    return rows;
}

// The bytes read back are those sent, and with the unit's own bytes 0..7 the checksum holds.
int finishWrite(const ControllerLink& link, const std::vector<WrittenRow>& rows,
                const WriteCheck& check, OutputFormat format) {
    writeOutput(printWrites(rows, check, format));
    const int code = checkExit(check);
    if (code == WriteExit::Done && check.result == WriteCheck::Result::Verified &&
        !Vxatodis(link.alarmImage).checksumOk) {
        printError(QStringLiteral("verification failed: the unit's checksum does not hold"));
        return WriteExit::Failed;
    }
    return code;
}

} // namespace

std::vector<int> alarmUnitReadTypes() {
    return {ReadKind::Current, ReadKind::AlarmUnit};
}

QString notAnAlarmUnit(const ControllerLink& link) {
    ControllerIdentity identity;
    const CurrentState state = decodeCurrentState(link.image, identity);
    const int model = link.image.at(ControllerAddress::ModelAndVersion);
    if (!state.model || (model >= 96 && model <= 127))
        return {};
    return QStringLiteral("what answered is a %1 controller, not a VXA alarm unit")
        .arg(*state.model);
}

QByteArray printAlarmUnit(const ReadResult& result, OutputFormat format) {
    const int variant = unitVariant(result.link.image);
    const AlarmUnitDisplay shown = Vxatodis(result.link.alarmImage);
    return format == OutputFormat::Json ? json(result, shown, variant)
                                        : text(result, shown, variant);
}

int runWriteAlarmUnit(ControllerLink& link, const CliArguments& args) {
    if (!entriesExact(args))
        return WriteExit::Refused;
    link.setVerifyWrites(args.verify);
    std::vector<WrittenRow> rows;
    const auto enter = [&]() -> std::optional<int> {
        if (const QString refusal = notAnAlarmUnit(link); !refusal.isEmpty()) {
            printError(refusal + QStringLiteral("; nothing sent"));
            return WriteExit::Failed;
        }
        const int variant = unitVariant(link.image);
        AlarmUnitValues values = Vxatodis(link.alarmImage).values;
        if (!enterValues(args, values, variant))
            return WriteExit::Refused;
        const AlarmUnitImage before = link.alarmImage;
        distovxa(values, link.alarmImage);
        rows = changedRows(before, link.alarmImage, variant);
        const WriteStart start = link.startAlarmUnitWrite();
        if (start == WriteStart::Started)
            return std::nullopt;
        printError(writeStartText(start));
        return WriteExit::Failed;
    };
    return runWriteSession(link, alarmUnitReadTypes(), {}, enter, [&](const WriteCheck& check) {
        return finishWrite(link, rows, check, args.format);
    });
}
