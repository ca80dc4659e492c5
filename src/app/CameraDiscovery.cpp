/*
 * Runs the discovery rounds behind the camera list. A request empties the list, resets the count,
 * sends and starts the quiet timer; answers arrive later through the socket's signal and are added
 * one by one. If the list is still empty when the timer fires, a note is laid over it. Clicking an
 * entry writes the address field, whose change signal then leads to the address filter.
 */
#include "app/CameraDiscovery.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ui/AddressEditFilter.h"

namespace zerlok {

namespace {

const QString kNothingFound = QStringLiteral(
    "Nenhuma câmera respondeu.\n\nEste PC deve estar na sub-rede das câmeras (fábrica: 192.168.0.254); o "
    "firewall deve aceitar UDP.");
const QString kNothingFoundMore = QStringLiteral(
    "Nenhuma câmera respondeu em 2 s. Este computador precisa de um endereço na sub-rede das câmeras (uma câmera "
    "de fábrica está em 192.168.0.254: dê ao computador, por exemplo, 192.168.0.10), e um firewall neste "
    "computador precisa deixar entrar as respostas UDP das câmeras.");

} // namespace

CameraDiscovery::CameraDiscovery(QListWidget& list, QLabel& countLabel, QLineEdit& addressEdit, QObject* parent)
    : QObject(parent), list_(list), countLabel_(countLabel), addressEdit_(addressEdit),
      nothingFound_(new QLabel(kNothingFound, list.viewport()))
{
    nothingFound_->setWordWrap(true);
    nothingFound_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nothingFound_->setMargin(3);
    nothingFound_->setStyleSheet("color: palette(dark)");
    nothingFound_->setToolTip(kNothingFoundMore);
    nothingFound_->setGeometry(list.viewport()->rect());
    nothingFound_->hide();
    // Fires once per request; starting it again while it runs begins the wait anew, so a second
    // click postpones the check.
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &CameraDiscovery::tellIfNothingFound);
    connect(&socket_, &DiscoverySocket::camerasAnswered, this, &CameraDiscovery::listCameras);
    connect(&list_, &QListWidget::itemClicked, this, &CameraDiscovery::ListBox1Click);
    connect(&addressEdit_, &QLineEdit::textChanged, this, &CameraDiscovery::Edit1Change);
}

void CameraDiscovery::atualizarButtonClick(quint16 cameraPort)
{
    list_.clear();
    answersHeard_ = 0;
    nothingFound_->hide();
    countLabel_.setText("0 eqps(s) listado(s)");
    socket_.sendRequest(cameraPort, targets_);
    quiet_.start();
}

void CameraDiscovery::listCameras(const std::vector<std::string>& addresses)
{
    // Counted before the bound applies: with 1030 addresses heard, 1024 are listed and this says
    // 1030.
    answersHeard_ += static_cast<int>(addresses.size());
    // Answers are still listed after the quiet time, so a note already shown must go.
    nothingFound_->hide();
    for (const std::string& address : addresses) {
        if (list_.count() >= kMaxListed)
            return;
        list_.addItem(QString::fromStdString(address));
        countLabel_.setText(QString::number(list_.count()) + " eqp(s) listado(s)");
    }
}

// Once per request, in the list itself: the label below it keeps its own texts.
void CameraDiscovery::tellIfNothingFound()
{
    if (list_.count() != 0)
        return;
    // The label is in no layout, so it takes the list's present size here; the list may have been
    // resized since the constructor.
    nothingFound_->setGeometry(list_.viewport()->rect());
    nothingFound_->show();
}

void CameraDiscovery::ListBox1Click()
{
    // A click can also deselect an entry, and then the address field is left alone.
    if (const QListWidgetItem* item = list_.currentItem(); item && item->isSelected())
        addressEdit_.setText(item->text());
}

void CameraDiscovery::Edit1Change()
{
    if (filterOn_)
        applyAddressFilter(addressEdit_);
}

} // namespace zerlok
