#include "app/TForm1.h"

#include <QCloseEvent>
#include <QScreen>

#include "app/AppVersion.h"
#include "app/CameraDiscovery.h"
#include "app/CameraLog.h"
#include "app/ImageReplies.h"
#include "app/SocketErrors.h"
#include "app/StatusReplies.h"
#include "app/UserMessages.h"
#include "app/WindowPlacement.h"
#include "dialogs/DialogReplies.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "panel/DialogButtons.h"
#include "panel/ImageRequests.h"
#include "panel/SelectorCommands.h"
#include "panel/SettingsPanel.h"
#include "panel/WeightGrid.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

const QStringList kTriggerLegend = {
    "R = Rede", "S = Borda de subida", "D = Borda de descida", "A = Ambas as bordas",
    "Ap = Aproximação", "Af = Afastamento", "C = Contínuo", "P = Periódico",
    "H = Nível alto", "L = Nível baixo", "SA = Borda de subida ou Aproximação"};

// The context-switch command that follows the status poll on every connect (context switching off).
const Bytes kFirstCommand = frame(0x4A, {0x00});

} // namespace

TForm1::TForm1(UserMessages& messages, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), messages_(messages)
{
    ui_->setupUi(this);
    // A fixed frame with the system menu and the minimise box only; the program sizes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    timer1_.setInterval(1000);
    timer3_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, &TForm1::periodicPoll);
    connect(&clientSocket_, &CameraLink::connectedToCamera, this, &TForm1::onCameraConnect);
    connect(&clientSocket_, &CameraLink::cameraError, this, &TForm1::onCameraError);
    connect(&clientSocket_, &CameraLink::dataArrived, this,
            [this](std::span<const std::uint8_t> bytes) { parser_.feed(bytes); });
    connect(ui_->conectarButton, &QPushButton::clicked, this, &TForm1::conectarButtonClick);
    connect(ui_->desconectarButton, &QPushButton::clicked, this, &TForm1::desconectarButtonClick);
    connect(ui_->atualizarButton, &QPushButton::clicked, this, &TForm1::atualizarButtonClick);
    connect(ui_->Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1ReturnPressed);
    connect(&linkWatch_, &LinkWatch::silenceBegan, this, [this] {
        messages_.showNotice(Notice::CameraSilent, "A câmera " + clientSocket_.host() + " não responde há " +
                                                       QString::number(linkWatch_.silenceThreshold() / 1000.0) + " s.");
    });
    connect(&linkWatch_, &LinkWatch::silenceEnded, this, [this] { messages_.clearNotice(Notice::CameraSilent); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(const StartupOptions& options)
{
    ui_->triggerRadio->setToolTip(kTriggerLegend.join('\n'));
    panel_ = std::make_unique<SettingsPanel>(*this); // re-wires the settings edits to commit on key release
    selectors_ = std::make_unique<SelectorCommands>(*this);
    imageRequests_ = std::make_unique<ImageRequests>(*this);
    statusReplies_ = std::make_unique<StatusReplies>(*this);
    imageReplies_ = std::make_unique<ImageReplies>(*this);
    weightGrid_ = std::make_unique<WeightGrid>(*this);
    dialogButtons_ = std::make_unique<DialogButtons>(*this);
    discovery_ = std::make_unique<CameraDiscovery>(*ui_->ListBox1, *ui_->numCamLabel, *ui_->Edit1, this);
    discovery_->openDiscoverySocket();
    discovery_->setTargets(options.discoveryTargets);
    frameCount = 0;
    setClientWidth(2 * ui_->Image1->x() + ui_->Image1->width());
    cameraPort_ = options.port.value_or(kDefaultCameraPort);
    clientSocket_.setPort(static_cast<quint16>(cameraPort_));
    clientSocket_.setConnected(false);
    centreOnScreen();
    timer3_.start();
    panel_->showOfflineControls();
    try {
        readCommandLine(options.arguments);
    } catch (const std::exception& error) {
        messages_.showError(QString::fromUtf8(error.what()));
        return; // the program keeps running offline, without the library and the caption's additions
    }
    imageReplies_->loadPlateLibrary(options.pluginDirectory);
    applyCaption();
}

// The dialogs reach the camera link, the connected flag and the commit of settings edits through a
// narrow link; closing the network dialog gives video back.
void TForm1::attachDialogs(TForm2* networkDialog, TForm4* adjustmentsDialog)
{
    networkDialog_ = networkDialog;
    adjustmentsDialog_ = adjustmentsDialog;
    const DialogLink link{[this] { return connected(); }, [this](const Bytes& bytes) { send(bytes); },
                          [this](SettingEdit* edit) { panel_->settingEditKeyUp(edit); }};
    networkDialog->setLink(link);
    adjustmentsDialog->setLink(link);
    connect(networkDialog, &TForm2::dismissed, this, [this] { ui_->videoCheck->setEnabled(true); });
    dialogReplies_ = std::make_unique<DialogReplies>(*networkDialog, *adjustmentsDialog);
}

void TForm1::readCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.size() > 2) {
        commandLineGiven_ = !arguments.isEmpty();
        discovery_->setAddressFilterOn(!commandLineGiven_);
        return;
    }
    commandLineGiven_ = true;
    discovery_->setAddressFilterOn(false);
    ui_->Edit1->setText(arguments[0]);
    if (arguments.size() == 2) {
        bool ok = false;
        const int port = arguments[1].toInt(&ok);
        if (!ok || port < 0 || port > 65535)
            throw std::invalid_argument(("'" + arguments[1] + "' não é um número de porta válido.").toStdString());
        cameraPort_ = port;
        clientSocket_.setPort(static_cast<quint16>(port));
    }
    conectarButtonClick();
}

void TForm1::applyCaption()
{
    QString caption = windowTitle() + "  (" + kBuildStamp + ")";
    if (const auto info = imageReplies_->plateLibraryBuildInfo())
        caption += "         KBI: " + *info;
    setWindowTitle(caption);
}

void TForm1::centreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QSize area = screen->size();
    move(area.width() / 2 - frameGeometry().width() / 2, area.height() / 2 - frameGeometry().height() / 2);
    keepOnScreen();
}

void TForm1::keepOnScreen()
{
    if (const QScreen* screen = this->screen())
        move(placeInside(frameGeometry(), screen->availableGeometry()));
}

void TForm1::setClientWidth(int width)
{
    setFixedSize(width, height());
}

void TForm1::setClientHeight(int height)
{
    setFixedSize(width(), height);
}

void TForm1::setWindowWidth(int width)
{
    setClientWidth(width - (frameGeometry().width() - this->width()));
    keepOnScreen();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui_->Memo1->resize(ui_->Memo1->width(), height() - 21);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (connected())
        clientSocket_.close();
    if (networkDialog_)
        networkDialog_->close();
    if (adjustmentsDialog_)
        adjustmentsDialog_->close();
    discovery_->close();
    imageReplies_->unloadPlateLibrary();
    event->accept();
}

void TForm1::statusPoll()
{
    const bool networkDialogShown = networkDialog_ && networkDialog_->isVisible();
    send(poller_.statusPoll(networkDialogShown));
}

void TForm1::periodicPoll()
{
    if (const auto batch = poller_.periodicPoll(connected()))
        send(*batch);
}

// A dotted address of four groups whose numbers stay within 0..255; characters other than digits
// and dots are ignored, and a group may be empty.
bool TForm1::isValidCameraAddress(const QString& text)
{
    int number = 0;
    int dots = 0;
    for (const QChar c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c.unicode() - '0');
            if (number > 255)
                return false;
        } else if (c == '.') {
            number = 0;
            ++dots;
        }
    }
    return dots == 3;
}

void TForm1::atualizarButtonClick()
{
    replyFlags_.expect(0x00);
    discovery_->atualizarButtonClick(static_cast<quint16>(cameraPort_));
}

void TForm1::conectarButtonClick()
{
    if (!commandLineGiven_ && !isValidCameraAddress(ui_->Edit1->text()))
        return;
    ui_->conectarButton->setEnabled(false);
    ui_->Edit1->setEnabled(false);
    clientSocket_.setHost(ui_->Edit1->text());
    clientSocket_.open();
    setCursor(Qt::BusyCursor); // up to the connect timeout: the click was taken
}

// Enter in the address field connects, as the button would.
void TForm1::Edit1ReturnPressed()
{
    if (ui_->conectarButton->isEnabled() && !connected())
        conectarButtonClick();
}

void TForm1::onCameraConnect()
{
    unsetCursor();
    linkWatch_.start();
    clientSocket_.setConnected(true);
    parser_.reset();
    ui_->desconectarButton->setEnabled(true);
    ui_->atualizarButton->setEnabled(false);
    ui_->ListBox1->setEnabled(false);
    replyFlags_.resetForConnect();
    panel_->showSettingsControls();
    ui_->Image1->setVisible(false);
    timer1_.start();
    statusPoll();
    ui_->trocaContextoCheck->setChecked(false);
    send(kFirstCommand);
    emit cameraConnected();
}

void TForm1::onCameraError(int code)
{
    const bool linkWasEstablished = connected();
    unsetCursor();
    if (code == socket_error::TimedOut || code == socket_error::Refused) {
        ui_->conectarButton->setEnabled(true);
        const QString text = code == socket_error::TimedOut ? "Erro ao conectar em " : "Conexão recusada em ";
        messages_.showMessage(text + clientSocket_.host() + ".");
    }
    logSocketError(code);
    ui_->Edit1->setEnabled(true);
    ui_->conectarButton->setEnabled(true);
    ui_->atualizarButton->setEnabled(true);
    ui_->ListBox1->setEnabled(true);
    // A link that was up and then closed or failed must not look connected: go offline as the
    // disconnect button does.
    if (linkWasEstablished) {
        desconectarButtonClick();
        tellLinkLost(code);
    }
}

void TForm1::tellLinkLost(int code)
{
    const QString camera = clientSocket_.host();
    messages_.showNotice(Notice::LinkClosed,
                         code == socket_error::ClosedByPeer
                             ? "Conexão com " + camera + " encerrada pela câmera."
                             : "Conexão com " + camera + " perdida (erro " + QString::number(code) + ").");
}

void TForm1::desconectarButtonClick()
{
    linkWatch_.stop();
    messages_.clearNotice(Notice::CameraSilent);
    if (connected()) {
        ui_->videoCheck->setChecked(false); // stops video while the link is still open
        clientSocket_.close();
        clientSocket_.setConnected(false);
        ui_->atualizarButton->setEnabled(true);
        ui_->ListBox1->setEnabled(true);
        ui_->conectarButton->setEnabled(true);
        ui_->desconectarButton->setEnabled(false);
    }
    panel_->showOfflineControls();
    weightGrid_->reset();
    if (adjustmentsDialog_)
        adjustmentsDialog_->close();
    if (networkDialog_)
        networkDialog_->close();
    ui_->Edit1->setEnabled(true);
}

QStringList TForm1::macBytes() const
{
    if (!networkDialog_)
        return QStringList(6, "AA");
    return networkDialog_->macBytes();
}

void TForm1::logSocketError(int code)
{
    const QString path = camera_log::path(ui_->dirEdit->text(), macBytes());
    camera_log::append(path, camera_log::socketErrorLine(QDateTime::currentDateTime(), code));
}

void TForm1::logCameraMessage(const QString& text)
{
    const QString path = camera_log::path(ui_->dirEdit->text(), macBytes());
    camera_log::append(path, camera_log::cameraMessageLine(QDateTime::currentDateTime(), text));
}

void TForm1::handleReply(std::uint8_t code, std::span<const std::uint8_t> payload)
{
    if (dialogReplies_ && dialogReplies_->handle(code, payload))
        return;
    statusReplies_->handle(code, payload);
}

void TForm1::handleImage(ImageReply& image)
{
    imageReplies_->handle(image);
}

} // namespace zerlok
