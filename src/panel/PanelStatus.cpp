/*
 * Redraws the part of the settings panel that belongs to the field the session reports as updated.
 * The signal carries only the field's name; the values are read from the session's state, so the
 * session must have stored them before it emits. General and acquisition status fill several
 * controls at once, and acquisition status also combines its values with the modes and the
 * day/night position kept in that state.
 */
#include "panel/PanelStatus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "panel/PanelControls.h"
#include "panel/SelectorCommands.h"
#include "session/CameraSession.h"
#include "ui/RadioGroup.h"
#include "ui/SettingEdit.h"
#include "ui/ShapeWidget.h"

namespace zerlok {
namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// A switch shows the camera's state unless a change of the user's is still unacknowledged. Goes
// through setChecked, so a change still runs the box's handler (and is echoed to the camera).
void showSwitch(QCheckBox* box, bool on, bool pending)
{
    if (!pending)
        box->setChecked(on);
}

} // namespace

// The selectors are asked only whether the test-pattern list is in use. They are held by
// reference, so they must outlive the updates.
PanelStatus::PanelStatus(CameraSession& session, PanelControls& controls, const SelectorCommands& selectors)
    : session_(session), ui_(controls), selectors_(selectors)
{
    QObject::connect(&session_, &CameraSession::updated, ui_.window, [this](Field field) { show(field); });
}

void PanelStatus::show(Field field)
{
    const CameraState& s = session_.state();
    switch (field) {
    case Field::GeneralStatus:
        return showGeneralStatus();
    case Field::AcquisitionStatus:
        return showAcquisitionStatus();
    case Field::Modes:
        return showModes();
    case Field::ImageCounts:
        // The counts are written with setText, whatever mark the edits bear.
        ui_.numredeEdit->setText(QString::number(s.imageCounts->network));
        ui_.numioEdit->setText(QString::number(s.imageCounts->io));
        return;
    case Field::Context:
        // setChecked emits toggled only when the state changes, so a repeated report of the same
        // value sends nothing back to the camera.
        return ui_.contextoCheck->setChecked(*s.context);
    case Field::Rotation:
        return ui_.rotacaoCheck->setChecked(*s.rotation);
    case Field::AutoIris:
        return ui_.autoirisCheck->setChecked(*s.autoIris);
    case Field::DayNightMode:
        return ui_.daynightRadio->setItemIndexSilently(*s.dayNightMode);
    case Field::DayNightPosition:
        return showDayNightPosition();
    case Field::Indicator:
        return ui_.fcShape->setBrushColor(*s.indicator ? kGreen : kRed);
    default:
        return; // the dialogs' fields
    }
}

// The version decides the model-specific button; the image format lists follow it too.
void PanelStatus::showGeneralStatus()
{
    const GeneralStatus& g = *session_.state().general;
    // The button follows each status, so connecting to a camera with a major version of 9 or lower
    // hides it again.
    ui_.zerlok77Button->setVisible(g.versionMajor >= 10);
    ui_.versaoLabel->setText("Versao " + QString::number(g.versionMajor) + "." + QString::number(g.versionMinor));
    // The camera counts these three selections from 1 and the radio groups from 0: a flash value
    // of 2 selects item 1.
    ui_.flashRadio->setItemIndexSilently(g.flash - 1);
    ui_.triggerRadio->setItemIndexSilently(g.trigger - 1);
    ui_.saidaRadio->setItemIndexSilently(g.output - 1);
    showSwitch(ui_.saidaCheck, g.outputActive, session_.state().isPending(Setting::OutputActive));
    ui_.entrada1Shape->setBrushColor(g.input1() ? kLime : kRed);
    ui_.entrada2Shape->setBrushColor(g.input2() ? kLime : kRed);
    ui_.delayEdit->showCameraValue(g.delay);
}

// Shutter and gain values go to their edit only when they are the ones in use: the mode decides,
// and in the day/night shutter mode the position.
void PanelStatus::showAcquisitionStatus()
{
    const CameraState& s = session_.state();
    const AcquisitionStatus& a = *s.acquisition;
    showSwitch(ui_.hdrCheck, a.hdr, s.isPending(Setting::Hdr));
    showModes();
    // In mode 2, day shows the first value and night the second. While the position is still
    // unknown, the empty optional equals neither true nor false, so the edit keeps its text.
    if (s.shutterMode == 0 || (s.shutterMode == 2 && s.day == true))
        ui_.shutterEdit->showCameraValue(a.shutterFirst);
    if (s.shutterMode == 1 || (s.shutterMode == 2 && s.day == false))
        ui_.shutterEdit->showCameraValue(a.shutterSecond);
    // Gain has no day/night case: with a mode other than 0 or 1 the edit is left as it is.
    if (s.gainMode == 0)
        ui_.ganhoEdit->showCameraValue(a.gainFirst);
    if (s.gainMode == 1)
        ui_.ganhoEdit->showCameraValue(a.gainSecond);
    // A pattern beyond the list clears the selection: with five entries, 4 selects the last and 5
    // gives -1. Setting the index from code does not emit activated, so nothing is sent back.
    if (!selectors_.testeComboFocused())
        ui_.testeCombo->setCurrentIndex(a.testPattern < ui_.testeCombo->count() ? a.testPattern : -1);
    ui_.nivelEdit->showCameraValue(a.desiredLevel);
    ui_.nivelLabel->setText("Nivel Atual: " + QString::number(a.currentLevel));
    ui_.ganhoLabel->setText("Ganho Atual: " + QString::number(a.currentGain));
    ui_.shutterLabel->setText("Shutter Atual: " + QString::number(a.currentShutter));
    ui_.ioEdit->showCameraValue(a.ioQuality);
}

void PanelStatus::showModes()
{
    ui_.shutterRadio->setItemIndexSilently(session_.state().shutterMode);
    ui_.ganhoRadio->setItemIndexSilently(session_.state().gainMode);
}

void PanelStatus::showDayNightPosition()
{
    // Only the label changes here; the shutter edit takes the value for the new position with the
    // next acquisition status.
    ui_.daynightLabel->setText(*session_.state().day ? "Pos Atual: DAY" : "Pos Atual: NIGHT");
}

} // namespace zerlok
