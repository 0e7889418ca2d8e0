// Editing the value cells of the settings window: what the editor opens with, what closing it
// commits, and the send button that a commit arms. Entries go into an edited copy of the image;
// what they changed is kept as edits beside what was read.
#include "settings/ui/setform.h"

#include "settings/settingscatalogue.h"
#include "settings/settingscommit.h"
#include "settings/settingsentry.h"
#include "settings/settingsformat.h"
#include "settings/settingsidentity.h"
#include "settings/ui/setformtexts.h"
#include "settings/ui/stringcolumn.h"

#include <QToolButton>

int Tsetform::settingOfRow(int row) const {
    return settingsPage(CurrentPage).first + row;
}

// A row whose value nobody read, or whose page's model is unknown, takes nothing typed.
bool Tsetform::rowTakesEntries(int setting, const MemoryImage& shown) const {
    return settingKnown(setting, shown) && settingsIdentity(shown).has_value();
}

QString Tsetform::sgrid2GetEditText(int row) {
    if (!SettingsMode)
        return sgrid2->cellText(row);
    const int setting = settingOfRow(row);
    MemoryImage shown = link_.image.edited();
    if (togglesOnEdit(setting) && rowTakesEntries(setting, shown)) {
        toggleSetting(setting, shown);
        link_.image.keepEdits(shown);
        return knownSettingText(setting, shown, link_.state.LanguageIndex).value_or(QString());
    }
    return sgrid2->cellText(row); // the reset row's cell is always empty
}

void Tsetform::sgrid2SetEditText(int row, const QString& text) {
    if (!SettingsMode) {
        commitCalibration(*sgrid2, row, CalibrationPart::Gain, text);
        return;
    }
    const int setting = settingOfRow(row);
    MemoryImage shown = link_.image.edited();
    if (!rowTakesEntries(setting, shown)) {
        refreshValue(setting);
        return;
    }
    const ControllerIdentity identity = *settingsIdentity(shown);
    const SettingCommit commit = commitSetting(setting, text, shown, identity,
                                               link_.preparedWrite(), link_.state.LanguageIndex);
    link_.image.keepEdits(shown);
    showEntryOutcome(commit.outcome);
    if (commit.redrawPage)
        drawPage(CurrentPage);
    else
        refreshValue(setting);
    if (commit.sendArmed)
        armed_ = ArmedChange{false, setting, CalibrationPart::Gain};
    armSendButton(commit.sendArmed);
    updateWholeListButton();
}

// A row toggled as its editor opened keeps the new value even when the edit is cancelled.
void Tsetform::sgrid2EditorClosed(int row) {
    if (SettingsMode)
        refreshValue(settingOfRow(row));
}

void Tsetform::sgrid3SetEditText(int row, const QString& text) {
    commitCalibration(*sgrid3, row, CalibrationPart::Offset, text);
}

void Tsetform::commitCalibration(StringColumn& column, int row, CalibrationPart part,
                                 const QString& text) {
    MemoryImage shown = link_.image.edited();
    const std::optional<int> held = knownCalibrationValue(shown, row, part);
    if (!held) {
        column.setCellText(row, QLatin1String(SetformText::NotKnown));
        return;
    }
    const CalibrationEntry entry = ::commitCalibration(
        row, part, text, shown, link_.preparedWrite(), link_.state.LanguageIndex);
    link_.image.keepEdits(shown);
    showEntryOutcome(entry.outcome);
    // A refused entry shows what the image holds: the text saved when the cell was selected is
    // stale once an entry was taken while the cell stayed selected.
    column.setCellText(row, entry.value ? QString::number(*entry.value)
                                        : calibrationText(calibrationValue(shown, row, part)));
    if (entry.value)
        armed_ = ArmedChange{true, row, part};
    armSendButton(entry.value.has_value());
    if (entry.value)
        emit beep(1);
}

void Tsetform::showEntryOutcome(const EntryOutcome& outcome) {
    const QString message = entryMessage(outcome, link_.state.LanguageIndex);
    link_.status.setText(StatusPanels::Link, message);
}

void Tsetform::sgrid2SelectCell() {
    disarm();
}

void Tsetform::refreshValue(int setting) {
    sgrid2->setCellText(setting - settingsPage(CurrentPage).first,
                        knownSettingText(setting, link_.image.edited(), link_.state.LanguageIndex)
                            .value_or(QLatin1String(SetformText::NotKnown)));
}

// The send button shows whether a write is prepared; sending it comes with programming.
void Tsetform::armSendButton(bool armed) {
    if (!armed)
        armed_.reset();
    sendbutton->setEnabled(armed);
}

void Tsetform::disarm() {
    armSendButton(false);
}
