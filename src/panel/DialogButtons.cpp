#include "panel/DialogButtons.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "panel/PanelControls.h"
#include "session/CameraSession.h"
#include "ui/RadioGroup.h"
#include "ui/UserMessages.h"

namespace zerlok {
namespace {

const QString kFactoryQuestion = QStringLiteral(
    "Deseja realmente restaurar o padrão?\nTodas as configurações retornarão ao valor de fábrica,\n inclusive o ip "
    "que voltará a 192.168.0.254 quando a ZERLOK for ligada novamente.");
const QString kFactoryCaption = QStringLiteral("Favor confirmar essa ação");
const QString kFactoryApplied = QStringLiteral(
    "Configuração padrão aplicada.\nO ip desta ZERLOK será 192.168.0.254 quando ela for reiniciada.");

// Shows a dialog that may already be open in front again, without waiting for it.
void showModeless(QWidget* dialog)
{
    if (!dialog)
        return;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

DialogButtons::DialogButtons(CameraSession& session, PanelControls& controls, UserMessages& messages)
    : session_(session), ui_(controls), messages_(messages)
{
    QObject::connect(ui_.padraoButton, &QPushButton::clicked, ui_.padraoButton, [this] { padraoButtonClick(); });
    QObject::connect(ui_.redeButton, &QPushButton::clicked, ui_.redeButton, [this] { redeButtonClick(); });
    QObject::connect(ui_.zerlok77Button, &QPushButton::clicked, ui_.zerlok77Button, [this] { zerlok77ButtonClick(); });
}

void DialogButtons::setDialogs(QWidget* network, QWidget* adjustments)
{
    networkDialog_ = network;
    adjustmentsDialog_ = adjustments;
}

void DialogButtons::padraoButtonClick()
{
    if (!messages_.confirm(kFactoryQuestion, kFactoryCaption))
        return;
    session_.restoreFactoryDefaults();
    clearCameraSelections();
    messages_.showMessage(kFactoryApplied);
}

// The groups show no setting until the camera's status fills them again; clearing runs no
// handler, so nothing is sent. The image format of the requests is the user's and stays. (The
// shutter and gain modes are the session's, which forgets them.)
void DialogButtons::clearCameraSelections()
{
    for (RadioGroup* group : {ui_.flashRadio, ui_.triggerRadio, ui_.saidaRadio, ui_.daynightRadio, ui_.ioRadio})
        group->clearSelection();
    session_.imageRequests().selectIoFormat(-1);
}

// Video stops while the network dialog is in use: the box is unticked (its handler stops the
// chain), disabled, and the video request runs once more so that the periodic poll takes over.
void DialogButtons::redeButtonClick()
{
    session_.queryNetworkSettings();
    ui_.videoCheck->setChecked(false);
    ui_.videoCheck->setEnabled(false);
    if (session_.isConnected()) {
        session_.setVideo(false);
        ui_.fpsLabel->setVisible(false);
    }
    showModeless(networkDialog_);
}

void DialogButtons::zerlok77ButtonClick()
{
    showModeless(adjustmentsDialog_);
}

} // namespace zerlok
