#include "panel/DialogButtons.h"

#include "app/TForm1.h"
#include "app/UserMessages.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "panel/ImageRequests.h"
#include "protocol/ReplyTable.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

const QString kFactoryQuestion = QStringLiteral(
    "Deseja realmente restaurar o padrão?\nTodas as configurações retornarão ao valor de fábrica,\n inclusive o ip "
    "que voltará a 192.168.0.254 quando a ZERLOK for ligada novamente.");
const QString kFactoryCaption = QStringLiteral("Favor confirmar essa ação");
const QString kFactoryApplied = QStringLiteral(
    "Configuração padrão aplicada.\nO ip desta ZERLOK será 192.168.0.254 quando ela for reiniciada.");

// Shows a dialog that may already be open in front again, without waiting for it.
void showModeless(QWidget& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace

DialogButtons::DialogButtons(TForm1& form) : form_(form)
{
    auto& ui = form_.controls();
    QObject::connect(ui.padraoButton, &QPushButton::clicked, &form_, [this] { padraoButtonClick(); });
    QObject::connect(ui.redeButton, &QPushButton::clicked, &form_, [this] { redeButtonClick(); });
    QObject::connect(ui.zerlok77Button, &QPushButton::clicked, &form_, [this] { zerlok77ButtonClick(); });
}

void DialogButtons::padraoButtonClick()
{
    if (!form_.messages().confirm(kFactoryQuestion, kFactoryCaption))
        return;
    if (form_.connected())
        form_.send(frame(reply::FactoryDefaults));
    clearCameraSelections();
    form_.messages().showMessage(kFactoryApplied);
}

// The groups show no setting until the camera's status fills them again; clearing runs no
// handler, so nothing is sent. The image format of the requests is the user's and stays.
void DialogButtons::clearCameraSelections()
{
    auto& ui = form_.controls();
    for (RadioGroup* group : {ui.shutterRadio, ui.ganhoRadio, ui.flashRadio, ui.triggerRadio, ui.saidaRadio,
                              ui.daynightRadio, ui.ioRadio})
        group->clearSelection();
}

// Video stops while the network dialog is in use: the box is unticked (its handler stops the
// chain), disabled, and the handler runs once more so that the periodic poll takes over.
void DialogButtons::redeButtonClick()
{
    form_.replyFlags().expect(reply::NetworkConfig);
    if (form_.connected())
        form_.send(frame(reply::NetworkConfig));
    auto& ui = form_.controls();
    ui.videoCheck->setChecked(false);
    ui.videoCheck->setEnabled(false);
    form_.imageRequests().videoCheckClick();
    showModeless(form_.networkDialog());
}

void DialogButtons::zerlok77ButtonClick()
{
    showModeless(form_.adjustmentsDialog());
}

} // namespace zerlok
