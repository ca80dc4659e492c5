#include "app/TForm1.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QStringListModel>

#include "app/AppVersion.h"
#include "app/CameraDiscovery.h"
#include "app/HelpWindow.h"
#include "app/ImageDisplay.h"
#include "app/RememberedSettings.h"
#include "app/WindowPlacement.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "panel/DialogButtons.h"
#include "panel/ImageRequests.h"
#include "panel/PanelStatus.h"
#include "panel/SelectorCommands.h"
#include "panel/SettingsPanel.h"
#include "panel/WeightGrid.h"
#include "session/CameraSession.h"
#include "session/ConnectionFailure.h"
#include "session/PhotoPipeline.h"
#include "session/SocketErrors.h"
#include "ui/UserMessages.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

const QStringList kTriggerLegend = {
    "R = Rede", "S = Borda de subida", "D = Borda de descida", "A = Ambas as bordas",
    "Ap = Aproximação", "Af = Afastamento", "C = Contínuo", "P = Periódico",
    "H = Nível alto", "L = Nível baixo", "SA = Borda de subida ou Aproximação"};

constexpr int kMemoLineLimit = 1000;
constexpr int kWidthWithMessages = 1070;

int memoLines(const QPlainTextEdit* memo)
{
    return memo->document()->isEmpty() ? 0 : memo->document()->blockCount();
}

} // namespace

TForm1::TForm1(CameraSession& session, UserMessages& messages, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), session_(session), messages_(messages),
      photos_(std::make_unique<PhotoPipeline>(plateLibrary_)), scroll_(new QScrollArea(this)), client_(new QWidget)
{
    ui_->setupUi(client_);
    setObjectName(client_->objectName());
    client_->setObjectName("clientArea");
    setWindowTitle(client_->windowTitle());
    setFont(client_->font());
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(client_);
    // A fixed frame with the system menu and the minimise box only; the program sizes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    session_.setPhotoPipeline(photos_.get());
    createPanel();
    wireSession();
    connect(ui_->conectarButton, &QPushButton::clicked, this, &TForm1::conectarButtonClick);
    connect(ui_->desconectarButton, &QPushButton::clicked, this, &TForm1::desconectarButtonClick);
    connect(ui_->atualizarButton, &QPushButton::clicked, this, &TForm1::atualizarButtonClick);
    connect(ui_->Edit1, &QLineEdit::returnPressed, this, &TForm1::Edit1ReturnPressed);
    connect(ui_->dirEdit, &QLineEdit::textChanged, this, [this](const QString& directory) {
        session_.setDirectory(directory);
        photos_->setDirectory(directory);
    });
}

TForm1::~TForm1()
{
    session_.setPhotoPipeline(nullptr);
}

PanelControls TForm1::panelControls()
{
    auto& u = *ui_;
    PanelControls c;
    c.window = client_;
    c.connectionControls = {u.ListBox1, u.atualizarButton, u.Edit1, u.dirEdit, u.conectarButton, u.desconectarButton,
                            u.Label2, u.numCamLabel};
    c.versaoLabel = u.versaoLabel;
    c.nivelLabel = u.nivelLabel;
    c.ganhoLabel = u.ganhoLabel;
    c.shutterLabel = u.shutterLabel;
    c.daynightLabel = u.daynightLabel;
    c.fpsLabel = u.fpsLabel;
    c.shutterRadio = u.shutterRadio;
    c.ganhoRadio = u.ganhoRadio;
    c.flashRadio = u.flashRadio;
    c.triggerRadio = u.triggerRadio;
    c.saidaRadio = u.saidaRadio;
    c.daynightRadio = u.daynightRadio;
    c.redeRadio = u.redeRadio;
    c.ioRadio = u.ioRadio;
    c.hdrCheck = u.hdrCheck;
    c.saidaCheck = u.saidaCheck;
    c.autoirisCheck = u.autoirisCheck;
    c.rotacaoCheck = u.rotacaoCheck;
    c.contextoCheck = u.contextoCheck;
    c.trocaContextoCheck = u.trocaContextoCheck;
    c.fotocontinuaCheck = u.fotocontinuaCheck;
    c.videoCheck = u.videoCheck;
    c.testeCombo = u.testeCombo;
    c.entrada1Shape = u.entrada1Shape;
    c.entrada2Shape = u.entrada2Shape;
    c.fcShape = u.fcShape;
    c.delayEdit = u.delayEdit;
    c.shutterEdit = u.shutterEdit;
    c.ganhoEdit = u.ganhoEdit;
    c.nivelEdit = u.nivelEdit;
    c.ioEdit = u.ioEdit;
    c.numredeEdit = u.numredeEdit;
    c.numioEdit = u.numioEdit;
    c.redeEdit = u.redeEdit;
    c.weightEdits = {u.coord00Edit, u.coord10Edit, u.coord20Edit, u.coord30Edit, u.coord01Edit, u.coord11Edit,
                     u.coord21Edit, u.coord31Edit, u.coord02Edit, u.coord12Edit, u.coord22Edit, u.coord32Edit,
                     u.coord03Edit, u.coord13Edit, u.coord23Edit, u.coord33Edit};
    c.gridLines = {u.Shape1, u.Shape2, u.Shape3, u.Shape4, u.Shape5, u.Shape6};
    c.pesosButton = u.pesosButton;
    c.fotoButton = u.fotoButton;
    c.padraoButton = u.padraoButton;
    c.redeButton = u.redeButton;
    c.zerlok77Button = u.zerlok77Button;
    return c;
}

// The settings edits commit on key release from the start: no text change of theirs commits.
void TForm1::createPanel()
{
    panelControls_ = panelControls();
    panel_ = std::make_unique<SettingsPanel>(session_, panelControls_);
    selectors_ = std::make_unique<SelectorCommands>(session_, panelControls_);
    imageRequests_ = std::make_unique<ImageRequests>(session_, panelControls_);
    panelStatus_ = std::make_unique<PanelStatus>(session_, panelControls_, *selectors_);
    weightGrid_ = std::make_unique<WeightGrid>(session_, panelControls_);
    dialogButtons_ = std::make_unique<DialogButtons>(session_, panelControls_, messages_);
    imageDisplay_ = std::make_unique<ImageDisplay>(*this, session_, *photos_);
    discovery_ = std::make_unique<CameraDiscovery>(*ui_->ListBox1, *ui_->numCamLabel, *ui_->Edit1, this);
}

void TForm1::wireSession()
{
    connect(&session_, &CameraSession::connected, this, &TForm1::onConnected);
    connect(&session_, &CameraSession::connectFailed, this, &TForm1::onConnectFailed);
    connect(&session_, &CameraSession::linkLost, this, &TForm1::onLinkLost);
    connect(&session_, &CameraSession::messageReceived, this, &TForm1::showCameraMessage);
    connect(&session_, &CameraSession::silenceBegan, this, [this] {
        messages_.showNotice(Notice::CameraSilent, "A câmera " + session_.host() + " não responde há " +
                                                       QString::number(session_.linkWatch().silenceThreshold() / 1000.0) + " s.");
    });
    connect(&session_, &CameraSession::silenceEnded, this, [this] { messages_.clearNotice(Notice::CameraSilent); });
}

void TForm1::FormCreate(const StartupOptions& options)
{
    ui_->triggerRadio->setToolTip(kTriggerLegend.join('\n'));
    settings_ = std::make_unique<RememberedSettings>(options.rememberSettings);
    discovery_->openDiscoverySocket();
    discovery_->setTargets(options.discoveryTargets);
    setClientWidth(2 * ui_->Image1->x() + ui_->Image1->width());
    session_.setPort(options.port.value_or(CameraSession::kDefaultPort));
    centreOnScreen();
    restoreSettings();
    panel_->showOfflineControls();
    try {
        readCommandLine(options.arguments);
    } catch (const std::exception& error) {
        messages_.showError(QString::fromUtf8(error.what()));
        return; // the program keeps running offline, without the library and the caption's additions
    }
    loadPlateLibrary(options.pluginDirectory);
    applyCaption();
}

// The dialogs are the session's views too; the window only opens them, and gives video back when
// the network dialog closes.
void TForm1::attachDialogs(TForm2* networkDialog, TForm4* adjustmentsDialog)
{
    networkDialog_ = networkDialog;
    adjustmentsDialog_ = adjustmentsDialog;
    dialogButtons_->setDialogs(networkDialog, adjustmentsDialog);
    connect(networkDialog, &TForm2::dismissed, this, [this] { ui_->videoCheck->setEnabled(true); });
}

int TForm1::cameraPort() const
{
    return session_.port();
}

bool TForm1::connected() const
{
    return session_.isConnected();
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
        session_.setPort(static_cast<quint16>(port));
    }
    conectarButtonClick();
}

// A plug-in that is there but cannot be loaded is told in a note; without one the tool goes on.
void TForm1::loadPlateLibrary(const QString& directory)
{
    if (plateLibrary_.load(directory) || !plateLibrary_.failedToLoad())
        return;
    messages_.showNotice(Notice::PluginNotLoaded, "O leitor de placas não pôde ser carregado; o programa segue sem ele.\n" +
                                                      plateLibrary_.errorString());
}

// The last folder and the window's place; the addresses connected to are offered while typing one.
void TForm1::restoreSettings()
{
    if (const QString directory = settings_->directory(); !directory.isEmpty())
        ui_->dirEdit->setText(directory);
    if (const auto position = settings_->windowPosition()) {
        move(*position);
        keepOnScreen();
    }
    auto* completer = new QCompleter(ui_->Edit1);
    ui_->Edit1->setCompleter(completer);
    offerRecentAddresses();
    connect(ui_->dirEdit, &QLineEdit::editingFinished, this, [this] { settings_->rememberDirectory(ui_->dirEdit->text()); });
}

void TForm1::offerRecentAddresses()
{
    ui_->Edit1->completer()->setModel(new QStringListModel(settings_->recentAddresses(), ui_->Edit1->completer()));
}

void TForm1::applyCaption()
{
    QString caption = windowTitle() + "  (" + kBuildStamp + ")";
    if (const auto info = plateLibrary_.buildInfo())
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

QSize TForm1::clientSize() const
{
    return client_->size();
}

void TForm1::setClientWidth(int width)
{
    client_->setFixedSize(width, client_->height());
    fitToScreen();
}

void TForm1::setClientHeight(int height)
{
    client_->setFixedSize(client_->width(), height);
    fitToScreen();
}

// The width asked for is the window's, frame included; it is placed on the screen again once the
// window system has given it that size, when its frame is known.
void TForm1::setWindowWidth(int width)
{
    setClientWidth(width - (frameGeometry().width() - this->width()));
    keepOnScreen();
    placeAfterResize_ = true;
}

// The window is as large as its client area, or as large as the screen lets it be: then the
// client area scrolls, every control at its designed place.
void TForm1::fitToScreen()
{
    ui_->Memo1->resize(ui_->Memo1->width(), client_->height() - 21); // FormResize
    const QSize client = client_->size();
    QSize room = client;
    if (const QScreen* screen = this->screen())
        room = screen->availableGeometry().size() - (frameGeometry().size() - size());
    // A scroll bar takes room of its own, beside or below the client area.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize window = client;
    if (client.height() > room.height())
        window.rwidth() += bar;
    if (window.width() > room.width())
        window.rheight() += bar;
    setFixedSize(window.boundedTo(room));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    if (std::exchange(placeAfterResize_, false))
        keepOnScreen();
}

// The frame is known once the window is shown (a window manager adds it then): fit and place again.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        fitToScreen();
        keepOnScreen();
    });
}

// The photos still waiting for the plug-in are saved before the program ends; a plug-in still
// reading on its thread keeps its library loaded.
void TForm1::closeEvent(QCloseEvent* event)
{
    if (connected())
        session_.close();
    if (networkDialog_)
        networkDialog_->close();
    if (adjustmentsDialog_)
        adjustmentsDialog_->close();
    discovery_->close();
    if (settings_) {
        settings_->rememberDirectory(ui_->dirEdit->text());
        settings_->rememberWindowPosition(pos());
    }
    photos_->finish();
    if (photos_->pluginIdle())
        plateLibrary_.unload();
    event->accept();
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
    session_.replyFlags().expect(0x00);
    discovery_->atualizarButtonClick(session_.port());
}

void TForm1::conectarButtonClick()
{
    if (!commandLineGiven_ && !isValidCameraAddress(ui_->Edit1->text()))
        return;
    ui_->conectarButton->setEnabled(false);
    ui_->Edit1->setEnabled(false);
    ui_->desconectarButton->setEnabled(true); // cancels the attempt
    session_.setHost(ui_->Edit1->text());
    session_.open();
    setCursor(Qt::BusyCursor); // up to the connect timeout: the click was taken
}

// Enter in the address field connects, as the button would.
void TForm1::Edit1ReturnPressed()
{
    if (ui_->conectarButton->isEnabled() && !connected())
        conectarButtonClick();
}

// Between the status poll and the first command of the connect sequence.
void TForm1::onConnected()
{
    unsetCursor();
    if (settings_) {
        settings_->rememberAddress(session_.host());
        offerRecentAddresses();
    }
    ui_->desconectarButton->setEnabled(true);
    ui_->atualizarButton->setEnabled(false);
    ui_->ListBox1->setEnabled(false);
    panel_->showSettingsControls();
    ui_->Image1->setVisible(false);
    ui_->trocaContextoCheck->setChecked(false);
    QMetaObject::invokeMethod(this, &TForm1::cameraConnected, Qt::QueuedConnection); // after the sequence
}

// The refusal, the time-out and an unreachable network are told with their reason and a hint;
// every failure is logged by the session.
void TForm1::onConnectFailed(int code)
{
    unsetCursor();
    ui_->desconectarButton->setEnabled(false);
    if (const auto text = connectionFailureMessage(code, session_.host(), session_.port())) {
        ui_->conectarButton->setEnabled(true);
        messages_.showMessage(*text);
    }
    ui_->Edit1->setEnabled(true);
    ui_->conectarButton->setEnabled(true);
    ui_->atualizarButton->setEnabled(true);
    ui_->ListBox1->setEnabled(true);
}

// A link that was up and then closed or failed must not look connected: the window goes offline
// as the disconnect button leaves it.
void TForm1::onLinkLost(int code)
{
    goOffline();
    const QString camera = session_.host();
    messages_.showNotice(Notice::LinkClosed,
                         code == socket_error::ClosedByPeer
                             ? "Conexão com " + camera + " encerrada pela câmera."
                             : "Conexão com " + camera + " perdida (erro " + QString::number(code) + ").");
}

// While an attempt runs, the button gives it up; once connected it disconnects.
void TForm1::desconectarButtonClick()
{
    if (session_.isConnecting())
        return cancelConnecting();
    ui_->videoCheck->setChecked(false); // stops video while the link is still open
    session_.close();
    goOffline();
}

void TForm1::cancelConnecting()
{
    session_.cancelOpen();
    goOffline();
}

// Esc gives up a connection attempt, as "Desconectar" does; F1 opens the help.
void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && session_.isConnecting())
        return cancelConnecting();
    if (event->key() == Qt::Key_F1)
        return (void)showHelp(this, plateLibrary_.buildInfo().value_or(QString()));
    QWidget::keyPressEvent(event);
}

void TForm1::goOffline()
{
    unsetCursor();
    messages_.clearNotice(Notice::CameraSilent);
    ui_->videoCheck->setChecked(false);
    ui_->atualizarButton->setEnabled(true);
    ui_->ListBox1->setEnabled(true);
    ui_->conectarButton->setEnabled(true);
    ui_->desconectarButton->setEnabled(false);
    panel_->showOfflineControls();
    weightGrid_->reset();
    ui_->Edit1->setEnabled(true);
}

// A new line in the message panel, which the window widens to show.
void TForm1::showCameraMessage(const QString& text)
{
    auto* memo = ui_->Memo1;
    if (memoLines(memo) > kMemoLineLimit)
        memo->clear();
    memo->appendPlainText(text);
    setWindowWidth(kWidthWithMessages);
}

} // namespace zerlok
