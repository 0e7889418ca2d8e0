// The main window's settings-file panel: the memory image saved to a file and loaded back.
#include "shell/ui/mainform.h"

#include "settings/settingsfile.h"
#include "settings/settingsfilemessage.h"
#include "shell/mainwindowtexts.h"
#include "shell/ui/vxsetpanel.h"

#include <QDir>

void Tmainform::vxsetbuttonClick() {
    togglePanel(vxsetpanel);
}

void Tmainform::setcancelbutClick() {
    vxsetpanel->hide();
    fitToVisibleControls();
}

QString Tmainform::settingsFilter() const {
    return text(MainText::SettingsFilterName, link_.state.LanguageIndex) +
           QStringLiteral(" (*.%1)").arg(QLatin1String(SettingsFileSuffix));
}

void Tmainform::setsavebbutClick() {
    services_.saveDialogs.askSaveFileName(
        this, text(MainText::VxsetSaveDialogTitle, link_.state.LanguageIndex),
        QStringLiteral("settings.%1").arg(QLatin1String(SettingsFileSuffix)), settingsFilter(),
        [this](const QString& path) { saveSettings(path); });
}

// The panel closes whether or not the file could be written. The save panel under it says where
// the file went or why it could not be written; a failure also shows a message box. The file keeps
// the settings as the user sees them, typed values included.
void Tmainform::saveSettings(const QString& path) {
    const SettingsFileOutcome outcome = saveSettingsFile(path, link_.image.edited());
    setcancelbutClick();
    const int language = link_.state.LanguageIndex;
    const QString message =
        outcome.ok() ? text(MainText::SettingsSaved, language).arg(QDir::toNativeSeparators(path))
                     : settingsFileMessage(outcome, path, language);
    link_.status.setText(StatusPanels::Link, QString(message).replace(u'\n', QStringLiteral(": ")));
    showSaveOutcome(message);
    if (!outcome.ok())
        services_.saveDialogs.showSaveError(this, windowTitle(), message);
}

void Tmainform::setgetbbutClick() {
    services_.saveDialogs.askOpenFileName(
        this, text(MainText::VxsetOpenDialogTitle, link_.state.LanguageIndex), settingsFilter(),
        [this](const QString& path) { loadSettings(path); });
}

// A file that is gone by now only beeps; any other refusal says why and leaves the panel open.
void Tmainform::loadSettings(const QString& path) {
    const SettingsFileOutcome outcome = loadSettingsFile(path, link_.image, link_.valid);
    if (outcome.problem == SettingsFileProblem::Missing) {
        emit beep(1);
        return;
    }
    if (!outcome.ok()) {
        services_.saveDialogs.showSaveError(
            this, windowTitle(), settingsFileMessage(outcome, path, link_.state.LanguageIndex));
        return;
    }
    setcancelbutClick();
    emit settingsFileLoaded();
}
