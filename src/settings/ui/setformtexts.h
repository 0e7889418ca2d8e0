#pragma once

#include "common/texts.h"

// Texts of the settings window, in the four languages.
namespace SetformText {
// Shown in place of a value nobody read or loaded.
inline constexpr char NotKnown[] = "--";
inline constexpr TextRow IdentityDiffers{
    "Not sent: the page shows values for another model or system voltage than the "
    "controller's; read the page again.",
    "Non envoyé : la page montre des valeurs pour un autre modèle ou une autre tension système "
    "que ceux du régulateur ; relisez la page.",
    "未发送：本页显示的数值所属的型号或系统电压与控制器不同；请重新读取本页。",
    "Nicht gesendet: die Seite zeigt Werte für ein anderes Modell oder eine andere Systemspannung "
    "als die des Reglers; bitte die Seite neu einlesen."};
inline constexpr TextRow Caption{"Control Settings", "Controle poses", "控制设置数据",
                                 "Kontrolleinstellungen"};
inline constexpr TextRow CalibrationCaption{"Calibration", "Calibratione", "统调", "Kalibierung"};
inline constexpr TextRow WindowHint{"View and change Settings", "", "查看和更改设置数据",
                                    "Anzeige und Änderung von Einstellungen"};
inline constexpr TextRow CalbuttonHint{"Regulator Calibration", "", "控制器统调", "Kalibrierung"};
inline constexpr TextRow SendbuttonHint{"Send one change to VX", "", "发送一项更改到VX ",
                                        "Eine Einstellung zum Regler senden"};
inline constexpr TextRow NamesHint{"Click here to re-read settings", "", "要重新查看 按这里",
                                   "Mausklick um Einstellungen wieder einzulesen"};
inline constexpr TextRow VxbuttonHint{"Send all settings to the VX", "", "送所有设置数据到这台VX",
                                      "Alle Einstellungen zum Regler senden"};
inline constexpr TextRow ProgbuttonHint{"Send now", "", "现在发送", "Jetzt senden"};
inline constexpr TextRow CancelbuttonHint{"Cancel", "", "取消", "Abbrechen"};
inline constexpr TextRow WholeListQuestion{"Program VX with the whole setting list?", "",
                                           "送所有设置到这台VX",
                                           "VX mit allen Einstellungen programmieren?"};
} // namespace SetformText
