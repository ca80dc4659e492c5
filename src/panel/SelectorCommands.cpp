/*
 * Binds the panel's selectors and switches to the session's setters, one setter per control,
 * passing on the item index or the box's state as it is. Nothing here checks for a connection or
 * remembers a selection. The one thing kept is the focus mark of the test-pattern list, which the
 * status display consults before it overwrites that list.
 */
#include "panel/SelectorCommands.h"

#include <QCheckBox>
#include <QComboBox>

#include <functional>

#include "panel/PanelControls.h"
#include "session/CameraSession.h"
#include "ui/FocusMark.h"
#include "ui/RadioGroup.h"

namespace zerlok {
namespace {

void onSelect(RadioGroup* group, std::function<void(int)> handler)
{
    QObject::connect(group, &RadioGroup::itemSelected, group, std::move(handler));
}

// toggled fires only when the state changes, so setting a box to the state it already has sends no
// command.
void onToggle(QCheckBox* box, std::function<void(bool)> handler)
{
    QObject::connect(box, &QCheckBox::toggled, box, std::move(handler));
}

} // namespace

// The context switch also makes the shutter and gain groups forget their selection until the
// camera reports the modes of the context now active.
SelectorCommands::SelectorCommands(CameraSession& session, PanelControls& controls)
    : session_(session), ui_(controls), testeComboFocus_(new FocusMark(controls.testeCombo))
{
    // The handlers capture the session and not this object, so it is the session that must outlive
    // the controls.
    CameraSession* s = &session_;
    onSelect(ui_.shutterRadio, [s](int item) { s->setShutterMode(item); });
    onSelect(ui_.ganhoRadio, [s](int item) { s->setGainMode(item); });
    onSelect(ui_.flashRadio, [s](int item) { s->setFlash(item); });
    onSelect(ui_.triggerRadio, [s](int item) { s->setTrigger(item); });
    onSelect(ui_.saidaRadio, [s](int item) { s->setOutput(item); });
    onSelect(ui_.daynightRadio, [s](int item) { s->setDayNightMode(item); });
    onToggle(ui_.hdrCheck, [s](bool on) { s->setHdr(on); });
    onToggle(ui_.autoirisCheck, [s](bool on) { s->setAutoIris(on); });
    onToggle(ui_.rotacaoCheck, [s](bool on) { s->setRotation(on); });
    onToggle(ui_.saidaCheck, [s](bool on) { s->setOutputActive(on); });
    onToggle(ui_.contextoCheck, [s](bool on) { s->setContext(on); });
    onToggle(ui_.trocaContextoCheck, [s](bool on) { s->setContextSwitching(on); });
    // activated reports only the user's choices, including the same item chosen again.
    QObject::connect(ui_.testeCombo, &QComboBox::activated, ui_.testeCombo, [s](int item) { s->setTestPattern(item); });
}

bool SelectorCommands::testeComboFocused() const
{
    return testeComboFocus_->isMarked();
}

} // namespace zerlok
