#include "currentstateoutput.h"

#include "data/currentstatejson.h"
#include "data/currentstatelabels.h"
#include "data/currentstatetexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

constexpr int English = 0;

// An unfinished read has no readings: the same keys, each null.
QJsonObject withoutReadings(const QJsonObject& keys) {
    QJsonObject object;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        object.insert(it.key(), QJsonValue::Null);
    return object;
}

QByteArray json(const ReadResult& result, const CurrentState& state, bool withStatus) {
    const QJsonObject all = currentStateReadings(state, withStatus);
    QJsonObject object = result.complete ? all : withoutReadings(all);
    object.insert(QStringLiteral("complete"), result.complete);
    object.insert(QStringLiteral("image"), imageJson(result));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray text(const CurrentStateTexts& texts, bool withStatus) {
    QString out;
    auto line = [&out](const char* label, const QString& value) {
        out += QStringLiteral("%1  %2\n").arg(QString::fromUtf8(label), -26).arg(value);
    };
    line("VX Type & version", texts.Typelab);
    line("Nominal System Voltage", texts.nomvlab);
    line("Regulation State", texts.Statelab);
    line("Battery State of Charge", texts.soclab);
    line("Actual Battery Voltage", texts.batvlab);
    line("Today's voltage max and min", texts.maxminlab);
    line("Battery Temperature", texts.templab);
    line("Charge Current", texts.Chargelab + QStringLiteral("  (") + texts.Chargelab2 + u')');
    line("Load Current", texts.Loadlab + QStringLiteral("  (") + texts.Loadlab2 + u')');
    line("Today's Charge Amp Hours",
         texts.Camphrlab + QStringLiteral("  (") + texts.camphrlab2 + u')');
    line("Today's Load Amp hours",
         texts.Lamphrlab + QStringLiteral("  (") + texts.lamphrlab2 + u')');
    if (withStatus) {
        out += QStringLiteral("\n%1\n").arg(::text(CurrentText::GridHeading, English));
        for (size_t row = 0; row < texts.statusValues.size(); ++row)
            out += QStringLiteral("%1  %2\n")
                       .arg(::text(CurrentText::RowTitles[row], English), -36)
                       .arg(texts.statusValues[row]);
    }
    return out.toUtf8();
}

} // namespace

QByteArray printCurrentState(const ReadResult& result, OutputFormat format, bool withStatus) {
    ControllerIdentity identity;
    const CurrentState state = decodeCurrentState(result.link.image, identity);
    if (format == OutputFormat::Json)
        return json(result, state, withStatus);
    // Bytes that never arrived would read as a plausible controller: show none of them.
    if (!result.complete)
        return QByteArrayLiteral("No readings: the read did not finish.\n");
    return text(currentStateTexts(state, English), withStatus);
}
