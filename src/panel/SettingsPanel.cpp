/*
 * Switches the panel between its offline and connected look and carries the numeric edits through
 * their cycle. A key press marks an edit as pending, the release commits its text and sends the
 * value if a camera is connected, and the acknowledgement of that setting lifts the mark. Between
 * press and acknowledgement the mark keeps camera replies from overwriting what the user typed.
 */
#include "panel/SettingsPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QObject>

#include <algorithm>

#include "panel/PanelControls.h"
#include "session/CameraSession.h"
#include "ui/EditCommit.h"
#include "ui/SettingEdit.h"

namespace zerlok {
namespace {

// The frame rate shows with the image chains, the weight grid with its button, and the context
// boxes never.
bool keptHiddenWhenConnected(QWidget* control, const PanelControls& ui)
{
    // These controls are skipped, not hidden: they keep whatever visibility they had when the
    // panel is shown.
    return control == ui.fpsLabel || control == ui.contextoCheck || control == ui.trocaContextoCheck ||
           ui.gridLines.contains(control) ||
           std::find(ui.weightEdits.begin(), ui.weightEdits.end(), control) != ui.weightEdits.end();
}

} // namespace

SettingsPanel::SettingsPanel(CameraSession& session, PanelControls& controls) : session_(session), ui_(controls)
{
    for (SettingEdit* edit : ui_.settingEdits()) {
        QObject::connect(edit, &SettingEdit::keyPressed, edit, [this, edit] { settingEditKeyDown(edit); });
        QObject::connect(edit, &SettingEdit::keyReleased, edit, [this, edit] { settingEditKeyUp(edit); });
    }
    // The request quality follows every change of the text, whether typed or set by code, without
    // waiting for a key release.
    QObject::connect(ui_.redeEdit, &SettingEdit::textChanged, ui_.redeEdit,
                     [this](const QString& text) { session_.imageRequests().setQualityText(text); });
    // textChanged reports later changes only, so the text already in the edit is handed over once
    // here.
    session_.imageRequests().setQualityText(ui_.redeEdit->text());
    QObject::connect(&session_, &CameraSession::acknowledged, ui_.window,
                     [this](Setting setting) { clearMarkOf(setting); });
}

void SettingsPanel::showOfflineControls()
{
    // Direct children are enough, since hiding a widget hides what it contains. Dialogs owned by
    // the window are windows themselves and are left alone.
    for (QWidget* control : ui_.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow())
            control->setVisible(false);
    // This has to come second, because the loop above also hides the connection controls that are
    // direct children.
    for (QWidget* control : ui_.connectionControls)
        control->setVisible(true);
}

void SettingsPanel::showSettingsControls()
{
    for (QWidget* control : ui_.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && !keptHiddenWhenConnected(control, ui_))
            control->setVisible(true);
    for (SettingEdit* edit : ui_.settingEdits())
        edit->clearPending();
}

void SettingsPanel::settingEditKeyDown(SettingEdit* edit)
{
    // Marking at the press and not at the release covers a camera reply that arrives while the key
    // is still down.
    edit->markPending();
}

void SettingsPanel::settingEditKeyUp(SettingEdit* edit)
{
    ioEditChange(edit);
}

void SettingsPanel::ioEditChange(SettingEdit* edit)
{
    // The commit runs offline too, so the text is tidied either way; only sending needs a camera.
    // Without a value nothing is sent.
    const auto value = commitEdit(*edit);
    if (value && session_.isConnected())
        send(edit, *value);
}

// The quality of requests and the weights send nothing of their own.
void SettingsPanel::send(SettingEdit* edit, unsigned value)
{
    if (edit == ui_.delayEdit)
        session_.setDelay(value);
    else if (edit == ui_.shutterEdit)
        session_.setShutter(value);
    else if (edit == ui_.ganhoEdit)
        session_.setGain(value);
    else if (edit == ui_.nivelEdit)
        session_.setDesiredLevel(value);
    else if (edit == ui_.ioEdit)
        session_.setIoQuality(value);
    else if (edit == ui_.numredeEdit)
        session_.setNetworkCount(value);
    else if (edit == ui_.numioEdit)
        session_.setIoCount(value);
}

// A nonzero acknowledgement: the camera has the edit's value, its replies may show it again.
void SettingsPanel::clearMarkOf(Setting setting)
{
    switch (setting) {
    case Setting::Delay: return ui_.delayEdit->clearPending();
    case Setting::Shutter: return ui_.shutterEdit->clearPending();
    case Setting::Gain: return ui_.ganhoEdit->clearPending();
    case Setting::DesiredLevel: return ui_.nivelEdit->clearPending();
    case Setting::IoQuality: return ui_.ioEdit->clearPending();
    default: return; // the switches' marks are the session's; the dialog clears its own
    }
}

} // namespace zerlok
