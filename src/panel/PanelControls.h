#pragma once

#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zerlok {

class RadioGroup;
class SettingEdit;
class ShapeWidget;

// The controls of the main window's settings panel, handed to the panel's views by the window
// that owns them.
struct PanelControls {
    QWidget* window = nullptr;
    QList<QWidget*> connectionControls; // the controls visible while no camera is connected

    QLabel* versaoLabel = nullptr;
    QLabel* nivelLabel = nullptr;
    QLabel* ganhoLabel = nullptr;
    QLabel* shutterLabel = nullptr;
    QLabel* daynightLabel = nullptr;
    QLabel* fpsLabel = nullptr;

    RadioGroup* shutterRadio = nullptr;
    RadioGroup* ganhoRadio = nullptr;
    RadioGroup* flashRadio = nullptr;
    RadioGroup* triggerRadio = nullptr;
    RadioGroup* saidaRadio = nullptr;
    RadioGroup* daynightRadio = nullptr;
    RadioGroup* redeRadio = nullptr;
    RadioGroup* ioRadio = nullptr;

    QCheckBox* hdrCheck = nullptr;
    QCheckBox* saidaCheck = nullptr;
    QCheckBox* autoirisCheck = nullptr;
    QCheckBox* rotacaoCheck = nullptr;
    QCheckBox* contextoCheck = nullptr;
    QCheckBox* trocaContextoCheck = nullptr;
    QCheckBox* fotocontinuaCheck = nullptr;
    QCheckBox* videoCheck = nullptr;
    QComboBox* testeCombo = nullptr;

    ShapeWidget* entrada1Shape = nullptr;
    ShapeWidget* entrada2Shape = nullptr;
    ShapeWidget* fcShape = nullptr;

    SettingEdit* delayEdit = nullptr;
    SettingEdit* shutterEdit = nullptr;
    SettingEdit* ganhoEdit = nullptr;
    SettingEdit* nivelEdit = nullptr;
    SettingEdit* ioEdit = nullptr;
    SettingEdit* numredeEdit = nullptr;
    SettingEdit* numioEdit = nullptr;
    SettingEdit* redeEdit = nullptr;
    // The weight edits in the camera's order: row by row from the top, each row from the left.
    std::array<SettingEdit*, 16> weightEdits{};
    QList<QWidget*> gridLines; // Shape1 to Shape6

    QPushButton* pesosButton = nullptr;
    QPushButton* fotoButton = nullptr;
    QPushButton* padraoButton = nullptr;
    QPushButton* redeButton = nullptr;
    QPushButton* zerlok77Button = nullptr;

    // The 24 numeric settings edits.
    QList<SettingEdit*> settingEdits() const
    {
        QList<SettingEdit*> edits = {delayEdit, shutterEdit, ganhoEdit, nivelEdit, ioEdit, numredeEdit, numioEdit, redeEdit};
        edits.append(QList<SettingEdit*>(weightEdits.begin(), weightEdits.end()));
        return edits;
    }
};

} // namespace zerlok
