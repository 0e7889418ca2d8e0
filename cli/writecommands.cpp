#include "writecommands.h"

#include "terminal.h"
#include "writesession.h"

#include "link/readsequences.h"
#include "settings/settingscatalogue.h"
#include "settings/settingscommit.h"
#include "settings/settingsentry.h"
#include "settings/settingsfile.h"
#include "settings/settingsfilemessage.h"
#include "settings/settingsformat.h"
#include "settings/settingsidentity.h"
#include "settings/settingsnames.h"
#include "settings/wholelistcheck.h"

#include <QCoreApplication>
#include <optional>

namespace {

constexpr int English = 0;

std::optional<int> sendOneChange(ControllerLink& link) {
    const WriteStart start = link.sendOneChange();
    if (start == WriteStart::Started)
        return std::nullopt;
    printError(writeStartText(start));
    return WriteExit::Failed;
}

// A number 0..48 or an English row name, any case.
int settingNamed(const QString& target) {
    bool isNumber = false;
    const int number = target.toInt(&isNumber);
    if (isNumber)
        return number >= 0 && number < SettingCount ? number : -1;
    for (int setting = 0; setting < SettingCount; ++setting)
        if (target.compare(QString::fromUtf8(EntryNames[size_t(setting)][English]),
                           Qt::CaseInsensitive) == 0)
            return setting;
    return -1;
}

// A toggled row takes no typed value: VALUE names the state it should show, one of `states`.
bool enterToggle(int setting, const QString& value, MemoryImage& image,
                 const ControllerIdentity& identity, QStringList& states) {
    const QString shown = formatSetting(setting, image, identity, English);
    if (shown.compare(value, Qt::CaseInsensitive) == 0)
        return true;
    const MemoryImage before = image;
    toggleSetting(setting, image);
    const QString toggled = formatSetting(setting, image, identity, English);
    if (toggled.compare(value, Qt::CaseInsensitive) == 0)
        return true;
    image = before;
    states = {shown, toggled};
    return false;
}

// What the reads should have brought; a write is never scaled or limited by a guess.
bool readEnoughFor(const ControllerLink& link, int setting, const MemoryImage& shown) {
    if (controllerIdentity(link.image) && settingsIdentity(shown) && settingKnown(setting, shown))
        return true;
    printError(QStringLiteral("the controller's model, system voltage or setting %1 was not read")
                   .arg(setting));
    return false;
}

// The typed value goes into an edited copy of what was read; a clamped or adjusted value is
// sent as the rules make it, and standard error says so.
std::optional<int> enterSetting(ControllerLink& link, int setting, const QString& value,
                                WrittenRow& row) {
    MemoryImage shown = link.image.edited();
    if (!readEnoughFor(link, setting, shown))
        return WriteExit::Failed;
    const ControllerIdentity identity = *settingsIdentity(shown);
    const SettingRowTexts before = settingRowTexts(setting, shown, English);
    row = WrittenRow{setting, before.name, before.value.value_or(QString()), {}, before.unit};
    bool accepted = true;
    SettingCommit commit;
    QStringList states;
    if (togglesOnEdit(setting)) {
        accepted = enterToggle(setting, value, shown, identity, states);
        if (accepted)
            commit = commitSetting(setting, value, shown, identity, link.preparedWrite());
    } else {
        commit = commitSetting(setting, value, shown, identity, link.preparedWrite());
        accepted = commit.accepted;
    }
    if (!accepted || !commit.sendArmed) {
        const QString choice = states.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" (it takes %1)").arg(states.join(" or "));
        printError(
            QStringLiteral("'%1' is not a value %2 takes%3").arg(value, before.name, choice));
        return WriteExit::Refused;
    }
    if (const QString said = entryMessage(commit.outcome, English); !said.isEmpty())
        printError(said);
    link.image.keepEdits(shown);
    row.now = formatSetting(setting, shown, identity, English);
    return sendOneChange(link);
}

// Refused by every controller's limits: nothing needs to be read to say so.
bool refusedWithoutReading(const MemoryImage& file) {
    const WholeListCheck check = checkWholeListForAnyController(file);
    if (check.unknown.empty() && check.outOfRange.empty())
        return false;
    printError(wholeListRefusal(check, file, English));
    return true;
}

} // namespace

int runWriteSetting(ControllerLink& link, const CliArguments& args) {
    const int setting = settingNamed(args.target);
    if (setting < 0) {
        printError(
            QStringLiteral("no setting '%1': give a number 0..48 or a row name").arg(args.target));
        return WriteExit::Refused;
    }
    link.setVerifyWrites(args.verify);
    WrittenRow row;
    const int page = ReadKind::SettingsPage1 + pageOfSetting(setting) - 1;
    return runWriteSession(
        link, {page}, identityReadsFirst(link.image, readList(page)),
        [&] { return enterSetting(link, setting, args.value, row); },
        [&](const WriteCheck& check) {
            writeOutput(printWrites({row}, check, args.format));
            return checkExit(check);
        });
}

int runWriteCalibration(ControllerLink& link, const CliArguments& args) {
    bool isNumber = false;
    const int channel = args.target.toInt(&isNumber);
    if (!isNumber || channel < 0 || channel >= CalibrationChannelCount) {
        printError(QStringLiteral("no calibration row '%1': give 0..7").arg(args.target));
        return WriteExit::Refused;
    }
    link.setVerifyWrites(args.verify);
    const bool gain = args.part == CalibrationPart::Gain;
    WrittenRow row{channel,
                   QString::fromUtf8(CalibrationChannelNames[size_t(channel)][English]) +
                       (gain ? QStringLiteral(" gain") : QStringLiteral(" offset")),
                   {},
                   {},
                   {}};
    const auto enter = [&]() -> std::optional<int> {
        MemoryImage shown = link.image.edited();
        const std::optional<int> old = knownCalibrationValue(shown, channel, args.part);
        if (!old) {
            printError(QStringLiteral("%1 was not read").arg(row.name));
            return WriteExit::Failed;
        }
        row.old = calibrationText(*old).trimmed();
        const CalibrationEntry entry =
            commitCalibration(channel, args.part, args.value, shown, link.preparedWrite());
        if (!entry.value) {
            printError(entryMessage(entry.outcome, English));
            return WriteExit::Refused;
        }
        if (const QString said = entryMessage(entry.outcome, English); !said.isEmpty())
            printError(said);
        link.image.keepEdits(shown);
        row.now = QString::number(*entry.value);
        return sendOneChange(link);
    };
    return runWriteSession(link, {ReadKind::Calibration},
                           identityReadsFirst(link.image, readList(ReadKind::Calibration)), enter,
                           [&](const WriteCheck& check) {
                               writeOutput(printWrites({row}, check, args.format));
                               return checkExit(check);
                           });
}

// The file's list goes out only within the limits of the controller whose identity was just read.
int runProgram(ControllerLink& link, const CliArguments& args) {
    MemoryImage file;
    if (const SettingsFileOutcome read = readSettingsFile(args.file, file); !read.ok()) {
        printError(settingsFileMessage(read, args.file, English)
                       .replace(QLatin1Char('\n'), QStringLiteral(": ")));
        return WriteExit::Refused;
    }
    if (refusedWithoutReading(file))
        return WriteExit::Refused;
    link.setVerifyWrites(args.verify);
    QObject::connect(&link.status, &StatusPanels::changed, [](int panel, const QString& text) {
        bool isStep = false;
        const int left = text.toInt(&isStep);
        if (panel == StatusPanels::Link && isStep && left <= PacedWrites::WholeListSteps)
            showProgress(PacedWrites::WholeListSteps - left, PacedWrites::WholeListSteps,
                         "Programming");
    });
    const auto start = [&]() -> std::optional<int> {
        link.image.loadFile(file.bytes());
        const MemoryImage shown = link.image.edited();
        if (const WholeListCheck check = checkWholeList(shown); !check.ok()) {
            printError(wholeListRefusal(check, shown, English));
            return WriteExit::Refused;
        }
        const WriteStart started = link.sendWholeList();
        if (started == WriteStart::Started)
            return std::nullopt;
        printError(writeStartText(started));
        return WriteExit::Failed;
    };
    return runWriteSession(
        link, {ReadKind::Listed}, {IdentityAddresses.begin(), IdentityAddresses.end()}, start,
        [&](const WriteCheck& check) {
            writeOutput(
                QStringLiteral("programmed %1, %2\n").arg(args.file, verdictText(check)).toUtf8());
            return checkExit(check);
        });
}
