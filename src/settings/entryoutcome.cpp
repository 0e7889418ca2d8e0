#include "settings/entryoutcome.h"

#include "common/texts.h"

namespace {

// A unit (%5, %4 in Adjusted) comes with its own leading space, or is empty.
constexpr TextRow Clamped{"%1: %2 lies outside %3 to %4%5 and was clamped to %6%5",
                          "%1 : %2 est hors de la plage %3 à %4%5 et a été ramené à %6%5",
                          "%1：%2 超出 %3 至 %4%5 的范围，已限定为 %6%5",
                          "%1: %2 liegt außerhalb von %3 bis %4%5 und wurde auf %6%5 begrenzt"};
constexpr TextRow Adjusted{
    "%1: %2 was taken as %3%4, the nearest value the controller keeps",
    "%1 : %2 a été pris comme %3%4, la valeur la plus proche que le régulateur conserve",
    "%1：%2 已取为 %3%4，即控制器可保存的最接近数值",
    "%1: %2 wurde als %3%4 übernommen, der nächste Wert, den der Regler speichert"};
constexpr TextRow NotANumber{"%1: \"%2\" is not a number; the value is unchanged",
                             "%1 : « %2 » n'est pas un nombre ; la valeur reste inchangée",
                             "%1：“%2”不是数字，数值未改变",
                             "%1: „%2“ ist keine Zahl; der Wert bleibt unverändert"};
constexpr TextRow RefusedInRange{
    "%1: %2 lies outside %3 to %4%5; the value is unchanged",
    "%1 : %2 est hors de la plage %3 à %4%5 ; la valeur reste inchangée",
    "%1：%2 超出 %3 至 %4%5 的范围，数值未改变",
    "%1: %2 liegt außerhalb von %3 bis %4%5; der Wert bleibt unverändert"};
constexpr TextRow Refused{"%1: %2 is not a value this row takes; the value is unchanged",
                          "%1 : %2 n'est pas une valeur admise ici ; la valeur reste inchangée",
                          "%1：此项不接受 %2，数值未改变",
                          "%1: %2 ist hier kein zulässiger Wert; der Wert bleibt unverändert"};

} // namespace

QString unitAfterNumber(const QString& unit) {
    return unit.isEmpty() ? unit : QLatin1Char(' ') + unit;
}

QString entryMessage(const EntryOutcome& o, int language) {
    switch (o.kind) {
    case EntryOutcome::Kind::Taken:
        return {};
    case EntryOutcome::Kind::Clamped:
        return text(Clamped, language)
            .arg(o.name, o.typed, o.minimum, o.maximum, unitAfterNumber(o.unit), o.stored);
    case EntryOutcome::Kind::Adjusted:
        return text(Adjusted, language).arg(o.name, o.typed, o.stored, unitAfterNumber(o.unit));
    case EntryOutcome::Kind::NotANumber:
        return text(NotANumber, language).arg(o.name, o.typed);
    case EntryOutcome::Kind::Refused:
        if (o.minimum.isEmpty())
            return text(Refused, language).arg(o.name, o.typed);
        return text(RefusedInRange, language)
            .arg(o.name, o.typed, o.minimum, o.maximum, unitAfterNumber(o.unit));
    }
    return {};
}

QString withDecimalPoint(const QString& typed) {
    QString out = typed;
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}
