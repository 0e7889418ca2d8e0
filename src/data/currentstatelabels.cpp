#include "data/currentstatelabels.h"

#include "data/currentstatetexts.h"
#include "data/tenths.h"

#include <functional>

namespace {

// Each text of a value, or the placeholder when the value is not known.
struct Texts {
    const QString& notKnown;

    template <typename T>
    QString of(const std::optional<T>& value, const std::function<QString(const T&)>& shown) const {
        return value ? shown(*value) : notKnown;
    }
    QString onOff(const std::optional<bool>& set, const TextRow& setText, const TextRow& clearText,
                  int language) const {
        return set ? text(*set ? setText : clearText, language) : notKnown;
    }
};

QString summaryLine(const QString& title, const SplitTexts& t, const QString& unit) {
    const QChar tab(u'\t');
    return title + tab + t.total + unit + tab + t.internal + tab + t.external;
}

// The split label and the report's texts of one reading; returns the split label.
QString addSplit(CurrentStateTexts& out, const std::optional<SplitTexts>& numbers,
                 const QString& title, const QString& unit, const QString& gap,
                 const QString& notKnown) {
    const SplitTexts t =
        numbers ? SplitTexts{numbers->total, QStringLiteral("Int ") + numbers->internal,
                             QStringLiteral("Ext ") + numbers->external}
                : SplitTexts{notKnown, notKnown, notKnown};
    out.CurrentSummaryLines.append(summaryLine(title, t, numbers ? unit : QString()));
    out.CurrentValueTexts << t.total << t.internal << t.external;
    return numbers ? t.internal + gap + t.external : notKnown;
}

template <typename T> std::optional<SplitTexts> splitOf(const std::optional<T>& value) {
    return value ? std::optional(splitTexts(*value)) : std::nullopt;
}

void addCurrent(CurrentStateTexts& out, const std::optional<SplitAmps>& amps, const QString& title,
                const QString& notKnown, QString& totalLabel, QString& splitLabel) {
    const std::optional<SplitTexts> numbers = splitOf(amps);
    splitLabel = addSplit(out, numbers, title, QStringLiteral("A"), QStringLiteral("  "), notKnown);
    totalLabel = title + (numbers ? numbers->total + QStringLiteral(" A") : notKnown);
}

void addAmpHours(CurrentStateTexts& out, const std::optional<SplitAmpHours>& ampHours,
                 const QString& title, const QString& gap, const QString& notKnown,
                 QString& totalLabel, QString& splitLabel) {
    const std::optional<SplitTexts> numbers = splitOf(ampHours);
    splitLabel = addSplit(out, numbers, title, QStringLiteral("Ah"), gap, notKnown);
    totalLabel = title + (numbers ? numbers->total + QStringLiteral(" Ah") : notKnown);
}

QString number(const int& value) {
    return QString::number(value);
}

void fillStatusValues(CurrentStateTexts& out, const CurrentState& s, int language, const Texts& t) {
    using namespace CurrentText;
    auto& v = out.statusValues;
    const QString hours = QLatin1Char(' ') + text(HoursUnit, language);
    const std::function<QString(const Hours&)> inHours = [&hours](const Hours& h) {
        return formatTenths(h.tenths) + hours;
    };
    v[0] = t.of(s.clock, inHours);
    v[1] = t.of(s.floatStart, inHours);
    v[2] = t.onOff(s.loadDisconnected, LoadDisconnected, LoadConnected, language);
    v[3] = t.onOff(s.generatorRunning, GeneratorRunning, GeneratorStopped, language);
    v[4] = t.onOff(s.lowVoltageAlarm, AlarmActive, AlarmInactive, language);
    v[5] = t.of<int>(s.daysSinceBoost, number);
    v[6] = t.of<int>(s.daysSinceEqualise, number);
    v[7] = t.of<int>(s.daysSinceGeneratorRun, number);
    v[8] = t.of<int>(s.pwmPercent,
                     [](const int& p) { return QString::number(p) + QStringLiteral(" %"); });
    v[9] = t.of<Volts>(
        s.solar, [](const Volts& volts) { return voltageText(volts) + QStringLiteral(" V"); });
    v[10] = t.onOff(s.night, Night, Day, language);
    v[11] = t.of<int>(s.dayNightCounter, number);
    v[12] = t.onOff(s.eventControllerOn, On, Off, language);
    const auto event = [&s](bool EventConditions::*condition) {
        return s.events ? std::optional<bool>((*s.events).*condition) : std::nullopt;
    };
    v[13] = t.onOff(event(&EventConditions::start), On, Off, language);
    v[14] = t.onOff(event(&EventConditions::stop), On, Off, language);
    v[15] = t.onOff(event(&EventConditions::emod), On, Off, language);
    v[16] = t.onOff(event(&EventConditions::tmod), On, Off, language);
}

} // namespace

SplitTexts splitTexts(const SplitAmps& amps) {
    return {formatCurrent(amps.total().tenths), formatTenths(amps.internal.tenths),
            formatCurrent(amps.external.tenths)};
}

SplitTexts splitTexts(const SplitAmpHours& ampHours) {
    return {QString::number(ampHours.total()), QString::number(ampHours.internal),
            QString::number(ampHours.external)};
}

QString voltageText(const Volts& volts) {
    return formatVoltage(volts.count, volts.whole);
}

CurrentStateTexts currentStateTexts(const CurrentState& state, int language,
                                    const QString& notKnown) {
    using namespace CurrentText;
    const Texts t{notKnown};
    CurrentStateTexts out;
    out.Typelab = state.model.value_or(notKnown);
    out.nomvlab = t.of<int>(state.systemVoltageIndex, nominalVoltageText);
    out.batvlab = t.of<Volts>(state.battery,
                              [](const Volts& v) { return voltageText(v) + QLatin1Char('V'); });
    out.maxminlab = state.todaysMinimum && state.todaysMaximum
                        ? voltageText(*state.todaysMinimum) + QStringLiteral("<V<") +
                              voltageText(*state.todaysMaximum)
                        : notKnown;
    addCurrent(out, state.chargeCurrent, text(ChargeCurrentTitle, language), notKnown,
               out.Chargelab, out.Chargelab2);
    addCurrent(out, state.loadCurrent, text(LoadCurrentTitle, language), notKnown, out.Loadlab,
               out.Loadlab2);
    addAmpHours(out, state.chargeAmpHours, text(ChargeAhTitle, language), QStringLiteral("  "),
                notKnown, out.Camphrlab, out.camphrlab2);
    addAmpHours(out, state.loadAmpHours, text(LoadAhTitle, language), QStringLiteral("   "),
                notKnown, out.Lamphrlab, out.lamphrlab2);
    out.Statelab = t.of<RegulationState>(state.regulation, [language](const RegulationState& r) {
        return text(States[static_cast<size_t>(r)], language);
    });
    out.soclab = t.of<int>(state.stateOfChargePercent, [](const int& soc) {
        return QStringLiteral("SOC  ") + QString::number(soc) + QLatin1Char('%');
    });
    out.templab = t.of<int>(state.temperatureCelsius, [](const int& c) {
        return QString::number(c) + QStringLiteral(" oC");
    });
    fillStatusValues(out, state, language, t);
    return out;
}
