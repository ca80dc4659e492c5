#include "app/CameraDiscovery.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ui/AddressEditFilter.h"

namespace zerlok {

CameraDiscovery::CameraDiscovery(QListWidget& list, QLabel& countLabel, QLineEdit& addressEdit, QObject* parent)
    : QObject(parent), list_(list), countLabel_(countLabel), addressEdit_(addressEdit)
{
    connect(&socket_, &DiscoverySocket::camerasAnswered, this, &CameraDiscovery::listCameras);
    connect(&list_, &QListWidget::itemClicked, this, &CameraDiscovery::ListBox1Click);
    connect(&addressEdit_, &QLineEdit::textChanged, this, &CameraDiscovery::Edit1Change);
}

void CameraDiscovery::atualizarButtonClick(quint16 cameraPort)
{
    list_.clear();
    answersHeard_ = 0;
    countLabel_.setText("0 eqps(s) listado(s)");
    socket_.sendRequest(cameraPort, targets_);
}

void CameraDiscovery::listCameras(const std::vector<std::string>& addresses)
{
    answersHeard_ += static_cast<int>(addresses.size());
    for (const std::string& address : addresses) {
        if (list_.count() >= kMaxListed)
            return;
        list_.addItem(QString::fromStdString(address));
        countLabel_.setText(QString::number(list_.count()) + " eqp(s) listado(s)");
    }
}

void CameraDiscovery::ListBox1Click()
{
    if (const QListWidgetItem* item = list_.currentItem(); item && item->isSelected())
        addressEdit_.setText(item->text());
}

void CameraDiscovery::Edit1Change()
{
    if (filterOn_)
        applyAddressFilter(addressEdit_);
}

} // namespace zerlok
