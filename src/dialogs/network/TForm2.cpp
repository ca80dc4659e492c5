#include "dialogs/network/TForm2.h"

#include <QKeyEvent>
#include <QScreen>
#include <QHideEvent>
#include <QShowEvent>

#include "protocol/NetworkTexts.h"
#include "session/CameraSession.h"
#include "ui/AddressEditFilter.h"
#include "ui_TForm2.h"

namespace zerlok {
namespace {

const QString kNetworkAccepted = QStringLiteral("Config. de rede enviada. Reinicie a ZERLOK.");

} // namespace

TForm2::TForm2(CameraSession& session, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()), session_(session)
{
    ui_->setupUi(this);
    // A fixed dialog frame with a caption and no close box: Cancel, Esc or disconnecting close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui_->macLabel->setVisible(false);
    ui_->msgLabel->setVisible(false);
    for (QLineEdit* edit : {ui_->ipEdit, ui_->maskEdit, ui_->gatewayEdit})
        connect(edit, &QLineEdit::textChanged, this, [edit] { applyAddressFilter(*edit); });
    for (QLineEdit* edit : {ui_->mac1Edit, ui_->mac2Edit, ui_->mac3Edit, ui_->mac4Edit, ui_->mac5Edit, ui_->mac6Edit})
        connect(edit, &QLineEdit::textChanged, this, [edit] { mac1EditChange(*edit); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    connect(&session_, &CameraSession::updated, this, &TForm2::showField);
    connect(&session_, &CameraSession::disconnected, this, &TForm2::close);
    connect(&session_, &CameraSession::linkLost, this, &TForm2::close);
    centreOnScreen();
}

void TForm2::showField(Field field)
{
    if (field == Field::NetworkSettings)
        showNetworkSettings();
    else if (field == Field::NetworkAccepted && *session_.state().networkAccepted)
        showMessage(kNetworkAccepted); // a refusal (0) leaves the dialog as it is
}

namespace {

// The four bytes of an address, first byte first, appended one at a time with their dots; the
// edit's address filter runs on every step.
void showAddress(QLineEdit* edit, const Octets& bytes)
{
    edit->setText(QString());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        edit->setText(edit->text() + QString::number(bytes[i]) + (i + 1 < bytes.size() ? "." : ""));
}

} // namespace

// The MAC goes first into the hidden label as "MAC: 00-1A-2B-3C-4D-5E"; the six edits take its
// digit pairs. Address, mask and gateway follow. The camera's values are written whether the
// dialog is shown or not.
void TForm2::showNetworkSettings()
{
    const NetworkSettings& settings = *session_.state().network;
    QString caption = "MAC: ";
    for (std::size_t i = 0; i < settings.mac.size(); ++i)
        caption += hexByte(settings.mac[i]) + (i < 5 ? "-" : "");
    ui_->macLabel->setText(caption);
    int pair = 5;
    for (QLineEdit* edit : {ui_->mac1Edit, ui_->mac2Edit, ui_->mac3Edit, ui_->mac4Edit, ui_->mac5Edit, ui_->mac6Edit}) {
        edit->setText(caption.mid(pair, 2));
        pair += 3;
    }
    showAddress(ui_->ipEdit, settings.ip);
    showAddress(ui_->maskEdit, settings.mask);
    showAddress(ui_->gatewayEdit, settings.gateway);
}

TForm2::~TForm2() = default;

QStringList TForm2::macBytes() const
{
    return {ui_->mac1Edit->text(), ui_->mac2Edit->text(), ui_->mac3Edit->text(),
            ui_->mac4Edit->text(), ui_->mac5Edit->text(), ui_->mac6Edit->text()};
}

// ZERLOK_MAC_PREFIX comes from the build (the CMake cache variable of the same name).
std::array<std::uint8_t, 3> TForm2::makerMacPrefix()
{
    constexpr std::uint32_t prefix = ZERLOK_MAC_PREFIX;
    return {std::uint8_t(prefix >> 16), std::uint8_t(prefix >> 8), std::uint8_t(prefix)};
}

void TForm2::centreOnScreen()
{
    if (const QScreen* screen = this->screen()) {
        const QSize area = screen->size();
        move(area.width() / 2 - frameGeometry().width() / 2, area.height() / 2 - frameGeometry().height() / 2);
    }
}

// Upper case and hexadecimal digits only; the caret goes to the end.
void TForm2::mac1EditChange(QLineEdit& edit)
{
    const QString kept = macEditText(edit.text());
    if (kept != edit.text())
        edit.setText(kept);
}

// Each time the program shows the dialog; not when the window system shows it again after a
// minimize. While it is shown the status poll leaves the camera's network settings alone.
void TForm2::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ui_->msgLabel->setVisible(false);
    session_.setNetworkSettingsOpen(true);
    QDialog::showEvent(event);
}

// An address that is not complete would become the camera's address at its next restart and could
// leave it unreachable: nothing is sent until all three are whole (an empty gateway means none).
void TForm2::BitBtn1Click()
{
    if (!session_.isConnected())
        return;
    if (const QString problem = incompleteAddressMessage(); !problem.isEmpty())
        return showMessage(problem);
    if (showingInputError_)
        ui_->msgLabel->setVisible(false);
    showingInputError_ = false;
    session_.writeNetworkSettings(
        networkSettingsOf({ui_->ipEdit->text(), ui_->maskEdit->text(), ui_->gatewayEdit->text(), macBytes()}));
}

QString TForm2::incompleteAddressMessage() const
{
    if (!isCompleteAddress(ui_->ipEdit->text()))
        return QStringLiteral("Endereço IP incompleto. Nada foi enviado.");
    if (!isCompleteAddress(ui_->maskEdit->text()))
        return QStringLiteral("Máscara de rede incompleta. Nada foi enviado.");
    const QString gateway = ui_->gatewayEdit->text();
    if (!gateway.isEmpty() && !isCompleteAddress(gateway))
        return QStringLiteral("Gateway incompleto. Nada foi enviado.");
    return QString();
}

void TForm2::showMessage(const QString& text)
{
    ui_->msgLabel->setText(text);
    ui_->msgLabel->setVisible(true);
    showingInputError_ = text != kNetworkAccepted;
}

void TForm2::BitBtn2Click()
{
    close();
}

// Not when the window system hides it for a minimize.
void TForm2::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        session_.setNetworkSettingsOpen(false);
        emit dismissed();
    }
    QDialog::hideEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return BitBtn2Click();
    QDialog::keyPressEvent(event);
}

// Every key pressed in the dialog is seen here before the focused control gets it. A key the
// control leaves unused travels on to the dialog; it is looked at only once, where it arrived.
bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == focusWidget())
        FormKeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// F8, whatever the shift state: the maker's prefix and zeros, ready for the camera's own part.
void TForm2::FormKeyDown(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_F8)
        return;
    const auto prefix = makerMacPrefix();
    ui_->mac1Edit->setText(hexByte(prefix[0]));
    ui_->mac2Edit->setText(hexByte(prefix[1]));
    ui_->mac3Edit->setText(hexByte(prefix[2]));
    for (QLineEdit* edit : {ui_->mac4Edit, ui_->mac5Edit, ui_->mac6Edit})
        edit->setText("00");
    ui_->mac6Edit->setFocus();
    ui_->mac6Edit->selectAll(); // typing replaces the zeros
}

} // namespace zerlok
