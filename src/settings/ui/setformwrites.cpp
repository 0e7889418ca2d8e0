// The settings window's two writes: one change from the send button, the whole list from the
// programming panel, and what the window shows when they end.
#include "settings/ui/setform.h"

#include "settings/settingscatalogue.h"
#include "settings/settingsidentity.h"
#include "settings/singlechangewrite.h"
#include "settings/ui/setformtexts.h"
#include "settings/wholelistcheck.h"

#include <QFrame>
#include <QToolButton>

namespace {

// The identity the page was shown and typed by is the controller's own.
bool sameIdentity(const std::optional<ControllerIdentity>& shown,
                  const std::optional<ControllerIdentity>& controller) {
    return shown && controller && shown->ModelName == controller->ModelName &&
           shown->SystemVoltageIndex == controller->SystemVoltageIndex &&
           shown->VoltageScaleNumerator == controller->VoltageScaleNumerator &&
           shown->VoltageScaleDenominator == controller->VoltageScaleDenominator;
}

} // namespace

// The change sent is the one the cell shows: it is prepared again from the edit at the moment
// of sending, and a setting goes only to the controller whose model and system voltage scaled it.
void Tsetform::sendbuttonClick() {
    const MemoryImage shown = link_.image.edited();
    if (!armed_ || !armedChangeStillShown(shown)) {
        disarm();
        return;
    }
    if (!armed_->calibration && settingDefinition(armed_->row).entry != EntryRule::ProcessorReset &&
        !sameIdentity(settingsIdentity(shown), controllerIdentity(link_.image))) {
        sendbutton->setChecked(false);
        link_.status.setText(StatusPanels::Link,
                             text(SetformText::IdentityDiffers, link_.state.LanguageIndex));
        return;
    }
    prepareArmedChange(shown);
    const WriteStart start = link_.sendOneChange();
    sendbutton->setChecked(start == WriteStart::Started);
}

// A re-read, a loaded file or the far end changing leaves no edit behind the armed cell.
bool Tsetform::armedChangeStillShown(const MemoryImage& shown) const {
    if (armed_->calibration) {
        const int address = calibrationRamAddress(calibrationIndex(armed_->row, armed_->part));
        return link_.image.hasEdit(address) && shown.isKnown(address);
    }
    const SettingDefinition& d = settingDefinition(armed_->row);
    return d.entry == EntryRule::ProcessorReset || link_.image.hasEdit(d.address);
}

void Tsetform::prepareArmedChange(const MemoryImage& shown) {
    WriteOperands& write = link_.preparedWrite();
    if (armed_->calibration)
        prepareCalibrationWrite(write, armed_->row, armed_->part, shown);
    else
        prepareSettingWrite(write, armed_->row, shown);
}

void Tsetform::progbuttonClick() {
    confirmer_.confirm(this, text(SetformText::WholeListQuestion, link_.state.LanguageIndex),
                       [this](bool yes) {
                           if (yes)
                               sendWholeList();
                       });
}

// Nothing goes out unless every setting of the list is known and within its limits.
void Tsetform::sendWholeList() {
    vxprogpanel->hide();
    const MemoryImage shown = link_.image.edited();
    const WholeListCheck check = checkWholeList(shown);
    if (!check.ok()) {
        vxbutton->setChecked(false);
        boxes_.warn(this, wholeListRefusal(check, shown, link_.state.LanguageIndex));
        return;
    }
    const WriteStart start = link_.sendWholeList();
    vxbutton->setChecked(start == WriteStart::Started);
}

// The whole list can be asked for once every setting in it is known; whether the controller
// at the other end takes it is judged when it is sent.
void Tsetform::updateWholeListButton() {
    vxbutton->setEnabled(checkWholeList(link_.image.edited()).unknown.empty());
}

void Tsetform::writeEnded(PacedWrite kind) {
    if (kind == PacedWrite::OneChange) {
        sendbutton->setChecked(false);
        disarm();
    } else if (kind == PacedWrite::WholeList) {
        vxbutton->setChecked(false);
    }
}

// A read-back has put what the controller holds into the image.
void Tsetform::writeChecked(const WriteCheck& check) {
    if (check.write == PacedWrite::AlarmUnit)
        return;
    redraw();
    updateWholeListButton();
}
