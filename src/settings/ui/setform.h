#pragma once

#include "common/languagefonts.h"
#include "common/texts.h"
#include "common/ui/dialogseams.h"
#include "link/controllerlink.h"
#include "settings/calibration.h"

#include <QWidget>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class StringColumn;

// The settings window: one page of controller settings at a time as name, value and unit
// columns, or the calibration page with its gain and offset columns. Values are edited in place;
// a commit keeps the typed value as an edit beside what was read and prepares the single-change
// write. Pages are read through the link and redrawn from the image once read; what nobody read
// shows as dashes, and after a failed read a red line says so.
class Tsetform : public QWidget {
    Q_OBJECT
public:
    Tsetform(ControllerLink& link, const LanguageFonts& fonts, Confirmer& confirmer,
             MessageBoxes& boxes, QWidget* parent = nullptr);
    ~Tsetform() override;

    // The main window's tool button: shows and focuses the window, or hides it; the whole-list
    // panel is hidden either way.
    void toggleFromToolButton();
    // A settings file replaced the image: a change typed before is no longer armed, and a page
    // on screen shows the file's values at once.
    void settingsFileLoaded();
    // Draws the page or calibration on show again from the image (after the far end changed).
    void redraw();

signals:
    // The user closed the window; the main window releases its tool button.
    void FormClose();
    // A calibration entry was taken.
    void beep(int count);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void createButtons();
    void createColumns();
    void createWholeListPanel();
    void FormActivate();
    void applyLanguage();
    void setHint(QWidget* widget, const TextRow& hint, int language);

    void conbutton1Click(int page);
    void CalbuttonClick();
    void sgrid1Click();
    void closeValueEditors();
    void startRead(int readType);
    void readDone(int readType, ReadOutcome outcome);
    void forgetEditsOfPage();

    void showPage(int page);
    void drawPage(int page);
    void layoutPage(int page);
    void showCalibration();
    void caldisplay();
    void layoutCalibration();
    void placeColumns(int height, int nameWidth, int valueWidth, int unitWidth, int top, int rows);
    void showFailureLine(int width, int height);
    bool anyValueKnown() const;
    void showValuesAsCurrent(bool current);

    // Value editing.
    QString sgrid2GetEditText(int row);
    void sgrid2SetEditText(int row, const QString& text);
    void sgrid3SetEditText(int row, const QString& text);
    void sgrid2EditorClosed(int row);
    void commitCalibration(StringColumn& column, int row, CalibrationPart part,
                           const QString& text);
    void sgrid2SelectCell();
    void refreshValue(int setting);
    int settingOfRow(int row) const;
    bool rowTakesEntries(int setting, const MemoryImage& shown) const;
    void showEntryOutcome(const EntryOutcome& outcome);
    void armSendButton(bool armed);
    void disarm();
    void updateWholeListButton();

    void vxbuttonClick();
    void CancelbuttonClick();

    // Writes.
    void sendbuttonClick();
    bool armedChangeStillShown(const MemoryImage& shown) const;
    void prepareArmedChange(const MemoryImage& shown);
    void progbuttonClick();
    void sendWholeList();
    void writeEnded(PacedWrite kind);
    void writeChecked(const WriteCheck& check);

    bool& pageValid(int page);
    const TextRow*& readFailure(int readType);
    const TextRow* shownFailure() const;

    ControllerLink& link_;
    const LanguageFonts& fonts_;
    Confirmer& confirmer_;
    MessageBoxes& boxes_;

    QWidget* Panel1 = nullptr;
    std::array<QToolButton*, 5> conbuttons{};
    QToolButton* Calbutton = nullptr;
    QToolButton* sendbutton = nullptr;
    QToolButton* vxbutton = nullptr;
    StringColumn* sgrid1 = nullptr;
    StringColumn* sgrid2 = nullptr;
    StringColumn* sgrid3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* vxprogpanel = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* progbutton = nullptr;
    QPushButton* Cancelbutton = nullptr;
    // Below the columns: why the last read of the page did not bring its values.
    QLabel* Faillab = nullptr;

    bool SettingsMode = true;
    int CurrentPage = 1;
    // The next drawing shows names and units only, with red names: at creation, and for a page
    // chosen before it was read, so that no value cell of another page stays open to edits.
    bool FirstDisplay = true;
    // Why the last read of each page (1..5) and of the calibration (6) failed; none after one
    // that completed.
    std::array<const TextRow*, 6> readFailures_{};
    // The change the send button sends: a setting, or a calibration cell.
    struct ArmedChange {
        bool calibration = false;
        int row = 0; // the setting number, or the calibration channel
        CalibrationPart part = CalibrationPart::Gain;
    };
    std::optional<ArmedChange> armed_;
};
